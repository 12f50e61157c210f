// The page: takes the player's files, hands them to the worker that runs Vellumar one job at a
// time, and keeps one row for each object or sprite file converted, with the file to save.
'use strict';

const status = document.getElementById('status');
const results = document.getElementById('results');
const drop = document.getElementById('drop');
const saveAllButton = document.getElementById('save-all');

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}
function stemOf(name) {
  const dot = name.lastIndexOf('.');
  return (dot > 0 ? name.slice(0, dot) : name).toLowerCase();
}

// The worker that runs one job. It is ended when the job ends, which gives back all the memory
// the job took, and a fresh one is started for the next, handed the module this page compiled
// once.
const worker = {
  module: null,
  current: null,
  ready: null,

  start() {
    if (!this.module) {
      const text = document.getElementById('module-bytes').textContent.trim();
      this.module = WebAssembly.compile(Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
    }
    const source = document.getElementById('worker-source').textContent;
    const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    const started = new Worker(url);
    URL.revokeObjectURL(url);
    this.current = started;
    this.ready = this.module.then((module) => new Promise((resolve, reject) => {
      started.onmessage = (event) => event.data.type === 'ready'
        ? resolve() : reject(new Error(event.data.text));
      started.onerror = (event) => reject(new Error(event.message));
      started.postMessage({type: 'start', module});
    }));
  },

  // The outcome of `request`, whose files the worker reads itself.
  async run(request) {
    await this.ready;
    const running = this.current;
    try {
      return await new Promise((resolve, reject) => {
        running.onmessage = (event) => event.data.type === 'outcome'
          ? resolve(event.data) : reject(new Error(event.data.text));
        running.onerror = (event) => {
          event.preventDefault();
          reject(new Error(event.message || 'the worker stopped'));
        };
        running.postMessage(request);
      });
    } finally {
      running.terminate();
      this.start();
    }
  },
};

// The jobs a set of files makes: each object ported with its remover and every sprite file and
// sound offered; without an object, each sprite file converted alone.
function jobsOf(files) {
  const objects = files.filter((file) => extensionOf(file.name) === 'cob');
  const removers = files.filter((file) => extensionOf(file.name) === 'rcb');
  const offered = files.filter((file) => ['spr', 'wav'].includes(extensionOf(file.name)));
  const sprites = files.filter((file) => extensionOf(file.name) === 'spr');
  const jobs = objects.map((object) => {
    const remover = removers.find((file) => stemOf(file.name) === stemOf(object.name));
    return {key: `object:${object.name.toLowerCase()}`, title: object.name,
            request: {type: 'port', hasRemover: Boolean(remover),
                      files: [object, ...(remover ? [remover] : []), ...offered]}};
  });
  if (!objects.length) {
    for (const sprite of sprites) {
      jobs.push({key: `sprite:${sprite.name.toLowerCase()}`, title: sprite.name,
                 request: {type: 'sprite', files: [sprite]}});
    }
  }
  const used = new Set(objects.length ? [...objects, ...removers, ...offered] : sprites);
  return {jobs, unused: files.filter((file) => !used.has(file))};
}

function element(tag, properties = {}, children = []) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// A picture drawn at a whole multiple of its size, about `side` pixels on its longer side when
// it is smaller; transparent pixels show the checkerboard behind it.
function canvasOf(picture, side) {
  const canvas = element('canvas', {width: picture.width, height: picture.height});
  const scale = Math.max(1, Math.floor(side / Math.max(picture.width, picture.height, 1)));
  canvas.style.width = `${picture.width * scale}px`;
  canvas.style.height = `${picture.height * scale}px`;
  if (picture.rgba) {
    const image = new ImageData(new Uint8ClampedArray(picture.rgba), picture.width);
    canvas.getContext('2d').putImageData(image, 0, 0);
  }
  return canvas;
}

// The images of one sprite file, as a strip.
function stripOf(report, group) {
  const pictures = report.pictures.filter((picture) => picture.group === group.name);
  const figures = pictures.map((picture, index) => element('figure', {}, [canvasOf(picture, 64),
    element('figcaption', {textContent: `${index}: ${picture.width} × ${picture.height}`})]));
  const strip = element('div', {className: 'strip'}, figures);
  const section = element('section', {className: 'images'},
                          [element('h3', {textContent: `Images of ${group.name}`}), strip]);
  if (group.images > pictures.length) {
    section.append(element('p', {className: 'more',
      textContent: `and ${group.images - pictures.length} more images, not shown here`}));
  }
  return section;
}

function usedFilesOf(report) {
  const items = report.usedFiles.map((file) => {
    if (!file.givenName) {
      return element('li', {className: 'missing', textContent: `${file.wantedName}: missing`});
    }
    const unit = file.kind === 'sprite' ? 'image' : 'byte';
    const what = `${file.count} ${unit}${file.count === 1 ? '' : 's'}`;
    const as = file.storedName === file.givenName ? '' : ` as ${file.storedName}`;
    return element('li', {className: 'packed',
                          textContent: `${file.givenName}: packed${as} (${what})`});
  });
  return element('ul', {className: 'used-files'}, items);
}

// The rows shown, one for each object or sprite file, by its job's key: each with its saved file
// as a blob (out of this page's memory) and the link that saves it.
const rows = new Map();

function saveLink(saveName, blob) {
  return element('a', {className: 'save', href: URL.createObjectURL(blob), download: saveName,
                       textContent: `Save ${saveName}`});
}

// The check of the object's scripts against Creatures 2: what works otherwise there, and what
// was fixed.
function checkLinesOf(report) {
  const items = report.checkLines.map(({kind, line}) => element('li', {className: kind, textContent: line}));
  return element('ul', {className: 'check-lines'}, items);
}

// The switch that ports the object of `job` again, as it is read (neither checked nor fixed) or
// checked and fixed.
function asIsSwitch(job) {
  const box = element('input', {type: 'checkbox', className: 'as-is', checked: Boolean(job.request.asIs)});
  box.addEventListener('change', () => enqueue({
    jobs: [{...job, request: {...job.request, asIs: box.checked}}], unused: [],
  }));
  return element('label', {className: 'as-is-switch'},
                 [box, ' Port as is: the scripts neither checked nor fixed']);
}

function rowOf(job, {report, output}) {
  const thumbnail = report.pictures.find((picture) => picture.group === 'thumbnail');
  const heading = element('div', {className: 'heading'}, [element('h2', {textContent: job.title})]);
  const head = element('header', {}, thumbnail ? [canvasOf(thumbnail, 96), heading] : [heading]);
  const article = element('article', {}, [head]);
  if (!report.converted) {
    heading.append(element('p', {className: 'refusal', role: 'alert',
                                 textContent: report.refusal}));
  } else {
    if (report.objectName) {
      heading.append(element('p', {className: 'object-name',
                                   textContent: `Object name: ${report.objectName}`}));
    }
    heading.append(saveLink(report.saveName, output));
  }
  if (job.request.type === 'port') heading.append(asIsSwitch(job));
  if (report.checkLines.length) {
    article.append(element('h3', {textContent: 'In Creatures 2'}), checkLinesOf(report));
  }
  if (report.converted && report.usedFiles.length) {
    article.append(element('h3', {textContent: 'Files its scripts use'}), usedFilesOf(report));
  }
  for (const note of report.notes) article.append(element('p', {className: 'note', textContent: note}));
  for (const group of report.pictureGroups) article.append(stripOf(report, group));
  return {article, saveName: report.converted ? report.saveName : null, output};
}

function failureOf(job, error) {
  const report = {converted: false, refusal: `Could not convert ${job.title}: ${error.message}`,
                  notes: [], checkLines: [], pictures: [], pictureGroups: []};
  return rowOf(job, {report, output: null});
}

// Shows `row` for `key`, in place of the row an earlier job left for the same file.
function show(key, row) {
  const earlier = rows.get(key);
  if (earlier) {
    const link = earlier.article.querySelector('a.save');
    if (link) URL.revokeObjectURL(link.href);
    earlier.article.replaceWith(row.article);
  } else {
    results.append(row.article);
  }
  rows.set(key, row);
  saveAllButton.hidden = ![...rows.values()].some((shown) => shown.saveName);
}

// The jobs of the selections and drops waiting, in the order given, and what the page is doing.
const waiting = [];
let converting = false;
let progress = '';

function showProgress(text) {
  progress = text;
  const count = waiting.length;
  status.textContent = progress +
      (count ? ` ${count} more selection${count === 1 ? '' : 's'} waiting.` : '');
}

async function convertJobs({jobs, unused}) {
  performance.mark('vellumar-take');
  for (const [index, job] of jobs.entries()) {
    const counted = jobs.length > 1 ? ` (${index + 1} of ${jobs.length})` : '';
    showProgress(`Converting ${job.title}${counted}…`);
    try {
      show(job.key, rowOf(job, await worker.run(job.request)));
    } catch (error) {
      show(job.key, failureOf(job, error));
    }
  }
  const notUsed = unused.length ? ` Not used: ${unused.map((file) => file.name).join(', ')}.` : '';
  showProgress(jobs.length ? `Done.${notUsed}`
    : `Nothing to convert: give a Creatures 1 object (.cob) or sprite file (.spr).${notUsed}`);
  // Tells the tests and the benchmark, and anyone watching, that these jobs are finished.
  performance.measure('vellumar-taken', 'vellumar-take');
  results.dataset.taken = Number(results.dataset.taken || 0) + 1;
}

// Takes `plan`, the jobs of a selection or a drop, or a promise of them (a dropped folder is read
// first): they wait their turn behind those given before.
async function enqueue(plan) {
  waiting.push(plan);
  showProgress(progress);
  if (converting) return;
  converting = true;
  while (waiting.length) {
    const next = waiting.shift();
    try {
      await convertJobs(await next);
    } catch (error) {
      showProgress(`Could not read what was dropped: ${error.message}`);
    }
  }
  converting = false;
}

// Takes a selection or a drop: `files`, or a promise of them.
const take = (files) => enqueue(Promise.resolve(files).then(jobsOf));

// Saves every row's file: into a folder the player picks where the browser lets the page write
// one (a file already there is left as it is), or else as one download each.
async function saveAll() {
  const saved = [...rows.values()].filter((row) => row.saveName);
  if (!window.showDirectoryPicker) {
    for (const row of saved) row.article.querySelector('a.save').click();
    return;
  }
  let folder;
  try {
    folder = await window.showDirectoryPicker({mode: 'readwrite'});
  } catch (error) {
    if (error.name === 'AbortError') return;  // the player closed the picker
    throw error;
  }
  const kept = [];
  for (const row of saved) {
    if (await holds(folder, row.saveName)) {
      kept.push(row.saveName);
      continue;
    }
    await writeNew(folder, row.saveName, row.output);
  }
  const written = saved.length - kept.length;
  showProgress(`Saved ${written} file${written === 1 ? '' : 's'} into ${folder.name}.` +
               (kept.length ? ` Already there, left as they were: ${kept.join(', ')}.` : ''));
}

// Writes `blob` as the new file `name` in `folder`; a file that cannot be written whole is taken
// away again rather than left cut short.
async function writeNew(folder, name, blob) {
  const file = await folder.getFileHandle(name, {create: true});
  try {
    const writable = await file.createWritable();
    await writable.write(blob);
    await writable.close();
  } catch (error) {
    await folder.removeEntry(name).catch(() => {});
    throw error;
  }
}

async function holds(folder, name) {
  try {
    await folder.getFileHandle(name);
    return true;
  } catch (error) {
    if (error.name === 'NotFoundError') return false;
    throw error;
  }
}

saveAllButton.addEventListener('click', () => saveAll().catch((error) => {
  showProgress(`Could not save: ${error.message}`);
}));

// Every file under a dropped folder, however deep.
async function filesOfEntry(entry) {
  if (entry.isFile) return [await new Promise((resolve, reject) => entry.file(resolve, reject))];
  const reader = entry.createReader();
  const files = [];
  for (;;) {
    const entries = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (!entries.length) return files;
    for (const child of entries) files.push(...await filesOfEntry(child));
  }
}

async function droppedFiles(transfer) {
  const entries = [...transfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry());
  if (entries.length && entries.every(Boolean)) {
    return (await Promise.all(entries.map(filesOfEntry))).flat();
  }
  return [...transfer.files];
}

drop.addEventListener('dragover', (event) => {
  event.preventDefault();
  drop.classList.add('over');
});
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
drop.addEventListener('drop', (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  take(droppedFiles(event.dataTransfer));
});
// A file dropped beside the drop area is taken too, rather than opened by the browser.
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => event.preventDefault());
for (const input of document.querySelectorAll('#files, #folder')) {
  input.addEventListener('change', () => {
    take([...input.files]);
    input.value = '';
  });
}

worker.start();
worker.ready.then(() => {
  if (!converting) showProgress('Ready: drop files or choose them.');
  performance.mark('vellumar-ready');
  document.body.dataset.ready = 'true';
}, (error) => {
  status.textContent = `This browser could not start Vellumar: ${error.message}`;
});
