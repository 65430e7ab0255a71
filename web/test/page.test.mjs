// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page around the game, as a person meets it: what it says while it
// loads and when it cannot start, how its files are named, cached and
// compressed, the manifest and offline play, touch, and the controls beside
// the picture. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { request } from 'node:http';
import { pathToFileURL } from 'node:url';
import { decodePng } from '../png.mjs';
import {
  setUp, startServer, startFaultyServer, launchBrowser, openPage, screenshot, canvasRect, clickGame, moveTo, pagePoint,
  loudestSampleDuring, screenWhen, sleep,
} from './harness.mjs';
import { agreement, faceIn, panelRect, onPicture, onAboutPanel, kCup, kExitButton } from './art.mjs';

const web = setUp();
const folder = web.folder;

// How much of a region must agree: a small picture, smoothly scaled by a
// fraction, keeps fewer of its pixels' own colours.
const share = (session) => session.share ?? 0.95;
const aboutShows = (session) =>
  screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > share(session), 'the About panel');
const tableShows = (session) => screenWhen(session, (s) => agreement(s, panelRect, onPicture) > share(session), 'the table');
const diceShow = (session) =>
  screenWhen(session, (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0), 'five dice in their slots');
const pageText = (page) => page.locator('body').innerText();

// A GET of the build's server, with the raw answer: headers and body bytes.
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    request(new URL(path, web.server.url), { headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    })
      .on('error', reject)
      .end();
  });
}

test('a loading line counts the bytes while the wasm and the data files arrive together', async () => {
  const session = await openPage(web.browser);
  const { page } = session;
  const events = [];
  page.on('request', (r) => events.push(`start ${r.url().split('/').pop()}`));
  page.on('requestfinished', (r) => events.push(`end ${r.url().split('/').pop()}`));
  // A slow line: the wasm takes a second and a half to come.
  await page.route(/\.wasm$/, async (route) => {
    await sleep(1500);
    await route.continue();
  });
  await page.goto(web.server.url);
  await sleep(700);
  assert.match(await page.locator('#message').innerText(), /^Loading Vortane… \d+ % \(\d+ of \d+ KiB\)$/);
  await aboutShows(session);
  assert.equal(await page.locator('#message').isVisible(), false, 'the loading line stays');
  const wasmEnd = events.indexOf(`end ${web.files['index.wasm'].url}`);
  for (const name of ['VORTANE2.VGA', 'VORTANE2.SHP', 'index.js'])
    assert.ok(events.indexOf(`start ${web.files[name].url}`) < wasmEnd, `${name} waited for the wasm: ${events}`);
  await session.context.close();
});

test('without JavaScript, the page says that it needs it', async () => {
  const session = await openPage(web.browser, null, { javaScriptEnabled: false });
  await session.page.goto(web.server.url);
  assert.match(await pageText(session.page), /needs JavaScript/);
  assert.equal(await session.page.locator('#controls').isVisible(), false, 'dead controls on the page');
  await session.context.close();
});

test('opened from a file on disk, the page says to serve it', async () => {
  const session = await openPage(web.browser, pathToFileURL(`${folder}/index.html`).href);
  assert.match(await pageText(session.page), /has to be loaded from a web server[\s\S]*web\/serve\.sh/);
  assert.equal(await session.page.locator('#controls').isVisible(), false, 'dead controls on the page');
  await session.context.close();
});

