// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the browser tests share: the set-up of a test file (the build, a
// server for it on 127.0.0.1, Debian's chromium driven by playwright-core),
// a server of our own that spoils a download, and the game screen read
// back from screenshots in the game's own 320 x 200 pixel coordinates.
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from '../png.mjs';
import { buildFiles, loadArt } from './art.mjs';

export { buildFiles, readBuilt } from './art.mjs';
export const kScreenWidthPx = 320;
export const kScreenHeightPx = 200;
// The build the tests play: web/build.sh's.
export const kBuildFolder = process.env.VORTANE_WEB_OUT ?? fileURLToPath(new URL('../out/', import.meta.url));
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A test file's set-up and its end, written once: before its tests the
// build is checked to be there and its art read, then served (a copy of
// it holding only the files that options.only accepts by name, when
// given) and chromium started (unless options.browser is false), then
// options.then(web) runs, if given (node's test runner does not wait for
// one hook before it starts the next); after them both stop. Returns what
// the tests use: { folder, files, server, browser }.
export function setUp({ only = null, browser = true, then = null } = {}) {
  const web = { folder: kBuildFolder };
  let copy = null;
  before(async () => {
    assert.ok(existsSync(`${kBuildFolder}/index.html`), `no game build in ${kBuildFolder}: run web/build.sh`);
    loadArt(kBuildFolder);
    web.files = buildFiles(kBuildFolder);
    if (only) {
      copy = mkdtempSync(join(tmpdir(), 'vortane-web-'));
      for (const name of readdirSync(kBuildFolder)) if (only(name)) copyFileSync(join(kBuildFolder, name), join(copy, name));
    }
    web.server = await startServer(copy ?? kBuildFolder);
    if (browser) web.browser = await launchBrowser();
    await then?.(web);
  });
  after(async () => {
    await web.browser?.close();
    web.server?.stop();
    if (copy) rmSync(copy, { recursive: true, force: true });
  });
  return web;
}

// web/serve.py on a free port, as web/serve.sh serves for play; with
// { log: true }, requests() gives the server's log lines of the requests.
export async function startServer(folder, { log = false } = {}) {
  const serve = fileURLToPath(new URL('../serve.py', import.meta.url));
  const server = spawn('python3', ['-u', serve, folder, '0', ...(log ? [] : ['--quiet'])], { stdio: ['ignore', 'pipe', 'pipe'] });
  let logged = '';
  server.stderr.on('data', (chunk) => (logged += chunk));
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = /port (\d+)/.exec(seen);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
    setTimeout(() => reject(new Error('http.server did not start')), 10_000);
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill(), requests: () => logged.split('\n').filter(Boolean) };
}

// A server of our own on 127.0.0.1 that serves a build folder whole and
// plain (no compressed copies), with the types and the cache policy of
// web/serve.py, but spoils the one file of the given address: 'stall'
// sends half of it and then nothing, 'cut' half and then drops the
// connection, 'short' a whole answer of half its bytes, 'flip' all of it
// with one bit flipped in the middle. heal() serves it whole from then on.
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain' };
export async function startFaultyServer(folder, { url, fault }) {
  let spoiled = true;
  const sockets = new Set();
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname.slice(1)) || 'index.html';
    const path = join(folder, name);
    if (name.includes('/') || !existsSync(path)) {
      response.writeHead(404).end();
      return;
    }
    let body = readFileSync(path);
    const headers = {
      'Content-Type': kTypes[/\.\w+$/.exec(name)?.[0]] ?? 'application/octet-stream',
      'Cache-Control': /\.[0-9a-f]{10}\.\w+$/.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (name === url && spoiled) {
      if (fault === 'stall' || fault === 'cut') {
        response.writeHead(200, { ...headers, 'Content-Length': body.length });
        response.write(body.subarray(0, body.length >> 1));
        if (fault === 'cut') setTimeout(() => request.socket.destroy(), 100);
        return;
      }
      if (fault === 'short') body = body.subarray(0, body.length >> 1);
      if (fault === 'flip') (body = Buffer.from(body))[body.length >> 1] ^= 0x10;
    }
    response.writeHead(200, { ...headers, 'Content-Length': body.length }).end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    port: server.address().port,
    url: `http://127.0.0.1:${server.address().port}/`,
    heal: () => (spoiled = false),
    stop() {
      for (const socket of sockets) socket.destroy();
      server.close();
    },
  };
}

