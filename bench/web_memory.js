#!/usr/bin/env node
// Measures the memory the page vellumar.html takes in headless Chromium for one large sprite
// file, alone or carried by an object ("port"), next to vellumar-sprite or vellumar-port on the
// same files: the most the renderer processes (where the page
// and its worker run) held more than before it was given, what they still hold a second after,
// the time, and the program's peak resident size (/usr/bin/time). The saved file is checked to be
// the program's, byte for byte.
//
// Needs the page in build-web/ and the programs in build/ (or VELLUMAR_PAGE and
// VELLUMAR_NATIVE_BUILD), web/node_modules (npm ci in web/), /usr/bin/time, and free disk for the
// file, its conversion and the page's download (five times the size). Usage:
//   NODE_PATH=/usr/share/nodejs node bench/web_memory.js [MiB, default 256] [port]
'use strict';

const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {NATIVE_BUILD, launch, fileUrl, openPage, give} = require('../web/tests/browser');
const {fromCreatures1, spriteFile} = require('../web/tests/fixtures');
const {watchRendererMemory} = require('../web/tests/memory');

const MIB = 1024 * 1024;

// A sprite file of `count` images of 1024 x 1024, written a piece at a time.
function writeLargeSprite(file, count) {
  const one = spriteFile(1, 1024, 1024);
  const tableEnd = 2 + 8 * count;
  const table = Buffer.alloc(tableEnd);
  table.writeUInt16LE(count, 0);
  for (let k = 0; k < count; k++) {
    table.writeUInt32LE(tableEnd + k * MIB, 2 + 8 * k);
    table.writeUInt16LE(1024, 6 + 8 * k);
    table.writeUInt16LE(1024, 8 + 8 * k);
  }
  const out = fs.openSync(file, 'w');
  fs.writeSync(out, table);
  for (let k = 0; k < count; k++) fs.writeSync(out, one, 10);
  fs.closeSync(out);
}

async function main() {
  const count = Number(process.argv[2] || 256);
  const port = process.argv[3] === 'port';
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vellumar-web-memory-'));
  const browser = await launch();
  try {
    const source = path.join(folder, 'large.spr');
    writeLargeSprite(source, count);
    let size = fs.statSync(source).size;
    const given = [source];
    if (port) {
      given.unshift(path.join(folder, 'large.cob'));
      fs.writeFileSync(given[0], fromCreatures1(
          'c1_object([], [b"inst,new: simp large 1 0 1000 0,endm"], real=True)'));
      size += fs.statSync(given[0]).size;
    }
    const {page} = await openPage(browser.context, fileUrl());
    await page.waitForTimeout(1000);
    const memory = watchRendererMemory();
    const start = Date.now();
    await give(page, given, 600000);
    const milliseconds = Date.now() - start;
    const peak = memory.peak();
    await page.waitForTimeout(1000);
    const held = memory.held();
    memory.stop();
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.locator('a.save').first().click()]);
    const saved = await download.path();

    const target = path.join(folder, port ? 'large-c2.cob' : 'large.s16');
    const program = port ? 'vellumar-port' : 'vellumar-sprite';
    const run = spawnSync('/usr/bin/time', ['-v', path.join(NATIVE_BUILD, program), ...(port ? [given[0]] : [source, target])],
                          {encoding: 'utf8'});
    if (run.status !== 0) throw new Error(run.stderr);
    const nativeKib = Number(/Maximum resident set size \(kbytes\): (\d+)/.exec(run.stderr)[1]);
    const nativeTime = /Elapsed \(wall clock\) time.*: (\S+)/.exec(run.stderr)[1];
    if (spawnSync('cmp', ['-s', saved, target]).status !== 0) throw new Error('the page saved other bytes');

    console.log(`${(size / MIB).toFixed(0)} MiB sprite file${port ? ' in an object' : ''}: page ${milliseconds} ms, renderers up to ` +
                `${(peak / MIB).toFixed(0)} MiB more (bound ${(3 * size / MIB + 64).toFixed(0)} MiB), ` +
                `${(held / MIB).toFixed(0)} MiB more held 1 s after; ${program} ${nativeTime}, ` +
                `peak ${(nativeKib / 1024).toFixed(0)} MiB; same bytes`);
  } finally {
    await browser.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
