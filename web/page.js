// The page: takes the player's files, hands them to the worker that runs Vellumar, and shows
// each outcome with the file to save.
'use strict';

const status = document.getElementById('status');
const results = document.getElementById('results');
const drop = document.getElementById('drop');

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}
function stemOf(name) {
  const dot = name.lastIndexOf('.');
  return (dot > 0 ? name.slice(0, dot) : name).toLowerCase();
}

// The worker, made from the script in this page, handed the module's bytes from this page.
const worker = {
  current: null,
  ready: null,
  waiting: new Map(),
  nextId: 1,

  start() {
    const source = document.getElementById('worker-source').textContent;
    const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    this.current = new Worker(url);
    URL.revokeObjectURL(url);
    const text = document.getElementById('module-bytes').textContent;
    const module = Uint8Array.from(atob(text.trim()), (c) => c.charCodeAt(0)).buffer;
    this.ready = new Promise((resolve, reject) => {
      this.current.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') return resolve();
        const waiter = this.waiting.get(message.id);
        if (!waiter) return reject(new Error(message.text));
        this.waiting.delete(message.id);
        if (message.type === 'failed') {
          waiter.reject(new Error(message.text));
          this.restart();
        } else {
          waiter.resolve(message);
        }
      };
      this.current.onerror = (event) => reject(new Error(event.message));
    });
    this.current.postMessage({type: 'start', module}, [module]);
  },

  // After a failure the module may be in any state: a fresh one takes the next file.
  restart() {
    this.current.terminate();
    for (const waiter of this.waiting.values()) waiter.reject(new Error('stopped'));
    this.waiting.clear();
    this.start();
  },

  async ask(request, transfers) {
    await this.ready;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject});
      this.current.postMessage({...request, id}, transfers);
    });
  },
};

async function readFile(file) {
  return {name: file.name, bytes: await file.arrayBuffer()};
}

// The work a set of files makes: each object ported with its remover and the sprite files and
// sounds offered; without an object, each sprite file converted alone.
function planOf(files) {
  const objects = files.filter((file) => extensionOf(file.name) === 'cob');
  const removers = files.filter((file) => extensionOf(file.name) === 'rcb');
  const offered = files.filter((file) => ['spr', 'wav'].includes(extensionOf(file.name)));
  const sprites = files.filter((file) => extensionOf(file.name) === 'spr');
  const plan = {jobs: [], unused: []};
  for (const object of objects) {
    const remover = removers.find((file) => stemOf(file.name) === stemOf(object.name));
    plan.jobs.push({type: 'port', object, remover, offered});
  }
  if (!objects.length) {
    for (const sprite of sprites) plan.jobs.push({type: 'sprite', file: sprite});
  }
  const used = new Set(objects.length ? [...objects, ...removers, ...offered] : sprites);
  plan.unused = files.filter((file) => !used.has(file));
  return plan;
}

async function run(job) {
  if (job.type === 'sprite') {
    const file = await readFile(job.file);
    return worker.ask({type: 'sprite', file}, [file.bytes]);
  }
  const object = await readFile(job.object);
  const remover = job.remover ? await readFile(job.remover) : null;
  const offered = await Promise.all(job.offered.map(readFile));
  const transfers = [object, remover, ...offered].filter(Boolean).map((file) => file.bytes);
  return worker.ask({type: 'port', object, remover, offered}, transfers);
}

function element(tag, properties = {}, children = []) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

function canvasOf(picture) {
  const canvas = element('canvas', {width: picture.width, height: picture.height});
  // Small pictures are shown larger, pixels kept sharp.
  const scale = Math.max(1, Math.min(8, Math.floor(96 / Math.max(picture.width, picture.height))));
  canvas.style.width = picture.width * scale + 'px';
  if (picture.rgba) {
    const image = new ImageData(new Uint8ClampedArray(picture.rgba), picture.width);
    canvas.getContext('2d').putImageData(image, 0, 0);
  }
  return canvas;
}