// Debian's chromium from PATH: playwright's own browser download is not
// to be had here. More command-line switches in args.
export async function launchBrowser(args = []) {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // Chromium will not start its sandbox as root; users are not root.
  return chromium.launch({ executablePath, args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), ...args] });
}

// Listens to what the page sends to its speakers: every audio node that
// connects to an output also feeds an analyser, and window.audioPeak keeps
// the loudest sample heard since it was last set to 0.
function tapAudio() {
  window.audioPeak = 0;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      const samples = new Float32Array(analyser.fftSize);
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const sample of samples) window.audioPeak = Math.max(window.audioPeak, Math.abs(sample));
      }, 20);
    }
    return connect.call(this, target, ...rest);
  };
}

// Records what reaches the page's speakers, sample by sample, in the
// browser's audio thread: a worklet fed by every node that connects to an
// output keeps each block of 128 samples that is not all silence, with the
// frame of the audio clock it was played at (window.soundHeard).
function recordAudio() {
  window.soundHeard = [];
  const recorder = `class Recorder extends AudioWorkletProcessor {
    process(inputs) {
      const input = inputs[0] && inputs[0][0];
      if (input && input.some((sample) => sample !== 0)) this.port.postMessage({ frame: currentFrame, samples: input.slice() });
      return true;
    }
  }
  registerProcessor('test-recorder', Recorder);`;
  const url = URL.createObjectURL(new Blob([recorder], { type: 'text/javascript' }));
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      this.context.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(this.context, 'test-recorder', { numberOfOutputs: 0 });
        node.port.onmessage = (event) => window.soundHeard.push(event.data);
        connect.call(this, node);
      });
    }
    return connect.call(this, target, ...rest);
  };
}

// The stretches of sound in what was recorded, split at gaps of more than
// a millisecond of silence: the sample each starts at and its length.
export async function soundRuns(page) {
  const blocks = await page.evaluate(() => window.soundHeard.map((block) => ({ frame: block.frame, samples: [...block.samples] })));
  blocks.sort((a, b) => a.frame - b.frame);
  const runs = [];
  for (const block of blocks)
    block.samples.forEach((sample, i) => {
      if (sample === 0) return;
      const at = block.frame + i;
      const last = runs.at(-1);
      if (last && at - (last.start + last.length) <= 48) last.length = at - last.start + 1;
      else runs.push({ start: at, length: 1 });
    });
  return runs;
}

// Reports on the console, with no help from the test, each change of the
// audio context's state and whether the page had seen a gesture of its user
// by then: "audio suspended, gesture false".
function watchAudioStart() {
  let said = '';
  setInterval(() => {
    const context = window.Module?.vortaneSpeaker?.context;
    if (!context) return;
    const now = `audio ${context.state}, gesture ${navigator.userActivation.hasBeenActive}`;
    if (now !== said) console.log((said = now));
  }, 10);
}

// A page of the build at a 1280 x 800 window (or as options say: viewport,
// deviceScaleFactor, hasTouch, isMobile...), with the program's output
// collected line by line and its sound listened to and watched, unless
// options.bare asks for the page alone (the benchmark's CPU figures);
// options.record records every sample it plays (soundRuns).
export async function openPage(browser, url, { bare = false, record = false, ...options } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, ...options });
  const page = await context.newPage();
  if (record) await page.addInitScript(recordAudio);
  if (!bare) {
    await page.addInitScript(tapAudio);
    await page.addInitScript(watchAudioStart);
  }
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  if (url) await page.goto(url);
  return { page, context, lines };
}

