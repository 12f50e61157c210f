// The page's worker: it runs the WebAssembly module, so that a long conversion never stops the
// page. Emscripten's loader (createVellumarModule) comes before this text in the same script.
// Each worker runs one job and is then ended by the page, which gives back all the memory the job
// took; the module it is handed is compiled once, by the page.
'use strict';

// The files of a job are read a run at a time straight into the module, and the converted file
// leaves it a run at a time, gathered into blobs, so that neither is ever held whole here.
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

// A text as the module reads it: UTF-8, ending in a zero byte, in the module's memory.
function textInModule(texts) {
  const encoded = texts.map((text) => new TextEncoder().encode(text));
  const size = encoded.reduce((sum, bytes) => sum + bytes.length + 1, 0);
  const address = vellumar._vellumar_take_memory(size) >>> 0;
  if (!address) throw new Error('not enough memory for the names');
  let at = address;
  for (const bytes of encoded) {
    vellumar.HEAPU8.set(bytes, at);
    vellumar.HEAPU8[at + bytes.length] = 0;
    at += bytes.length + 1;
  }
  return address;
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
  const report = JSON.parse(vellumar.UTF8ToString(vellumar._vellumar_report()));
  report.pictures = report.pictures.map((picture, index) => {
    const count = picture.width * picture.height;
    const address = vellumar._vellumar_picture_colours(index) >>> 0;
    return {...picture, rgba: count ? rgbaOf(address, count).buffer : null};
  });
  return {report, output: converted ? output.blob() : null};
}

// Runs `request`: a sprite file alone (files[0]), or an object (files[0]) with its remover
// (files[1] when `hasRemover`) and the sprite files and sounds offered (the files after them).
function run(request) {
  jobFiles = request.files;
  output = new OutputBlob();
  const names = textInModule(request.files.map((file) => file.name));
  const converted = request.type === 'sprite'
    ? vellumar._vellumar_convert_sprite(names)
    : vellumar._vellumar_port(names, request.files.length, request.hasRemover ? 1 : 0);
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
      reply({type: 'outcome', ...run(request)});
    }
  } catch (error) {
    reply({type: 'failed', text: String(error && error.message || error)});
  }
};
