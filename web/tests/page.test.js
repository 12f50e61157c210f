// vellumar.html in a real Chromium, opened from the disk and from a web host: its results are
// the command-line programs' bytes and lines, and it asks for nothing but itself.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, afterEach, before, describe, it} = require('node:test');
const {REPO, launch, serve, fileUrl, openPage, give, drop, dropEach, rowOf, save} =
    require('./browser');
const {fromCreatures1} = require('./fixtures');
const {folderWith, runNative} = require('./native');

const example = (name) => path.join(REPO, 'examples', name);
const exampleBytes = (name) => fs.readFileSync(example(name));
// The picture of the page holding a collection of two objects, for the README.
const SCREENSHOT = process.env.VELLUMAR_SCREENSHOT ||
    path.join(path.dirname(require('./browser').PAGE), 'web-page.png');

// The RGBA bytes a 16-bit colour (5 bits red, 6 green, 5 blue) is shown in: each part widened
// by repeating its top bits; colour 0 is transparent.
function rgbaOf(colour) {
  const r = colour >> 11, g = (colour >> 5) & 63, b = colour & 31;
  return colour === 0 ? [0, 0, 0, 0] : [(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 255];
}

// How many pixels of `pictures` are transparent, and how many opaque black.
function transparentAndBlack(pictures) {
  let transparent = 0, black = 0;
  for (const {rgba} of pictures) {
    for (let i = 0; i < rgba.length; i += 4) {
      if (rgba[i + 3] === 0) transparent++;
      else if (rgba[i] + rgba[i + 1] + rgba[i + 2] === 0) black++;
    }
  }
  return {transparent, black};
}

// An object whose title is written in code page 1252, as Creatures 1 wrote it ("Café crème – 5 €"),
// whose scripts use the sprite file spra.spr and the sound drop.wav.
const CAFE_OBJECT = fromCreatures1(String.raw`c1_object([b"scrp 2 21 4 1,snde drop,endm"],
    [b"inst,new: simp spra 1 0 1000 0,endm"], 3, 2, bytes([0, 1, 40, 80, 0, 200]),
    b"Caf\xe9 cr\xe8me \x96 5 \x80", real=True)`);
const CAFE_TITLE = 'Café crème – 5 €';

// Every image of a Creatures 2 sprite file: width, height and RGBA bytes, top row first.
function imagesOfC2Sprite(bytes) {
  const count = bytes.readUInt16LE(4);
  return Array.from({length: count}, (_, k) => {
    const offset = bytes.readUInt32LE(6 + 8 * k);
    const width = bytes.readUInt16LE(10 + 8 * k), height = bytes.readUInt16LE(12 + 8 * k);
    const rgba = [];
    for (let i = 0; i < width * height; i++) rgba.push(...rgbaOf(bytes.readUInt16LE(offset + 2 * i)));
    return {width, height, rgba};
  });
}

// The thumbnail a Creatures 2 object carries at the end of its agnt block (which stores the
// last row first), `width` x `height`, turned upright: RGBA bytes, top row first.
function thumbnailOfC2Object(bytes, width, height) {
  assert.equal(bytes.toString('latin1', 0, 8), 'cob2agnt');
  const end = 12 + bytes.readUInt32LE(8);
  const start = end - 2 * width * height;
  assert.deepEqual([bytes.readUInt16LE(start - 4), bytes.readUInt16LE(start - 2)], [width, height]);
  const rgba = [];
  for (let y = 0; y < height; y++) {
    const row = start + 2 * width * (height - 1 - y);
    for (let x = 0; x < width; x++) rgba.push(...rgbaOf(bytes.readUInt16LE(row + 2 * x)));
  }
  return {width, height, rgba};
}

// What the canvases of one result show: width, height and RGBA bytes of each.
function canvasesOf(page, selector) {
  return page.locator(selector).evaluateAll((canvases) => canvases.map((canvas) => ({
    width: canvas.width, height: canvas.height,
    rgba: Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data),
  })));
}

