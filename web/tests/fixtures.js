// Files for the tests, made by the project's own encoders (tools/creatures1.py) or laid out here
// as tools/creatures1.py describes them.
'use strict';

const {spawnSync} = require('node:child_process');
const path = require('node:path');
const {REPO} = require('./browser');

// The bytes that the Python expression `expression` makes with tools/creatures1.py imported.
function fromCreatures1(expression) {
  const make = spawnSync('python3', ['-c', `
import sys
sys.path.insert(0, ${JSON.stringify(path.join(REPO, 'tools'))})
from creatures1 import *
sys.stdout.buffer.write(${expression})
`], {encoding: 'buffer', maxBuffer: 1 << 26});
  if (make.status !== 0) throw new Error(make.stderr.toString());
  return make.stdout;
}

// A Creatures 1 sprite file of `count` images, each `width` x `height`, laid out as the game's
// tools lay one out; pixel i of image k is palette index (i + k) % 256, so that every image
// holds transparent pixels (index 0).
function spriteFile(count, width, height) {
  const tableEnd = 2 + 8 * count;
  const pixels = width * height;
  const bytes = Buffer.alloc(tableEnd + count * pixels);
  bytes.writeUInt16LE(count, 0);
  const row = Buffer.from(Array.from({length: pixels + 256}, (_, i) => i % 256));
  for (let k = 0; k < count; k++) {
    const offset = tableEnd + k * pixels;
    bytes.writeUInt32LE(offset, 2 + 8 * k);
    bytes.writeUInt16LE(width, 6 + 8 * k);
    bytes.writeUInt16LE(height, 8 + 8 * k);
    row.copy(bytes, offset, k % 256, (k % 256) + pixels);
  }
  return bytes;
}

module.exports = {fromCreatures1, spriteFile};
