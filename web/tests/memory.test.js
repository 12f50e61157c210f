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
const {spriteFile} = require('./fixtures');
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

  it('converts a 64 MiB sprite file within 3 x 64 + 64 MiB and gives the memory back', async () => {
    const source = path.join(folder, 'large.spr');
    fs.writeFileSync(source, spriteFile(64, 1024, 1024));
    const size = fs.statSync(source).size;
    const {page, errors} = await openPage(browser.context, fileUrl());

    const memory = watchRendererMemory();
    await give(page, [source]);
    const peak = memory.peak();
    // The worker that ran the job has ended and a fresh one has started: what is held now is the
    // page with its row, the pictures shown (a bounded number of pixels) and the fresh module.
    await page.waitForTimeout(1000);
    const held = memory.held();
    memory.stop();
    console.log(`large.spr, ${(size / MIB).toFixed(0)} MiB: the renderers took up to ` +
                `${(peak / MIB).toFixed(0)} MiB more, and held ${(held / MIB).toFixed(0)} MiB more after`);
    assert.ok(peak <= 3 * size + 64 * MIB, `peak ${peak} bytes over the bound`);
    assert.ok(held <= 64 * MIB, `${held} bytes still held after the job`);

    const native = runNative('vellumar-sprite', ['large.spr', 'large.s16'], folder, 'large.s16');
    assert.equal(native.status, 0);
    const saved = await save(page);
    assert.ok(saved.bytes.equals(native.bytes), 'the page saved other bytes than the program');
    assert.deepEqual(errors, []);
  });
});