// Saves all of the page's rows into a folder that already holds a cafe-c2.cob of the player's:
// ball-c2.cob is written with `ballBytes`, and the player's file left as it was.
async function saveAllIntoFolder(page, ballBytes) {
  const savedFiles = await page.evaluate(async () => {
    const chosen = await navigator.storage.getDirectory();
    const mine = await (await chosen.getFileHandle('cafe-c2.cob', {create: true})).createWritable();
    await mine.write('the player\'s own');
    await mine.close();
    window.showDirectoryPicker = async () => chosen;
    document.getElementById('save-all').click();
    while (!document.getElementById('status').textContent.startsWith('Saved')) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    const files = {};
    for await (const [name, handle] of chosen.entries()) {
      files[name] = [...new Uint8Array(await (await handle.getFile()).arrayBuffer())];
    }
    return files;
  });
  assert.deepEqual(Object.keys(savedFiles).sort(), ['ball-c2.cob', 'cafe-c2.cob']);
  assert.ok(Buffer.from(savedFiles['ball-c2.cob']).equals(ballBytes));
  assert.equal(Buffer.from(savedFiles['cafe-c2.cob']).toString(), 'the player\'s own');
  assert.match(await page.locator('#status').innerText(),
               /^Saved 1 file into .*\. Already there, left as they were: cafe-c2\.cob\.$/);
}