// What a person reads when the program cannot start: plain words, never
// the toolchain's; what the server answered; a damaged download told from a
// browser that will not run the program (to be tried elsewhere: the others
// offer a reload); and no error of the page's own.
const kStartFailures = [
  { what: 'index.js not found', file: 'index.js', answer: { status: 404 }, says: /could not start: the file index\.\w+\.js could not be loaded \(the server answered 404/ },
  { what: 'index.js failing on the server', file: 'index.js', answer: { status: 500 }, says: /could not start: the file index\.\w+\.js could not be loaded \(the server answered 500/ },
  { what: 'the wasm missing', file: 'index.wasm', answer: { status: 404 }, says: /could not start: the file index\.\w+\.wasm could not be loaded \(the server answered 404/ },
  { what: 'a wasm of other bytes', file: 'index.wasm', answer: { status: 200, body: 'not a program' }, says: /the file index\.\w+\.wasm arrived damaged/ },
  { what: 'a wasm cut short', file: 'index.wasm', cut: true, says: /the file index\.\w+\.wasm arrived damaged/ },
  { what: 'a browser that will not run the program', noWasm: true, elsewhere: true, says: /this browser did not run its WebAssembly program[\s\S]*current version of Firefox/ },
  { what: 'index.js cut short', file: 'index.js', cut: true, says: /the file index\.\w+\.js arrived damaged/ },
  { what: 'index.js altered, still a valid script', file: 'index.js', append: '\n;', says: /the file index\.\w+\.js arrived damaged/ },
  { what: 'index.js cut short where the browser offers no digest', file: 'index.js', cut: true, noDigest: true, says: /the file index\.\w+\.js arrived damaged/ },
  { what: 'the picture file with one bit flipped', file: 'VORTANE2.VGA', flip: true, says: /the file VORTANE2\.\w+\.VGA arrived damaged/ },
  { what: 'the shape file with one bit flipped', file: 'VORTANE2.SHP', flip: true, says: /the file VORTANE2\.\w+\.SHP arrived damaged/ },
];
// The bytes a failure's file arrives as: cut in half, one bit flipped in
// the middle, or something added.
function altered(failure) {
  const whole = readFileSync(join(folder, web.files[failure.file].url));
  if (failure.cut) return whole.subarray(0, whole.length >> 1);
  if (failure.append) return Buffer.concat([whole, Buffer.from(failure.append)]);
  const flipped = Buffer.from(whole);
  flipped[flipped.length >> 1] ^= 0x10;
  return flipped;
}
for (const failure of kStartFailures) {
  test(`a failed start says so plainly: ${failure.what}`, async () => {
    const session = await openPage(web.browser);
    const { page } = session;
    if (failure.cut || failure.flip || failure.append) {
      const body = altered(failure);
      await page.route(`**/${web.files[failure.file].url}`, (route) => route.fulfill({ status: 200, body }));
    } else if (failure.file) {
      await page.route(`**/${web.files[failure.file].url}`, (route) => route.fulfill(failure.answer));
    }
    // A page on plain http elsewhere than this machine has no digest of
    // the browser's: the page's own checks it.
    if (failure.noDigest)
      await page.addInitScript(() => {
        SubtleCrypto.prototype.digest = () => Promise.reject(new Error('not offered here'));
      });
    if (failure.noWasm)
      await page.addInitScript(() => {
        WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError('not supported here'));
      });
    await page.goto(web.server.url);
    await page.waitForFunction(() => window.vortaneFailed !== undefined, null, { timeout: 10_000 });
    const text = await pageText(page);
    assert.match(text, failure.says);
    assert.match(text, /[Rr]eload the page/);
    assert.equal(await page.locator('#reload').isVisible(), !failure.elsewhere, 'the reload button');
    assert.doesNotMatch(text, /Aborted|CompileError|RuntimeError|ASSERTIONS/);
    // Nothing hidden shows: the controls stay away on the message.
    assert.equal(await page.locator('#controls').isVisible(), false, 'the controls show on the message');
    await sleep(1000);
    const uncaught = session.lines.filter((line) => /Uncaught|page error/.test(line));
    assert.deepEqual(uncaught, []);
    // The words stay: nothing of the program's start takes them away.
    assert.match(await pageText(page), failure.says, 'the message went');
    assert.equal(await page.locator('#canvas').isVisible(), false, 'the picture shows over the message');
    await session.context.close();
  });
}

// The page's words for a file that did not come, and that the program
// never started without it.
async function saysNotArrived(session, name, why) {
  const { page } = session;
  await page.waitForFunction(() => window.vortaneFailed !== undefined, null, { timeout: 30_000 });
  const url = web.files[name].url.replaceAll('.', '\\.');
  assert.match(await pageText(page), new RegExp(`the file ${url} did not arrive \\(${why}\\)[\\s\\S]*reload the page`));
  assert.equal(await page.locator('#reload').isVisible(), true, `${name}: no reload button`);
  await sleep(500);
  assert.equal(await page.locator('#canvas').isVisible(), false, `${name}: the picture shows over the message`);
  assert.deepEqual(session.lines.filter((line) => /Uncaught|page error|Can't open/.test(line)), [], name);
}
const kDownloads = ['index.js', 'index.wasm', 'VORTANE2.VGA', 'VORTANE2.SHP'];

// Each at once, in a page of its own: a server of ours sends half of the
// file and then nothing more.
test('a download that stalls half-way ends: the page names the file and offers a reload', async () => {
  await Promise.all(kDownloads.map(async (name) => {
    const faulty = await startFaultyServer(folder, { url: web.files[name].url, fault: 'stall' });
    const session = await openPage(web.browser, faulty.url);
    try {
      await saysNotArrived(session, name, 'nothing came for \\d+ seconds');
    } finally {
      await session.context.close();
      faulty.stop();
    }
  }));
});

test('a download cut half-way names the file, and the reload then plays', async () => {
  for (const name of kDownloads) {
    const faulty = await startFaultyServer(folder, { url: web.files[name].url, fault: 'cut' });
    const session = await openPage(web.browser, faulty.url);
    try {
      await saysNotArrived(session, name, 'the connection was cut');
      faulty.heal();
      await Promise.all([session.page.waitForEvent('load'), session.page.locator('#reload').click()]);
      await aboutShows(session);
    } finally {
      await session.context.close();
      faulty.stop();
    }
  }
});

// The browser keeps a file named by its content for a year, and the worker
// takes its copy from there: the reload asks for the damaged file afresh.
test('a data file that arrived damaged is never played, and the reload fetches it afresh', async () => {
  const name = 'VORTANE2.VGA';
  const faulty = await startFaultyServer(folder, { url: web.files[name].url, fault: 'flip' });
  const session = await openPage(web.browser, faulty.url);
  const { page } = session;
  try {
    await page.waitForFunction(() => window.vortaneFailed !== undefined, null, { timeout: 10_000 });
    assert.match(await pageText(page), /the file VORTANE2\.\w+\.VGA arrived damaged[\s\S]*Reload the page/);
    // The worker, installed meanwhile, has taken its copy too.
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), null, { timeout: 10_000 });
    faulty.heal();
    await Promise.all([page.waitForEvent('load'), page.locator('#reload').click()]);
    await aboutShows(session);
    assert.deepEqual(session.lines.filter((line) => /Can't open/.test(line)), []);
  } finally {
    await session.context.close();
    faulty.stop();
  }
});

// On plain http from another machine the browser offers no digest: the
// page checks each file with its own, so a file cut short or altered in
// transit never plays, and a whole one does. (Chromium's resolver takes
// the made-up name to this machine.)
test('on plain http from another host, a damaged file is told, and a whole build plays', async () => {
  const elsewhere = await launchBrowser(['--host-resolver-rules=MAP vortane.test 127.0.0.1']);
  const kDamages = [
    { name: 'VORTANE2.VGA', fault: 'short' },
    { name: 'VORTANE2.SHP', fault: 'flip' },
    { name: 'index.wasm', fault: 'flip' },
    { name: 'index.js', fault: 'short' },
  ];
  try {
    for (const { name, fault } of [...kDamages, { name: null }]) {
      const faulty = await startFaultyServer(folder, { url: name && web.files[name].url, fault });
      const session = await openPage(elsewhere, `http://vortane.test:${faulty.port}/`);
      const { page } = session;
      try {
        assert.equal(await page.evaluate(() => window.isSecureContext || window.crypto.subtle !== undefined), false);
        if (!name) {
          await aboutShows(session);
          continue;
        }
        await page.waitForFunction(() => window.vortaneFailed !== undefined, null, { timeout: 10_000 });
        const url = web.files[name].url.replaceAll('.', '\\.');
        assert.match(await pageText(page), new RegExp(`the file ${url} arrived damaged[\\s\\S]*Reload the page`), `${name} ${fault}`);
        await sleep(500);
        assert.deepEqual(session.lines.filter((line) => /Uncaught|page error|Can't open/.test(line)), [], `${name} ${fault}`);
      } finally {
        await session.context.close();
        faulty.stop();
      }
    }
  } finally {
    await elsewhere.close();
  }
});

test('files are named by their content and kept for good; the page is asked for each time', async () => {
  const page = await get('/', { 'Accept-Encoding': 'gzip' });
  assert.equal(page.headers['cache-control'], 'no-cache');
  for (const name of ['sw.js', 'manifest.webmanifest'])
    assert.equal((await get(`/${name}`)).headers['cache-control'], 'no-cache', name);
  for (const [name, file] of Object.entries(web.files)) {
    const stem = name.slice(0, name.lastIndexOf('.'));
    assert.match(file.url, new RegExp(`^${stem}\\.[0-9a-f]{10}\\.${name.split('.').pop()}$`));
    const answer = await get(`/${file.url}`);
    assert.equal(answer.status, 200, file.url);
    // A browser takes each file for the type it is sent as, and no other.
    assert.equal(answer.headers['x-content-type-options'], 'nosniff', file.url);
    assert.equal(answer.headers['cache-control'], 'public, max-age=31536000, immutable', file.url);
  }
});

test('the server sends the compressed copies to a browser that takes them', async () => {
  const wasm = `/${web.files['index.wasm'].url}`;
  const plain = await get(wasm);
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.headers['content-type'], 'application/wasm');
  assert.equal(plain.body.length, web.files['index.wasm'].bytes);
  for (const encoding of ['gzip', 'br']) {
    const compressed = await get(wasm, { 'Accept-Encoding': `${encoding}, deflate` });
    assert.equal(compressed.headers['content-encoding'], encoding);
    assert.ok(compressed.body.length < plain.body.length / 2, `${encoding}: ${compressed.body.length} bytes`);
  }
});

test('a page load asks for nothing that is not there, the favicon included', async () => {
  const session = await openPage(web.browser);
  const failures = [];
  session.page.on('response', (response) => response.status() >= 400 && failures.push(`${response.status()} ${response.url()}`));
  await session.page.goto(web.server.url);
  await aboutShows(session);
  const icon = await session.page.locator('link[rel="icon"]').getAttribute('href');
  const png = decodePng((await get(`/${icon}`)).body);
  assert.deepEqual([png.width, png.height], [32, 32]);
  assert.deepEqual(failures, []);
  await session.context.close();
});

test('the manifest names the game, its icons and a black, landscape window', async () => {
  const manifest = JSON.parse((await get('/manifest.webmanifest')).body);
  assert.equal(manifest.name, 'Vortane');
  assert.equal(manifest.background_color, '#000000');
  assert.equal(manifest.orientation, 'landscape');
  const sizes = [];
  for (const icon of manifest.icons) {
    const png = decodePng((await get(`/${icon.src}`)).body);
    assert.equal(icon.sizes, `${png.width}x${png.height}`);
    sizes.push(png.width);
  }
  assert.ok(sizes.includes(192) && sizes.includes(512), `icons ${sizes}`);
  // The art tool's icon, whole pixels scaled: its corner is transparent, its middle not.
  const large = decodePng((await get(`/${manifest.icons.at(-1).src}`)).body);
  assert.equal(large.rgba(0, 0)[3], 0);
  assert.equal(large.rgba(256, 256)[3], 255);
});

test('once loaded, the game starts and plays a roll with no network', async () => {
  const own = await startServer(folder);
  const session = await openPage(web.browser, own.url);
  const { page } = session;
  await aboutShows(session);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10_000 });
  // One cache, of this build, holding all of its files.
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const keys = await (await caches.open(names[0])).keys();
    return { names, urls: keys.map((request) => request.url.split('/').pop()) };
  });
  assert.equal(cached.names.length, 1);
  for (const file of Object.values(web.files)) assert.ok(cached.urls.includes(file.url), `${file.url} not cached`);
  own.stop();
  await session.context.setOffline(true);
  await page.reload();
  await aboutShows(session);
  await clickGame(page, 200, 5, 'left', 80);
  await tableShows(session);
  await clickGame(page, kCup.x + 21, kCup.y + 15, 'left', 80);
  await moveTo(page, 200, 5);
  await diceShow(session);
  await session.context.close();
});

test('a new build replaces every file at once: its worker caches them all, the old cache goes, and a line offers it', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'vortane-update-'));
  cpSync(folder, copy, { recursive: true });
  const own = await startServer(copy);
  const session = await openPage(web.browser, own.url);
  const { page } = session;
  await aboutShows(session);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10_000 });
  assert.equal(await page.locator('#update').isVisible(), false, 'a new version offered on the first visit');
  const version = /const kVersion = "(\w+)"/.exec(readFileSync(join(copy, 'sw.js'), 'utf8'))[1];
  // The next build: another version, its page marked; no compressed
  // copies, so that the server sends these files.
  for (const name of readdirSync(copy)) if (/\.(br|gz)$/.test(name)) rmSync(join(copy, name));
  writeFileSync(join(copy, 'sw.js'), readFileSync(join(copy, 'sw.js'), 'utf8').replaceAll(version, 'nextbuild0'));
  writeFileSync(join(copy, 'index.html'), readFileSync(join(copy, 'index.html'), 'utf8').replace('<title>', '<meta name="build" content="next"><title>'));
  // The browser looks for a new worker when the page is loaded again.
  await page.reload();
  const cachesNow = () => page.evaluate(async () => (await caches.keys()).join());
  for (const deadline = Date.now() + 15_000; (await cachesNow()) !== 'vortane-nextbuild0'; await sleep(100))
    assert.ok(Date.now() < deadline, `caches: ${await cachesNow()}`);
  const cachedPage = await page.evaluate(async () => (await (await caches.open('vortane-nextbuild0')).match('./')).text());
  assert.match(cachedPage, /<meta name="build" content="next">/);
  // The page in play is the old build's: a line beside the picture offers
  // the new one, and nothing reloads until the visitor chooses.
  await page.locator('#update').waitFor({ timeout: 10_000 });
  assert.match(await page.locator('#update').innerText(), /new version[\s\S]*Reload to update/);
  assert.deepEqual(await layoutFaults(page, 1280, 800), []);
  await sleep(500);
  assert.equal(await page.locator('meta[name="build"]').count(), 0, 'the page reloaded by itself');
  await Promise.all([page.waitForEvent('load'), page.locator('#update-reload').click()]);
  assert.equal(await page.locator('meta[name="build"]').getAttribute('content'), 'next');
  await aboutShows(session);
  await session.context.close();
  own.stop();
  rmSync(copy, { recursive: true, force: true });
});