// Waits until a line of the program's output matches, and returns it.
export async function waitForLine(session, pattern, timeoutMs = 10_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const line = session.lines.find((text) => pattern.test(text));
    if (line !== undefined) return line;
    if (Date.now() > deadline)
      throw new Error(`no output matching ${pattern}; got:\n${session.lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Where the canvas is on the page, in CSS pixels, from its box as the
// DevTools protocol gives it: no script runs in the page (one would count
// as a gesture of its user). A canvas not shown (the game has ended) has
// no box: an empty one at the corner.
export async function canvasRect(page) {
  page.vortaneDevTools ??= await page.context().newCDPSession(page);
  const devTools = page.vortaneDevTools;
  const { root } = await devTools.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await devTools.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#canvas' });
  const box = await devTools.send('DOM.getBoxModel', { nodeId }).catch(() => null);
  if (!box) return { left: 0, top: 0, width: 0, height: 0 };
  const [left, top, right, , , bottom] = box.model.border;
  return { left, top, width: right - left, height: bottom - top };
}

// The page position of the centre of a game pixel.
export function pagePoint(rect, x, y) {
  return {
    x: rect.left + ((x + 0.5) * rect.width) / kScreenWidthPx,
    y: rect.top + ((y + 0.5) * rect.height) / kScreenHeightPx,
  };
}

// A click on a game pixel; delayMs holds the button down that long.
export async function clickGame(page, x, y, button = 'left', delayMs = 0) {
  const point = pagePoint(await canvasRect(page), x, y);
  await page.mouse.click(point.x, point.y, { button, delay: delayMs });
}

export async function moveTo(page, x, y) {
  const point = pagePoint(await canvasRect(page), x, y);
  await page.mouse.move(point.x, point.y);
}

// A screenshot of the page, read at the centres of game pixels (of the
// canvas's rectangle, when given).
export async function screenshot(page, saveAs, knownRect) {
  const rect = knownRect ?? (await canvasRect(page));
  // Taken through the DevTools protocol: playwright's own screenshot runs
  // script in the page, which counts as a gesture of its user.
  page.vortaneDevTools ??= await page.context().newCDPSession(page);
  const png = Buffer.from((await page.vortaneDevTools.send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  if (saveAs) writeFileSync(saveAs, png);
  const image = decodePng(png);
  // Device pixels per CSS pixel.
  const scale = image.width / page.viewportSize().width;
  return {
    image,
    rect,
    pixel(x, y) {
      const point = pagePoint(rect, x, y);
      return image.rgb(Math.floor(point.x * scale), Math.floor(point.y * scale));
    },
    // The game pixels of a rectangle whose colour is not black.
    litPixels(x, y, width, height) {
      let lit = 0;
      for (let row = y; row < y + height; ++row)
        for (let column = x; column < x + width; ++column) if (this.pixel(column, row).some((c) => c > 0)) ++lit;
      return lit;
    },
  };
}

// Where VORTANE_SHOTS asks for them: the file a screenshot is kept in.
export const shot = (name) => (process.env.VORTANE_SHOTS ? `${process.env.VORTANE_SHOTS}/${name}.png` : undefined);

// Takes screenshots of a session's page until the check holds, or fails
// saying what it waited for and what the page printed (and keeps the last
// screenshot, where VORTANE_SHOTS asks).
export async function screenWhen(session, check, what, timeoutMs = 15_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const screen = await screenshot(session.page);
    if (check(screen)) return screen;
    if (Date.now() > deadline) {
      await screenshot(session.page, shot(`failed-${what.replace(/\W+/g, '-')}`));
      assert.fail(`the screen never showed ${what}; output:\n${session.lines.join('\n')}`);
    }
    await sleep(100);
  }
}

// How many pixels of a whole screenshot are not pure black.
export function litPagePixels(image) {
  let lit = 0;
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) if (image.rgb(x, y).some((c) => c > 0)) ++lit;
  return lit;
}

// The loudest sample heard from the page over the next durationMs.
export async function loudestSampleDuring(page, durationMs) {
  await page.evaluate(() => (window.audioPeak = 0));
  await new Promise((resolve) => setTimeout(resolve, durationMs));
  return page.evaluate(() => window.audioPeak);
}

// How many frames the page draws in the next durationMs.
export async function framesDuring(page, durationMs) {
  return page.evaluate(
    (duration) =>
      new Promise((resolve) => {
        let count = 0;
        const start = performance.now();
        const frame = () => (++count, performance.now() - start < duration ? requestAnimationFrame(frame) : resolve(count));
        requestAnimationFrame(frame);
      }),
    durationMs,
  );
}