function picturesOf(report, group, caption) {
  const pictures = report.pictures.filter((picture) => picture.group === group);
  const figures = pictures.map((picture, index) =>
    element('figure', {}, [canvasOf(picture),
      element('figcaption', {textContent: caption(picture, index)})]));
  const box = element('div', {className: 'pictures'}, figures);
  const total = report.picturesPerGroup[group] || 0;
  if (total > pictures.length) {
    box.append(element('p', {textContent: `and ${total - pictures.length} more images`}));
  }
  return box;
}

function saveLink(report, output) {
  const url = URL.createObjectURL(new Blob([output], {type: 'application/octet-stream'}));
  const link = element('a', {className: 'save', href: url, download: report.saveName,
                             textContent: `Save ${report.saveName}`});
  link.dataset.size = report.outputSize;
  return link;
}

function usedFilesOf(report) {
  const items = report.usedFiles.map((file) => {
    const unit = file.kind === 'sprite' ? 'image' : 'byte';
    const what = `${file.count} ${unit}${file.count === 1 ? '' : 's'}`;
    return element('li', {className: file.packed ? 'packed' : 'missing',
      textContent: file.packed ? `${file.name}: packed (${what})` : `${file.name}: missing`});
  });
  return element('ul', {className: 'used-files'}, items);
}

function showOutcome(title, message) {
  const {report, output} = message;
  const article = element('article', {}, [element('h2', {textContent: title})]);
  if (!report.converted) {
    article.append(element('p', {className: 'refusal', role: 'alert',
                                 textContent: report.refusal}));
  } else {
    if (report.objectName) {
      article.append(element('p', {className: 'object-name',
                                   textContent: `Object name: ${report.objectName}`}));
    }
    article.append(saveLink(report, output));
    if (report.usedFiles.length) {
      article.append(element('h3', {textContent: 'Files its scripts use'}), usedFilesOf(report));
    }
    const groups = [...new Set(report.pictures.map((picture) => picture.group))];
    for (const group of groups) {
      const thumbnail = group === 'thumbnail';
      article.append(element('h3', {textContent: thumbnail ? 'Thumbnail' : group}));
      article.append(picturesOf(report, group, (picture, index) => thumbnail
          ? `${picture.width} × ${picture.height}` : `${index}: ${picture.width} × ${picture.height}`));
    }
  }
  for (const note of report.notes) article.append(element('p', {className: 'note', textContent: note}));
  results.append(article);
}

function showFailure(title, error) {
  results.append(element('article', {}, [element('h2', {textContent: title}),
    element('p', {className: 'refusal', role: 'alert',
                  textContent: `Could not convert ${title}: ${error.message}`})]));
}

function forgetResults() {
  for (const link of results.querySelectorAll('a.save')) URL.revokeObjectURL(link.href);
  results.replaceChildren();
}

async function take(files) {
  performance.mark('vellumar-take');
  forgetResults();
  const plan = planOf(files);
  status.textContent = plan.jobs.length ? 'Converting…'
    : 'Nothing to convert: give a Creatures 1 object (.cob) or sprite file (.spr).';
  for (const job of plan.jobs) {
    const title = (job.object || job.file).name;
    try {
      showOutcome(title, await run(job));
    } catch (error) {
      showFailure(title, error);
    }
  }
  if (plan.unused.length) {
    results.append(element('p', {className: 'note',
      textContent: `Not used: ${plan.unused.map((file) => file.name).join(', ')}`}));
  }
  if (plan.jobs.length) status.textContent = 'Done.';
  // Tells the tests and the benchmark, and anyone watching, that this set of files is finished.
  performance.measure('vellumar-taken', 'vellumar-take');
  results.dataset.taken = Number(results.dataset.taken || 0) + 1;
}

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
drop.addEventListener('drop', async (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  take(await droppedFiles(event.dataTransfer));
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
  status.textContent = 'Ready: drop files or choose them.';
  performance.mark('vellumar-ready');
  document.body.dataset.ready = 'true';
}, (error) => {
  status.textContent = `This browser could not start Vellumar: ${error.message}`;
});