// A finger on the touch screen, through the DevTools protocol as a
// phone's screen sends it.
async function touchScreen(session) {
  const devTools = await session.context.newCDPSession(session.page);
  const touch = (type, points) => devTools.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  let rect = null;
  const point = (x, y) => pagePoint(rect, x, y);
  return {
    async press(x, y, holdMs) {
      rect = await canvasRect(session.page);
      await touch('touchStart', [point(x, y)]);
      await sleep(holdMs);
      await touch('touchEnd', []);
    },
    async swipe(from, to) {
      rect = await canvasRect(session.page);
      await touch('touchStart', [point(...from)]);
      for (let step = 1; step <= 10; ++step) {
        const x = from[0] + ((to[0] - from[0]) * step) / 10, y = from[1] + ((to[1] - from[1]) * step) / 10;
        await touch('touchMove', [point(x, y)]);
        await sleep(10);
      }
      await touch('touchEnd', []);
    },
  };
}

test('on a phone, a tap is a left click, a long press the right button, a swipe only moves the hand', async () => {
  const session = await openPage(web.browser, web.server.url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  session.share = 0.7;
  const { page } = session;
  const finger = await touchScreen(session);
  await aboutShows(session);
  await finger.press(160, 150, 60);
  await tableShows(session);
  await finger.swipe([160, 190], [160, 20]);
  await finger.swipe([20, 100], [300, 100]); // ends on the New game button
  await sleep(300);
  assert.ok(agreement(await screenshot(page), panelRect, onPicture) > session.share, 'a swipe clicked');
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale }));
  assert.deepEqual(view, { x: 0, y: 0, scale: 1 });
  // The exit panel, and a long press that answers it as the right button.
  await finger.press(kExitButton.x, kExitButton.y, 60);
  await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.6, 'the exit panel');
  await finger.press(160, 100, 800);
  await page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await page.evaluate(() => window.vortaneExitCode), 0);
  // The closing page offers to play again, by touch too.
  await Promise.all([page.waitForEvent('load'), page.locator('#play-again').tap()]);
  await aboutShows(session);
  await session.context.close();
});