for (const where of ['file', 'http']) {
  describe(`vellumar.html opened from ${where === 'file' ? 'the disk (file://)' : 'a web host'}`, () => {
    let browser, server, url, opened;
    before(async () => {
      browser = await launch();
      if (where === 'http') server = await serve();
      url = where === 'http' ? server.url : fileUrl();
    });
    after(async () => {
      await browser.close();
      if (server) await server.close();
    });
    afterEach(async () => {
      assert.deepEqual(opened.foreignRequests(), [], 'the page asked for something else');
      assert.deepEqual(opened.errors, []);
      await opened.page.close();
    });

    it('ports the example to vellumar-port\'s bytes and shows what it holds', async () => {
      opened = await openPage(browser.context, url);
      const {page} = opened;
      const names = ['ball.cob', 'ball.rcb', 'ball.spr', 'ball.wav'];
      await give(page, names.map(example));
      const folder = folderWith(Object.fromEntries(names.map((name) => [name, exampleBytes(name)])));
      const native = runNative('vellumar-port', ['ball.cob'], folder, 'ball-c2.cob');
      assert.equal(native.status, 0);
      const sprite = runNative('vellumar-sprite', ['ball.spr', 'ball.s16'], folder, 'ball.s16');

      const saved = await save(page);
      assert.equal(saved.name, 'ball-c2.cob');
      assert.ok(saved.bytes.equals(native.bytes), 'the page saved other bytes than the program');
      assert.equal(await page.locator('.object-name').innerText(), 'Object name: Bouncing Ball');
      assert.deepEqual(await page.locator('.used-files li').allInnerTexts(),
                       ['ball.spr: packed as ball.s16 (3 images)',
                        `ball.wav: packed (${exampleBytes('ball.wav').length} bytes)`]);
      assert.deepEqual(await page.locator('.note').allInnerTexts(),
                       ['Using remover cob file: ball.rcb']);
      const [thumbnail, ...images] = await canvasesOf(page, 'article canvas');
      assert.deepEqual(thumbnail, thumbnailOfC2Object(native.bytes, 16, 12));
      assert.deepEqual(images, imagesOfC2Sprite(sprite.bytes));
      // The thumbnail beside the object's name, at a whole multiple of its size.
      assert.deepEqual(await page.locator('article header > canvas').evaluate((canvas) =>
        [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height]), [96, 72]);

      // The same files in a folder of their own, chosen as a folder, give the same object, in
      // the same row.
      const chosen = folderWith(Object.fromEntries(names.map((name) => [name, exampleBytes(name)])));
      const taken = page.waitForSelector('#results[data-taken="2"]', {state: 'attached'});
      await page.setInputFiles('#folder', chosen);
      await taken;
      assert.equal(await page.locator('article').count(), 1);
      assert.ok((await save(page)).bytes.equals(native.bytes), 'the folder gave other bytes');
    });

    it('shows an object\'s check and fix lines as vellumar-port writes them, and ports it as is at its switch',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const names = ['ball.cob', 'ball.rcb', 'ball.spr', 'ball.wav'];
         const files = () => folderWith(Object.fromEntries(names.map((name) => [name, exampleBytes(name)])));
         const checked = runNative('vellumar-port', ['ball.cob'], files(), 'ball-c2.cob');
         const asIs = runNative('vellumar-port', ['--as-is', 'ball.cob'], files(), 'ball-c2.cob');
         const checkLines = checked.outputLines.filter((line) => /^(Script check|Script fix|Object fix)/.test(line));
         assert.ok(checkLines.some((line) => line.startsWith('Script check')) &&
                   checkLines.some((line) => line.includes('fix')), 'the example has no checks or fixes');
         assert.ok(!checked.bytes.equals(asIs.bytes));

         const reported = async () => ({
           lines: await page.locator('.check-lines li').allInnerTexts(),
           fixes: await page.locator('.check-lines li.fix').allInnerTexts(),
           saved: (await save(page)).bytes,
           rows: await page.locator('article').count(),
         });
         const switched = async (on) => {
           const taken = Number(await page.locator('#results').getAttribute('data-taken'));
           await page.locator('input.as-is').setChecked(on);
           await page.waitForSelector(`#results[data-taken="${taken + 1}"]`, {state: 'attached'});
           assert.equal(await page.locator('input.as-is').isChecked(), on);
         };
         await give(page, names.map(example));
         assert.deepEqual(await reported(), {lines: checkLines, saved: checked.bytes, rows: 1,
                                             fixes: checkLines.filter((line) => line.includes('fix'))});
         await switched(true);
         assert.deepEqual(await reported(), {lines: [], fixes: [], saved: asIs.bytes, rows: 1});
         await switched(false);
         assert.deepEqual((await reported()).saved, checked.bytes);
       });

    it('converts two selections given back to back in turn, each to its own row',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const folder = folderWith({'cafe.cob': CAFE_OBJECT, 'ball.cob': exampleBytes('ball.cob'),
                                    'ball.spr': exampleBytes('ball.spr')});
         const status = await dropEach(page, [['ball.cob', 'ball.spr'], ['cafe.cob']]
             .map((names) => names.map((name) => path.join(folder, name))));
         assert.match(status, / 1 more selection waiting\.$/);
         assert.equal(await page.locator('#status').innerText(), 'Done.');

         // Each saved file is the program's port of that object alone, with the files it was
         // given with.
         const ball = runNative('vellumar-port', ['ball.cob'], folderWith({
           'ball.cob': exampleBytes('ball.cob'), 'ball.spr': exampleBytes('ball.spr')}), 'ball-c2.cob');
         const cafe = runNative('vellumar-port', ['cafe.cob'], folderWith({'cafe.cob': CAFE_OBJECT}),
                                'cafe-c2.cob');
         assert.ok((await save(page, 'ball-c2.cob')).bytes.equals(ball.bytes));
         assert.ok((await save(page, 'cafe-c2.cob')).bytes.equals(cafe.bytes));
         assert.deepEqual(await page.locator('article h2').allInnerTexts(), ['ball.cob', 'cafe.cob']);
         assert.deepEqual(await rowOf(page, 'ball.cob').locator('.used-files li').allInnerTexts(),
                          ['ball.spr: packed as ball.s16 (3 images)', 'ball.wav: missing']);
         // The title, written in code page 1252, shown as the game shows it; files named as the
         // player has them.
         const cafeRow = rowOf(page, 'cafe.cob');
         assert.equal(await cafeRow.locator('.object-name').innerText(), `Object name: ${CAFE_TITLE}`);
         assert.deepEqual(await cafeRow.locator('.used-files li').allInnerTexts(),
                          ['spra.spr: missing', 'drop.wav: missing']);
         // Its 3 x 2 thumbnail drawn 32 times as large, colour 0 transparent.
         const [thumbnail] = await canvasesOf(page, 'article:last-child header > canvas');
         assert.deepEqual(thumbnail, thumbnailOfC2Object(cafe.bytes, 3, 2));
         assert.deepEqual(transparentAndBlack([thumbnail]), {transparent: 2, black: 0});
         assert.equal(await cafeRow.locator('header > canvas').evaluate(
           (canvas) => canvas.getBoundingClientRect().width), 96);
         if (where === 'file') await page.screenshot({path: SCREENSHOT, fullPage: true});
       });

    it('packs a sprite file its script names in code page 1252 from the player\'s file of that name',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const object = fromCreatures1(String.raw`c1_object([],
             [b"inst,new: simp caf\xe9 1 0 1000 0,endm"], real=True)`);
         const folder = folderWith({'cafe.cob': object, 'Café.spr': exampleBytes('ball.spr')});
         await give(page, [path.join(folder, 'cafe.cob'), path.join(folder, 'Café.spr')]);
         assert.deepEqual(await page.locator('.used-files li').allInnerTexts(),
                          ['Café.spr: packed as café.s16 (3 images)']);
         assert.equal(await page.locator('.images h3').innerText(), 'Images of Café.spr');
         // vellumar-port, which takes file names as bytes here, given the name in the code page.
         const native = folderWith({'cafe.cob': object});
         fs.writeFileSync(Buffer.from(path.join(native, 'caf\xe9.spr'), 'latin1'), exampleBytes('ball.spr'));
         const ported = runNative('vellumar-port', ['cafe.cob'], native, 'cafe-c2.cob');
         assert.ok((await save(page)).bytes.equals(ported.bytes), 'the page saved other bytes than the program');
       });

    it('shows an object given again in one row, from the latest port', async () => {
      opened = await openPage(browser.context, url);
      const {page} = opened;
      const names = ['ball.cob', 'ball.spr', 'ball.wav'];
      const folder = folderWith(Object.fromEntries(names.map((name) => [name, exampleBytes(name)])));
      await give(page, [path.join(folder, 'ball.cob')]);
      assert.deepEqual(await page.locator('.used-files li').allInnerTexts(),
                       ['ball.spr: missing', 'ball.wav: missing']);
      await drop(page, names.map((name) => path.join(folder, name)));
      const native = runNative('vellumar-port', ['ball.cob'], folder, 'ball-c2.cob');
      assert.equal(await page.locator('article').count(), 1);
      assert.equal(await page.locator('a.save').count(), 1);
      assert.deepEqual(await page.locator('.used-files li').allInnerTexts(),
                       ['ball.spr: packed as ball.s16 (3 images)',
                        `ball.wav: packed (${exampleBytes('ball.wav').length} bytes)`]);
      assert.ok((await save(page)).bytes.equals(native.bytes), 'the row kept the earlier port');
    });

    it('saves all rows into a chosen folder, leaving a file already there as it was, or one download each',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const folder = folderWith({'cafe.cob': CAFE_OBJECT, 'ball.cob': exampleBytes('ball.cob')});
         await dropEach(page, [['ball.cob'], ['cafe.cob']].map((names) =>
           names.map((name) => path.join(folder, name))));
         const ball = runNative('vellumar-port', ['ball.cob'], folder, 'ball-c2.cob');
         const cafe = runNative('vellumar-port', ['cafe.cob'], folder, 'cafe-c2.cob');

         // The folder the player picks stands in for the browser's own private folder, which
         // the page writes to through the same interface; the browser keeps none for a page
         // opened from the disk.
         if (where === 'http') await saveAllIntoFolder(page, ball.bytes);

         // Without a folder to write into, one download each.
         await page.evaluate(() => delete window.showDirectoryPicker);
         const downloads = [];
         page.on('download', (download) => downloads.push(download));
         await page.locator('#save-all').click();
         while (downloads.length < 2) await page.waitForTimeout(20);
         const byName = Object.fromEntries(await Promise.all(downloads.map(async (download) =>
           [download.suggestedFilename(), fs.readFileSync(await download.path())])));
         assert.ok(byName['ball-c2.cob'].equals(ball.bytes));
         assert.ok(byName['cafe-c2.cob'].equals(cafe.bytes));
       });

    it('refuses a cut-short object and a Creatures 2 object as the programs do, then ports the next',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const folder = folderWith({
           'cut.cob': exampleBytes('ball.cob').subarray(0, 30),
           'ball.cob': exampleBytes('ball.cob'),
           'ball.spr': exampleBytes('ball.spr'),
         });
         const ported = runNative('vellumar-port', ['ball.cob'], folder, 'ball-c2.cob');
         fs.writeFileSync(path.join(folder, 'new.cob'), ported.bytes);
         for (const refused of ['cut.cob', 'new.cob']) {
           const native = runNative('vellumar', [refused, 'out.cob', 'ball.s16'], folder);
           assert.equal(native.status, 1);
           await give(page, [path.join(folder, refused)]);
           assert.deepEqual(await rowOf(page, refused).locator('.refusal').allInnerTexts(),
                            native.errorLines);
           assert.equal(await page.locator('a.save').count(), 0);
         }
         await give(page, [path.join(folder, 'ball.cob'), path.join(folder, 'ball.spr')]);
         assert.equal(await rowOf(page, 'ball.cob').locator('.refusal').count(), 0);
         assert.ok((await save(page)).bytes.equals(ported.bytes));
       });

    it('ports with a cut-short remover as vellumar-port does, with the program\'s line about it',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const folder = folderWith({
           'ball.cob': exampleBytes('ball.cob'),
           'ball.rcb': exampleBytes('ball.rcb').subarray(0, 30),
           'ball.spr': exampleBytes('ball.spr'),
         });
         const native = runNative('vellumar-port', ['ball.cob'], folder, 'ball-c2.cob');
         assert.equal(native.status, 0);
         await give(page, ['ball.cob', 'ball.rcb', 'ball.spr'].map((name) => path.join(folder, name)));
         const removerLines = native.outputLines.filter((line) => line.startsWith('Could not read remover'));
         assert.equal(removerLines.length, 1);
         assert.deepEqual(await page.locator('.note').allInnerTexts(), removerLines);
         assert.ok((await save(page)).bytes.equals(native.bytes),
                   'the page saved other bytes than the program');
       });

    it('works with the keyboard alone on a phone-sized screen', async () => {
      opened = await openPage(browser.context, url);
      const {page} = opened;
      await page.setViewportSize({width: 360, height: 740});
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'files');
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                           page.keyboard.press('Space')]);
      const taken = page.waitForSelector('#results[data-taken="1"]', {state: 'attached'});
      await chooser.setFiles(['ball.cob', 'ball.spr', 'ball.wav'].map(example));
      await taken;
      let focused = '';
      for (let presses = 0; presses < 6 && focused !== 'save'; presses++) {
        await page.keyboard.press('Tab');
        focused = await page.evaluate(() => document.activeElement.className);
      }
      const [download] = await Promise.all([page.waitForEvent('download'),
                                            page.keyboard.press('Enter')]);
      assert.equal(download.suggestedFilename(), 'ball-c2.cob');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
                'the page is wider than the screen');
    });

    it('converts a sprite file dropped alone to vellumar-sprite\'s bytes, transparent pixels not black',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         await drop(page, [example('ball.spr')]);
         const native = runNative('vellumar-sprite', ['ball.spr', 'ball.s16'],
                                  folderWith({'ball.spr': exampleBytes('ball.spr')}), 'ball.s16');
         assert.equal(native.status, 0);

         const saved = await save(page);
         assert.equal(saved.name, 'ball.s16');
         assert.ok(saved.bytes.equals(native.bytes), 'the page saved other bytes than the program');
         const images = await canvasesOf(page, 'article canvas');
         assert.deepEqual(images, imagesOfC2Sprite(native.bytes));
         const {transparent, black} = transparentAndBlack(images);
         assert.equal(transparent, exampleBytes('ball.spr').subarray(2 + 8 * 3).filter((i) => i === 0).length);
         assert.equal(black, 0);
       });

    it('refuses a cut-short sprite file and a Creatures 2 one as vellumar-sprite does, then converts the next',
       async () => {
         opened = await openPage(browser.context, url);
         const {page} = opened;
         const folder = folderWith({
           'cut.spr': exampleBytes('ball.spr').subarray(0, 40),
           'ball.spr': exampleBytes('ball.spr'),
         });
         const expected = runNative('vellumar-sprite', ['ball.spr', 'ball.s16'], folder, 'ball.s16');
         fs.writeFileSync(path.join(folder, 'converted.spr'), expected.bytes);
         for (const refused of ['cut.spr', 'converted.spr']) {
           const native = runNative('vellumar-sprite', [refused, 'out.s16'], folder);
           assert.equal(native.status, 1);
           await give(page, [path.join(folder, refused)]);
           assert.deepEqual(await rowOf(page, refused).locator('.refusal').allInnerTexts(),
                            native.errorLines);
           assert.equal(await page.locator('a.save').count(), 0);
         }
         await give(page, [path.join(folder, 'ball.spr')]);
         assert.equal(await rowOf(page, 'ball.spr').locator('.refusal').count(), 0);
         assert.ok((await save(page)).bytes.equals(expected.bytes));
       });
  });
}
