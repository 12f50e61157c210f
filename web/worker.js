// The page's worker: it runs the WebAssembly module, so that a long conversion never stops the
// page. Emscripten's loader (createVellumarModule) comes before this text in the same script.
// Each worker runs one job and is then ended by the page, which gives back all the memory the job
// took; the module it is handed is compiled once, by the page.
'use strict';

// The files of a job are read into the module a run at a time, and the converted file leaves it
// a run at a time, so that neither is ever held whole here.
const READ_STEP = 1024 * 1024;

let vellumar = null;
let jobFiles = [];
let output = null;

// The converted file as it leaves the module: each run copied straight from the module's
// memory into a blob of its own, which the browser keeps out of this process.
class OutputBlob {
  constructor() {
    this.runs = [];
  }

  add(bytes) {
    this.runs.push(new Blob([bytes]));
  }

  blob() {
    return new Blob(this.runs, {type: 'application/octet-stream'});
  }
}

// What the module calls (web/page_files.cc), with `this` the module.
const pageFiles = {
  pageFileSize(file) {
    return jobFiles[file].size;
  },
  // Reads `count` bytes of `file` from `position` to the module's `address`; fewer where the
  // file ends.
  readPageFile(file, position, address, count) {
    const reader = new FileReaderSync();
    let done = 0;
    while (done < count) {
      const step = Math.min(count - done, READ_STEP);
      const start = position + done;
      const run = new Uint8Array(reader.readAsArrayBuffer(jobFiles[file].slice(start, start + step)));
      this.HEAPU8.set(run, address + done);
      done += run.length;
      if (run.length < step) break;
    }
    return done;
  },
  writePageOutput(address, count) {
    output.add(this.HEAPU8.subarray(address, address + count));
  },
};

// A copy of the small `bytes` in the module's memory: its address.
function smallCopyInModule(bytes) {
  const address = vellumar._vellumar_take_memory(bytes.length) >>> 0;
  if (!address) throw new Error('not enough memory');
  vellumar.HEAPU8.set(bytes, address);
  return address;
}

// The names of `files` as the module reads them: UTF-8, each ending in a zero byte, one after
// another.
function namesInModule(files) {
  return smallCopyInModule(new TextEncoder().encode(files.map((file) => `${file.name}\0`).join('')));
}

// Red, green, blue and alpha bytes of 16-bit colours (5 bits red, 6 green, 5 blue), each
// widened by repeating its top bits, so that full and zero stay full and zero. Colour 0 is the
// transparent one, in Creatures 2 as in the Creatures 1 palette it comes from.
function rgbaOf(address, count) {
  const colours = new Uint16Array(vellumar.HEAPU8.buffer, address, count);
  const rgba = new Uint8ClampedArray(count * 4);
  for (let i = 0; i < count; i++) {
    const c = colours[i];
    const r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    rgba[4 * i] = (r << 3) | (r >> 2);
    rgba[4 * i + 1] = (g << 2) | (g >> 4);
    rgba[4 * i + 2] = (b << 3) | (b >> 2);
    rgba[4 * i + 3] = c === 0 ? 0 : 255;
  }
  return rgba;
}

// The outcome, copied out of the module: its report, the converted file and the pictures to
// show, each with its colours as RGBA.
function takeOutcome(converted) {
  const report = JSON.parse(vellumar.UTF8ToString(vellumar._vellumar_report() >>> 0));
  report.pictures = report.pictures.map((picture, index) => {
    const count = picture.width * picture.height;
    const address = vellumar._vellumar_picture_colours(index) >>> 0;
    return {...picture, rgba: count ? rgbaOf(address, count).buffer : null};
  });
  return {report, output: converted ? output.blob() : null};
}

// Copies `file` into the module's memory a run at a time, waiting between runs so that the
// worker's collector frees each: its address, or 0 when the module has no memory for it.
async function copyIntoModule(file) {
  const address = file.size <= 0xFFFFFFFF ? vellumar._vellumar_take_memory(file.size) >>> 0 : 0;
  for (let at = 0; address && at < file.size; at += READ_STEP) {
    const run = new Uint8Array(await file.slice(at, at + READ_STEP).arrayBuffer());
    if (run.length !== Math.min(READ_STEP, file.size - at)) throw new Error(`${file.name} changed while it was read`);
    vellumar.HEAPU8.set(run, address + at);
  }
  return address;
}

// Converts the sprite file `files[0]` alone, read a run at a time by the sprite reader.
function convertSprite(files) {
  jobFiles = files;
  return vellumar._vellumar_convert_sprite(namesInModule(files));
}

// Ports the object `files[0]` with its remover (files[1] when `hasRemover`) and the sprite files
// and sounds offered (the files after them), each copied into the module first; as it is read,
// neither checked nor fixed, when `asIs`.
async function port(files, hasRemover, asIs) {
  const places = new Uint32Array(2 * files.length);
  for (const [index, file] of files.entries()) {
    places[2 * index] = await copyIntoModule(file);
    places[2 * index + 1] = file.size;
  }
  return vellumar._vellumar_port(namesInModule(files), files.length, hasRemover ? 1 : 0,
                                 asIs ? 1 : 0, smallCopyInModule(new Uint8Array(places.buffer)));
}

async function run(request) {
  output = new OutputBlob();
  const converted = request.type === 'sprite'
    ? convertSprite(request.files)
    : await port(request.files, request.hasRemover, request.asIs);
  return takeOutcome(converted);
}

function reply(message) {
  const transfers = ((message.report && message.report.pictures) || [])
      .map((picture) => picture.rgba).filter(Boolean);
  postMessage(message, transfers);
}

onmessage = async (event) => {
  const request = event.data;
  try {
    if (request.type === 'start') {
      vellumar = await createVellumarModule({
        ...pageFiles,
        instantiateWasm(imports, done) {
          WebAssembly.instantiate(request.module, imports).then((instance) => done(instance));
          return {};
        },
      });
      reply({type: 'ready'});
    } else {
      reply({type: 'outcome', ...await run(request)});
    }
  } catch (error) {
    reply({type: 'failed', text: String(error && error.message || error)});
  }
};