// What is wrong with the layout of a page in a window of that size: the
// picture, the controls, the caption, the hint, the small print and the
// update line each where none covers another, all inside the window
// (unless it is too small to hold them: then the page scrolls), the
// picture 4:3 and as many pixels on the canvas as the screen shows of it,
// and no item of the caption broken over two lines.
async function layoutFaults(page, width, height, { scrolls = false } = {}) {
  const seen = await page.evaluate(() => {
    const boxes = {};
    for (const id of ['canvas', 'fullscreen', 'mute', 'keys', 'hint', 'about', 'update']) {
      const element = document.getElementById(id);
      const box = element?.getBoundingClientRect() ?? { width: 0 };
      if (box.width && getComputedStyle(element).visibility !== 'hidden')
        boxes[id] = { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
    }
    const canvas = document.getElementById('canvas');
    const split = [...document.querySelectorAll('#keys > span:not(.and), #about > span:not(.and)')]
      .filter((item) => new Set([...item.getClientRects()].map((rect) => Math.round(rect.top))).size > 1)
      .map((item) => item.textContent);
    return { boxes, split, pixels: [canvas.width, canvas.height], ratio: devicePixelRatio, view: [innerWidth, visualViewport.scale] };
  });
  const faults = [];
  const ids = Object.keys(seen.boxes);
  const at = `at ${width} x ${height}`;
  for (const [i, a] of ids.entries())
    for (const b of ids.slice(i + 1)) {
      const [p, q] = [seen.boxes[a], seen.boxes[b]];
      if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 && q.top < p.bottom - 0.5) faults.push(`${a} covers ${b} ${at}`);
    }
  for (const [id, box] of Object.entries(seen.boxes))
    if (!scrolls && (box.left < 0 || box.top < 0 || box.right > width + 0.5 || box.bottom > height + 0.5)) faults.push(`${id} off the window ${at}`);
  const canvas = seen.boxes.canvas;
  if (!canvas) return [...faults, `no picture ${at}`];
  const [pictureWidth, pictureHeight] = [canvas.right - canvas.left, canvas.bottom - canvas.top];
  if (Math.abs(pictureWidth * 3 - pictureHeight * 4) > 4) faults.push(`a picture of ${pictureWidth} x ${pictureHeight} ${at}`);
  // (Below 320 x 240 the program keeps a canvas of its least window size,
  // scaled down.)
  const least = pictureWidth < 320;
  if (!least && (seen.pixels[0] !== Math.round(pictureWidth * seen.ratio) || seen.pixels[1] !== Math.round(pictureHeight * seen.ratio)))
    faults.push(`${seen.pixels.join(' x ')} pixels on a canvas of ${pictureWidth} x ${pictureHeight} ${at}`);
  if (seen.view[0] !== width || seen.view[1] !== 1) faults.push(`the page is ${seen.view[0]} wide at a scale of ${seen.view[1]} ${at}`);
  if (seen.split.length) faults.push(`split over two lines ${at}: ${seen.split}`);
  return faults;
}

