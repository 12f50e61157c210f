#!/usr/bin/env node
// Measures the page vellumar.html in headless Chromium next to the native programs on the same
// files: the time from opening the page to a page that takes files, and the time from giving it
// files to the result shown and ready to save, for the example object and for an object with a
// 1024 x 1024 picture. The page's times are its own performance marks (web/page.js), so the
// browser's remote control is not counted; the programs' times are wall times of whole runs.
// Every result is checked: the page's saved bytes equal the program's.
//
// Needs the page in build-web/ and the programs in build/ (or VELLUMAR_PAGE and
// VELLUMAR_NATIVE_BUILD), and web/node_modules (npm ci in web/). Usage: node bench/web.js [runs]
'use strict';

const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {REPO, launch, fileUrl, openPage, give, save} = require('../web/tests/browser');
const {folderWith, runNative} = require('../web/tests/native');

const RUNS = Number(process.argv[2] || 9);
const GOAL_READY_MS = 500;
const GOAL_RATIO = 3;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A Creatures 1 object with a `size` x `size` picture, made by the project's own writer.
function objectWithPicture(size) {
  const make = spawnSync('python3', ['-c', `
import sys
sys.path.insert(0, ${JSON.stringify(path.join(REPO, 'tools'))})
from creatures1 import c1_object
size = ${size}
pixels = bytes((x + 13 * y) % 256 for y in range(size) for x in range(size))
sys.stdout.buffer.write(c1_object([b"scrp 2 21 4 1,snde drop,endm"],
    [b"inst,new: simp big 1 0 1000 0,endm"], size, size, pixels, b"Big picture", real=True))
`], {encoding: 'buffer', maxBuffer: 1 << 26});
  if (make.status !== 0) throw new Error(make.stderr.toString());
  return make.stdout;
}

function nativeMilliseconds(folder, object) {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const start = process.hrtime.bigint();
    const result = runNative('vellumar-port', [object], folder);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (result.status !== 0) throw new Error(`vellumar-port ${object}: ${result.errorLines}`);
  }
  return median(times);
}

async function main() {
  const example = ['ball.cob', 'ball.rcb', 'ball.spr', 'ball.wav'];
  const cases = [
    {what: 'the example object', object: 'ball.cob',
     files: Object.fromEntries(example.map((name) => [name, fs.readFileSync(path.join(REPO, 'examples', name))]))},
    {what: 'an object with a 1024 x 1024 picture', object: 'big.cob',
     files: {'big.cob': objectWithPicture(1024)}},
  ];
  const browser = await launch();
  try {
    const ready = [];
    for (let run = 0; run < RUNS; run++) {
      const {page} = await openPage(browser.context, fileUrl());
      ready.push(await page.evaluate(() => performance.getEntriesByName('vellumar-ready')[0].startTime));
      await page.close();
    }
    const readyMs = median(ready);
    console.log(`page usable after ${readyMs.toFixed(0)} ms (median of ${RUNS}; goal ${GOAL_READY_MS} ms)`);

    let met = readyMs <= GOAL_READY_MS;
    for (const job of cases) {
      const folder = folderWith(job.files);
      const nativeMs = nativeMilliseconds(folder, job.object);
      const expected = fs.readFileSync(path.join(folder, job.object.replace(/\.cob$/, '-c2.cob')));
      const {page} = await openPage(browser.context, fileUrl());
      const times = [];
      for (let run = 0; run < RUNS; run++) {
        await give(page, Object.keys(job.files).map((name) => path.join(folder, name)));
        times.push(await page.evaluate(() => performance.getEntriesByName('vellumar-taken').at(-1).duration));
      }
      if (!(await save(page)).bytes.equals(expected)) throw new Error(`${job.what}: other bytes than vellumar-port`);
      await page.close();
      const pageMs = median(times);
      const ratio = pageMs / nativeMs;
      console.log(`${job.what}: page ${pageMs.toFixed(1)} ms, vellumar-port ${nativeMs.toFixed(1)} ms, ` +
                  `${ratio.toFixed(2)} x (goal for the 1024 x 1024 object: ${GOAL_RATIO} x)`);
      if (job.object === 'big.cob') met = met && ratio <= GOAL_RATIO;
      fs.rmSync(folder, {recursive: true, force: true});
    }
    console.log(met ? 'goals met' : 'goals NOT met');
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
