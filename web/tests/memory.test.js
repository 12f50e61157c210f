// The memory the page takes in a real Chromium for a large sprite file: at its peak within three
// times the file plus 64 MiB, and given back when the job has ended, as measured from the
// renderer processes, where the page and its worker run (web/tests/memory.js).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const {launch, fileUrl, openPage, give, save} = require('./browser');
const {fromCreatures1, spriteFile} = require('./fixtures');
const {watchRendererMemory} = require('./memory');
const {runNative} = require('./native');

const MIB = 1024 * 1024;

describe('vellumar.html and its memory', () => {
  let browser, folder;
  before(async () => {
    browser = await launch();
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vellumar-memory-'));
  });
  after(async () => {
    await browser.close();
    fs.rmSync(folder, {recursive: true, force: true});
  });

  // A sprite file alone, read by the sprite reader a run at a time; and carried by an object,
  // which the port takes whole in memory.
  const cases = [
    {what: 'alone', given: ['large.spr'], program: 'vellumar-sprite', args: ['large.spr', 'large.s16'],
     saved: 'large.s16'},
    {what: 'carried by an object', given: ['large.cob', 'large.spr'], program: 'vellumar-port',
     args: ['large.cob'], saved: 'large-c2.cob'},
  ];
  for (const {what, given, program, args, saved} of cases) {
    it(`converts a 64 MiB sprite file ${what} within 3 x the files + 64 MiB and gives the memory back`,
       async () => {
         fs.writeFileSync(path.join(folder, 'large.spr'), spriteFile(64, 1024, 1024));
         fs.writeFileSync(path.join(folder, 'large.cob'), fromCreatures1(
             'c1_object([], [b"inst,new: simp large 1 0 1000 0,endm"], real=True)'));
         const files = given.map((name) => path.join(folder, name));
         const size = files.reduce((sum, file) => sum + fs.statSync(file).size, 0);
         const {page, errors} = await openPage(browser.context, fileUrl());

         const memory = watchRendererMemory();
         await give(page, files);
         const peak = memory.peak();
         // The worker that ran the job has ended and a fresh one has started: what is held now
         // is the page with its row, the pictures shown (a bounded number of pixels) and the
         // fresh module.
         await page.waitForTimeout(1000);
         const held = memory.held();
         memory.stop();
         console.log(`large.spr ${what}, ${(size / MIB).toFixed(0)} MiB: the renderers took up to ` +
                     `${(peak / MIB).toFixed(0)} MiB more, and held ${(held / MIB).toFixed(0)} MiB more after`);
         assert.ok(peak <= 3 * size + 64 * MIB, `peak ${peak} bytes over the bound`);
         assert.ok(held <= 64 * MIB, `${held} bytes still held after the job`);

         const native = runNative(program, args, folder, saved);
         assert.equal(native.status, 0);
         assert.ok((await save(page)).bytes.equals(native.bytes), 'the page saved other bytes than the program');
         assert.deepEqual(errors, []);
         await page.close();
       });
  }
});