// The share of the window's largest 4:3 rectangle the picture takes.
async function pictureShare(page, width, height) {
  const canvas = await canvasRect(page);
  return canvas.height / Math.min(height, (width * 3) / 4);
}

// Windows from a small phone to 4K; the page zoomed to 200, 300 and 400 %
// (a window of a half, a third and a quarter the size at that many device
// pixels to one); phones, where a tap shows the touch hint.
const kWindows = [
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
  { width: 3840, height: 2160 },
  { width: 1024, height: 768 },
  { width: 1280, height: 800, deviceScaleFactor: 2 },
  { width: 320, height: 320 },
  { width: 640, height: 400, deviceScaleFactor: 2, zoomed: true },
  { width: 427, height: 267, deviceScaleFactor: 3, zoomed: true },
  { width: 320, height: 200, deviceScaleFactor: 4, zoomed: true, scrolls: true },
  { width: 390, height: 844, phone: true },
  { width: 640, height: 360, phone: true },
  { width: 667, height: 375, phone: true },
  { width: 568, height: 320, phone: true },
  { width: 480, height: 320, phone: true },
];
test('the picture, the controls, the caption and the small print never cover each other, at any window', async () => {
  const faults = [];
  for (const { width, height, deviceScaleFactor = 1, phone = false, zoomed = false, scrolls = false } of kWindows) {
    const session = await openPage(web.browser, web.server.url, {
      viewport: { width, height }, ...(phone ? { deviceScaleFactor: 2, isMobile: true, hasTouch: true } : { deviceScaleFactor }),
    });
    session.share = 0.7;
    const { page } = session;
    await page.locator('#controls').waitFor();
    // The program has opened its window (zoomed in, or in a small window,
    // a screenshot holds too few pixels of the picture to read it).
    if (!zoomed && width >= 400) await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.7, `the About panel at ${width} x ${height}`);
    else await page.waitForFunction(() => document.getElementById('canvas').width !== 300, null, { timeout: 10_000 });
    if (phone) {
      const rect = await canvasRect(page);
      await page.touchscreen.tap(rect.left + rect.width / 2, rect.top + rect.height / 2);
      await page.locator('#hint').waitFor();
    }
    faults.push(...(await layoutFaults(page, width, height, { scrolls })));
    // The picture keeps most of the window (unless the page is zoomed in;
    // on a small phone the words beside it take their room).
    const share = await pictureShare(page, width, height);
    if (!zoomed && width >= 480 && share < (phone ? 0.6 : 0.85)) faults.push(`the picture takes ${share.toFixed(2)} of ${width} x ${height}`);
    await session.context.close();
  }
  assert.deepEqual(faults, []);
});

