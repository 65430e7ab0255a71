// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the browser build's folder from what the compiler and the art tool
// made: every file that may be kept for good is named by its content
// (name.<hash>.ext); index.html (the page, with the table of those names,
// web/sha256.js, web/download.js, web/speech.js and web/page.js inlined),
// the manifest and the service worker keep their names and are the only
// files a browser has to ask for again. Each file also gets its gzip and
// brotli copies for servers that send them.
//
//   node web/site.mjs OUT WEB_DIR index.js index.wasm PICTURE_FILE SHAPE_FILE icon.png RELEASE
//
// RELEASE is the version the page shows (the project's, 1.0.0).
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { brotliCompressSync, constants, deflateSync, gzipSync } from 'node:zlib';
import { decodePng } from './png.mjs';

const [out, webDir, jsPath, wasmPath, picturePath, shapesPath, iconPath, release] = process.argv.slice(2);
if (!release) {
  console.error('usage: node web/site.mjs OUT WEB_DIR index.js index.wasm PICTURE_FILE SHAPE_FILE icon.png RELEASE');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const written = new Set();
function write(name, bytes) {
  writeFileSync(join(out, name), bytes);
  written.add(name);
  // Small files are not worth a compressed copy; images are compressed already.
  if (bytes.length < 512 || name.endsWith('.png')) return;
  writeFileSync(join(out, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(
    join(out, `${name}.br`),
    brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
  );
  written.add(`${name}.gz`).add(`${name}.br`);
}

// name.ext -> name.<first 10 hex digits of its SHA-256>.ext
function hashedName(name, bytes) {
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, 10);
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
}

// The page's table: for each file the program or the page asks for, its
// name on the server and its size (for the loading line's progress).
const files = {};
function addHashed(name, bytes) {
  const url = hashedName(name, bytes);
  write(url, bytes);
  files[name] = { url, bytes: bytes.length };
}

// ---- PNG icons, scaled from the art tool's icon by whole pixels -----------
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function encodePng(width, height, rgbaAt) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8-bit RGBA
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) raw.set(rgbaAt(x, y), y * (width * 4 + 1) + 1 + x * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
const icon = decodePng(readFileSync(iconPath));
// Nearest pixel: the icon is pixel art and stays crisp at any size.
function scaledIcon(size) {
  return encodePng(size, size, (x, y) =>
    icon.rgba(Math.floor((x * icon.width) / size), Math.floor((y * icon.height) / size)),
  );
}
const iconSizes = [32, 192, 512];
for (const size of iconSizes) addHashed(`icon-${size}.png`, scaledIcon(size));

// ---- The program and its data -----------------------------------------------
addHashed('index.js', readFileSync(jsPath));
addHashed('index.wasm', readFileSync(wasmPath));
addHashed(basename(picturePath), readFileSync(picturePath));
addHashed(basename(shapesPath), readFileSync(shapesPath));

// The build's version: the names of all its files and what the page and
// the worker are made of, so that a change to any of them is an update.
const version = createHash('sha256')
  .update(JSON.stringify(files))
  .update(release)
  .update(['shell.html', 'sha256.js', 'download.js', 'speech.js', 'page.js', 'sw.js'].map((name) => readFileSync(join(webDir, name), 'utf8')).join('\0'))
  .digest('hex')
  .slice(0, 10);

// ---- The manifest, the service worker, the page -----------------------------
const manifest = {
  name: 'Vortane',
  short_name: 'Vortane',
  description: 'A game of five dice for one to four players sharing one screen and one mouse.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#000000',
  theme_color: '#000000',
  icons: iconSizes.map((size) => ({ src: files[`icon-${size}.png`].url, sizes: `${size}x${size}`, type: 'image/png' })),
};
write('manifest.webmanifest', Buffer.from(`${JSON.stringify(manifest, null, 2)}\n`));

const cached = ['./', 'manifest.webmanifest', ...Object.values(files).map((file) => file.url)];
const worker = readFileSync(join(webDir, 'sw.js'), 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("['@FILES@']", JSON.stringify(cached));
write('sw.js', Buffer.from(worker));

// The data files the game opens, by the names the build gave them.
const dataFiles = [basename(picturePath), basename(shapesPath)];
const table = `window.vortaneBuild = ${JSON.stringify({ version, files, dataFiles })};`;
const page = readFileSync(join(webDir, 'shell.html'), 'utf8')
  .replace('/*@FILES@*/', () => table)
  .replace('/*@PAGE@*/', () => ['sha256.js', 'download.js', 'speech.js', 'page.js'].map((name) => readFileSync(join(webDir, name), 'utf8')).join('\n'))
  .replaceAll('@RELEASE@', release)
  .replaceAll('@ICON@', files['icon-32.png'].url)
  .replaceAll('@ICON_LARGE@', files['icon-192.png'].url);
write('index.html', Buffer.from(page));

// Files of earlier builds go: a server never offers a mix.
for (const name of readdirSync(out)) if (!written.has(name)) rmSync(join(out, name), { recursive: true, force: true });
console.log(`   version ${version}`);
