// The page's worker: it runs the WebAssembly module, so that a long conversion never stops the
// page. Emscripten's loader (createVellumarModule) comes before this text in the same script.
'use strict';

// Images shown of one sprite file; the saved file holds them all.
const PICTURES_SHOWN_PER_FILE = 100;

let vellumar = null;

// The module's copy of `bytes`, given back after `use` whatever happens. Without memory for it,
// `use` gets address 0, and the module refuses the file for want of memory.
function withBytes(bytes, use) {
  const data = new Uint8Array(bytes);
  const address = vellumar._vellumar_take_memory(data.length);
  try {
    if (address) vellumar.HEAPU8.set(data, address);
    return use(address, data.length);
  } finally {
    vellumar._vellumar_give_back_memory(address);
  }
}

// A text as the module reads it: UTF-8, ending in a zero byte.
function textBytes(text) {
  const encoded = new TextEncoder().encode(text);
  const bytes = new Uint8Array(encoded.length + 1);
  bytes.set(encoded);
  return bytes;
}

// Red, green, blue and alpha bytes of 16-bit colours (5 bits red, 6 green, 5 blue), each
// widened by repeating its top bits, so that full and zero stay full and zero.
function rgbaOf(address, count) {
  const colours = new Uint16Array(vellumar.HEAPU8.buffer, address, count);
  const rgba = new Uint8ClampedArray(count * 4);
  for (let i = 0; i < count; i++) {
    const c = colours[i];
    const r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    rgba[4 * i] = (r << 3) | (r >> 2);
    rgba[4 * i + 1] = (g << 2) | (g >> 4);
    rgba[4 * i + 2] = (b << 3) | (b >> 2);
    rgba[4 * i + 3] = 255;
  }
  return rgba;
}

// The last outcome, copied out of the module: its report, its file's bytes and the pictures to
// show, each with its colours as RGBA.
function takeOutcome() {
  const report = JSON.parse(vellumar.UTF8ToString(vellumar._vellumar_report()));
  const size = vellumar._vellumar_output_size();
  const address = vellumar._vellumar_output();
  const output = vellumar.HEAPU8.slice(address, address + size).buffer;
  const shownPerGroup = new Map();
  const pictures = [];
  report.pictures.forEach((picture, index) => {
    const shown = shownPerGroup.get(picture.group) || 0;
    shownPerGroup.set(picture.group, shown + 1);
    if (shown >= PICTURES_SHOWN_PER_FILE) return;
    const count = picture.width * picture.height;
    const rgba = count ? rgbaOf(vellumar._vellumar_picture_colours(index), count) : null;
    pictures.push({...picture, rgba: rgba && rgba.buffer});
  });
  vellumar._vellumar_forget();
  report.pictures = pictures;
  report.picturesPerGroup = Object.fromEntries(shownPerGroup);
  return {report, output};
}

function convertSprite(file) {
  withBytes(textBytes(file.name), (name) =>
    withBytes(file.bytes, (bytes, size) => vellumar._vellumar_convert_sprite(name, bytes, size)));
  return takeOutcome();
}

// Ports the object with its remover (or null) and the offered files, each copied into the
// module's memory for the port and given back after it. Without memory for every file, the
// module is handed no object and refuses it for want of memory.
function port({object, remover, offered}) {
  const taken = [];
  const copy = (bytes) => {
    const data = new Uint8Array(bytes);
    const address = vellumar._vellumar_take_memory(data.length);
    if (address) {
      vellumar.HEAPU8.set(data, address);
      taken.push(address);
    }
    return {address, size: data.length};
  };
  const copyFile = (file) => file && {name: copy(textBytes(file.name)), bytes: copy(file.bytes)};
  try {
    const [copied, removerCopy, ...others] = [object, remover, ...offered].map(copyFile);
    const everyFound = [copied, removerCopy, ...others].filter(Boolean)
        .every((file) => file.name.address && file.bytes.address);
    for (const file of others) {
      vellumar._vellumar_offer(file.name.address, file.bytes.address, file.bytes.size);
    }
    vellumar._vellumar_port(copied.name.address, everyFound ? copied.bytes.address : 0,
                            copied.bytes.size, removerCopy ? removerCopy.name.address : 0,
                            removerCopy ? removerCopy.bytes.address : 0,
                            removerCopy ? removerCopy.bytes.size : 0);
    return takeOutcome();
  } finally {
    taken.forEach((address) => vellumar._vellumar_give_back_memory(address));
  }
}

function reply(message) {
  const transfers = [];
  if (message.output) transfers.push(message.output);
  for (const picture of (message.report && message.report.pictures) || []) {
    if (picture.rgba) transfers.push(picture.rgba);
  }
  postMessage(message, transfers);
}

onmessage = async (event) => {
  const request = event.data;
  try {
    if (request.type === 'start') {
      vellumar = await createVellumarModule({wasmBinary: request.module});
      reply({type: 'ready'});
    } else if (request.type === 'sprite') {
      reply({type: 'outcome', id: request.id, ...convertSprite(request.file)});
    } else if (request.type === 'port') {
      reply({type: 'outcome', id: request.id, ...port(request)});
    }
  } catch (error) {
    reply({type: 'failed', id: request.id, text: String(error && error.message || error)});
  }
};
