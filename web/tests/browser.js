// Opens vellumar.html in Debian's headless Chromium, driven by playwright-core, and gives the
// tests what a player does with the page: open it, give it files, read what it shows and save.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {chromium} = require('playwright-core');

const REPO = path.resolve(__dirname, '..', '..');
const PAGE = path.resolve(process.env.VELLUMAR_PAGE || path.join(REPO, 'build-web', 'vellumar.html'));
const NATIVE_BUILD = path.resolve(process.env.VELLUMAR_NATIVE_BUILD || path.join(REPO, 'build'));
const CHROMIUM = process.env.VELLUMAR_CHROMIUM || '/usr/bin/chromium';

// A fresh profile and no background traffic, so that every request seen is the page's own.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vellumar-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    acceptDownloads: true,
    viewport: {width: 800, height: 900},
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Serves the page, and nothing else, as any web host would.
async function serve() {
  const server = http.createServer((request, response) => {
    if (request.url !== '/vellumar.html') {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(fs.readFileSync(PAGE));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/vellumar.html`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

const fileUrl = () => pathToFileURL(PAGE).href;

// The page at `url`, ready for files. `requests` lists every request it makes; the page itself
// and the in-memory blob: URLs it makes for its worker and its saved files are its own.
async function openPage(context, url) {
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  // A request the page's content security policy stops is never made, but is an error here.
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready]', {timeout: 10000});
  return {
    page,
    foreignRequests: () => requests.filter((seen) => seen !== url && !seen.startsWith('blob:')),
    errors,
  };
}

// Gives the page `files` (paths) through its file picker and waits until it has shown them all,
// `timeout` milliseconds at most.
async function give(page, files, timeout = 30000) {
  const taken = Number(await page.locator('#results').getAttribute('data-taken') || 0);
  await page.setInputFiles('#files', files);
  await page.waitForSelector(`#results[data-taken="${taken + 1}"]`, {state: 'attached', timeout});
}

// Drops each of `selections` (each a list of paths) on the drop area, one right after the other
// as a player drags them there, and waits until the page has shown them all. Gives what the
// page's status said right after the last drop.
async function dropEach(page, selections) {
  const taken = Number(await page.locator('#results').getAttribute('data-taken') || 0);
  const contents = selections.map((files) =>
    files.map((file) => ({name: path.basename(file), bytes: [...fs.readFileSync(file)]})));
  const status = await page.evaluate((dropped) => {
    const area = document.getElementById('drop');
    for (const files of dropped) {
      const transfer = new DataTransfer();
      for (const {name, bytes} of files) transfer.items.add(new File([new Uint8Array(bytes)], name));
      area.dispatchEvent(new DragEvent('dragover', {dataTransfer: transfer, bubbles: true, cancelable: true}));
      area.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }
    return document.getElementById('status').textContent;
  }, contents);
  await page.waitForSelector(`#results[data-taken="${taken + selections.length}"]`, {state: 'attached'});
  return status;
}

// Drops `files` (paths) on the drop area and waits until the page has shown them all.
const drop = (page, files) => dropEach(page, [files]);

// The row of the object or sprite file given as `title`.
const rowOf = (page, title) => page.locator('article').filter(
    {has: page.getByRole('heading', {level: 2, name: title, exact: true})});

// The bytes and the name of the file that the save link `name` saves (the first one without).
async function save(page, name) {
  const link = name ? page.locator(`a.save[download="${name}"]`) : page.locator('a.save').first();
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

module.exports = {REPO, PAGE, NATIVE_BUILD, launch, serve, fileUrl, openPage, give, drop, dropEach,
                  rowOf, save};