// A phone turned from landscape to portrait and back, in Chromium's phone
// emulation: the page follows the window each time, and the game's
// picture follows the page.
test('a phone turned either way lays the page out for the window it has now', async () => {
  for (const [width, height] of [[844, 390], [640, 360], [915, 412]]) {
    const session = await openPage(web.browser, web.server.url, {
      viewport: { width, height }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    session.share = 0.7;
    const { page } = session;
    await page.locator('#controls').waitFor();
    await aboutShows(session);
    for (const [w, h] of [[height, width], [width, height]]) {
      await page.setViewportSize({ width: w, height: h });
      await page.waitForFunction((widthPx) => document.getElementById('canvas').width <= 2 * widthPx, w, { timeout: 5_000 });
      await sleep(200);
      assert.deepEqual(await layoutFaults(page, w, h), []);
      await aboutShows(session);
    }
    await session.context.close();
  }
});

test('mute silences the rattle, the roll keeps its pace, and the sound comes back', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await aboutShows(session);
  await clickGame(page, 200, 5, 'left', 80);
  await tableShows(session);
  const roll = async () => {
    const started = Date.now();
    await clickGame(page, kCup.x + 21, kCup.y + 15, 'left', 80);
    await moveTo(page, 200, 5);
    const peak = await loudestSampleDuring(page, 500);
    await diceShow(session);
    return { peak, tookMs: Date.now() - started };
  };
  await page.locator('#mute').click();
  assert.equal(await page.locator('#mute').getAttribute('aria-pressed'), 'true');
  const muted = await roll();
  assert.equal(muted.peak, 0, 'a sample reached the speakers');
  // The roll (a 640 ms shake, 120 slide steps of 15 ms, five 30 ms knocks) is not cut short.
  assert.ok(muted.tookMs > 2000, `the muted roll took ${muted.tookMs} ms`);
  await page.locator('#mute').click();
  // A die clicked goes back into the cup, with a knock at the end.
  await clickGame(page, 40, 20, 'left', 80);
  await moveTo(page, 200, 5);
  const peak = await loudestSampleDuring(page, 1200);
  assert.ok(peak > 0.01, `loudest sample after the sound came back: ${peak}`);
  await session.context.close();
});

test('a hidden page puts its sound to sleep and wakes it when shown', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await aboutShows(session);
  await clickGame(page, 30, 3, 'left', 80);
  await tableShows(session);
  const state = () => page.evaluate(() => Module.vortaneSpeaker.context.state);
  // Silent, the sound sleeps of itself; a roll's rattle wakes it.
  await page.waitForFunction(() => Module.vortaneSpeaker.context.state === 'suspended', null, { timeout: 5_000 });
  await clickGame(page, kCup.x + 21, kCup.y + 15, 'left', 80);
  await moveTo(page, 200, 2);
  await page.waitForFunction(() => Module.vortaneSpeaker.context.state === 'running', null, { timeout: 5_000 });
  // As the browser tells a page that its tab went to the background and back.
  const show = (hidden) =>
    page.evaluate((isHidden) => {
      Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: isHidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await show(true);
  await page.waitForFunction(() => Module.vortaneSpeaker.context.state === 'suspended', null, { timeout: 5_000 });
  await show(false);
  assert.notEqual(await state(), 'closed');
  // The game went on meanwhile: the roll ends with five dice, and the next
  // sound wakes the page's audio again.
  await diceShow(session);
  await clickGame(page, 40, 20, 'left', 80);
  await page.waitForFunction(() => Module.vortaneSpeaker.context.state === 'running', null, { timeout: 5_000 });
  await session.context.close();
});

test('the full-screen control puts the page in full screen and takes it out', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await page.locator('#fullscreen').waitFor();
  await page.locator('#fullscreen').click();
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5_000 });
  await page.locator('#fullscreen').click();
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5_000 });
  await session.context.close();
});
