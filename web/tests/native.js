// The command-line programs of the native build, run on copies of the same files in a folder of
// their own, so that the tests compare the page with them.
'use strict';

const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {NATIVE_BUILD} = require('./browser');

// A scratch folder holding `files` (name → bytes).
function folderWith(files) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vellumar-native-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  return folder;
}

// Runs `program` with `args` in `folder`: its exit status, its standard output and standard
// error lines and the bytes of `output` (a file name in the folder) if it wrote one.
function runNative(program, args, folder, output) {
  const run = spawnSync(path.join(NATIVE_BUILD, program), args, {cwd: folder, encoding: 'buffer'});
  if (run.error) throw run.error;
  const outputPath = output && path.join(folder, output);
  return {
    status: run.status,
    outputLines: run.stdout.toString('utf8').split('\n').filter(Boolean),
    errorLines: run.stderr.toString('utf8').split('\n').filter(Boolean),
    bytes: outputPath && fs.existsSync(outputPath) ? fs.readFileSync(outputPath) : null,
  };
}

module.exports = {folderWith, runNative};
