// The web pipeline proven on the demo program of web/demo/: the picture,
// its 4:3 crisp scaling, clicks in game pixels, the tone and the audio
// context, waits that keep the browser alive and keep their length, and the
// page the program leaves behind. Needs `web/build.sh demo` first.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import {
  startServer, launchBrowser, openPage, waitForLine, clickGame, screenshot, litPagePixels, loudestSampleDuring,
} from './harness.mjs';

const folder = `${process.env.VORTANE_WEB_OUT ?? fileURLToPath(new URL('../out/', import.meta.url))}/demo`;
const shots = process.env.VORTANE_SHOTS; // a folder to keep the screenshots in
const shot = (name) => (shots ? `${shots}/demo-${name}.png` : undefined);

let server, browser, session;

before(async () => {
  assert.ok(existsSync(`${folder}/index.html`), `no demo build in ${folder}: run web/build.sh demo`);
  server = await startServer(folder);
  browser = await launchBrowser();
  session = await openPage(browser, server.url);
  await waitForLine(session, /^ready$/);
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// Swatch i of the picture covers x 32 + 16 (i % 16), y 4 + 12 (i / 16).
const swatchCentre = (index) => [32 + (index % 16) * 16 + 8, 4 + Math.floor(index / 16) * 12 + 6];

test('the picture fills the largest 4:3 rectangle of the window, centred', async () => {
  const screen = await screenshot(session.page, shot('start'));
  const { left, top, width, height } = screen.rect;
  assert.equal(height, 800);
  assert.equal(width, 1066);
  assert.ok(Math.abs(left - (1280 - width) / 2) < 1 && top === 0, `at ${left},${top}`);
  // Text colours 1 (blue), 4 (red), 15 (white) and the frame in colour 15.
  assert.deepEqual(screen.pixel(...swatchCentre(1)), [0, 0, 170]);
  assert.deepEqual(screen.pixel(...swatchCentre(4)), [170, 0, 0]);
  assert.deepEqual(screen.pixel(...swatchCentre(15)), [255, 255, 255]);
  assert.deepEqual(screen.pixel(0, 0), [255, 255, 255]);
  assert.deepEqual(screen.pixel(319, 199), [255, 255, 255]);
  assert.deepEqual(screen.pixel(16, 100), [0, 0, 0]);
});

test('scaling is crisp: across a row of swatches only their own colours appear', async () => {
  const screen = await screenshot(session.page);
  const expected = new Set();
  for (let index = 0; index < 16; ++index) expected.add(screen.pixel(...swatchCentre(index)).join());
  const y = Math.floor(screen.rect.top + ((10 + 0.5) * screen.rect.height) / 200);
  const from = Math.ceil(screen.rect.left + (32 * screen.rect.width) / 320);
  const to = Math.floor(screen.rect.left + (288 * screen.rect.width) / 320);
  const strays = [];
  for (let x = from; x < to; ++x) {
    const colour = screen.image.rgb(x, y).join();
    if (!expected.has(colour)) strays.push(`${x}: ${colour}`);
  }
  assert.deepEqual(strays, [], 'blended pixels between swatches');
});

test('a left click lands on its game pixel, starts the audio context and sounds the tone', async () => {
  const audioState = () =>
    session.page.evaluate(() => (window.Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // Browsers let a page start sound only after a gesture of its user.
  assert.equal(await audioState(), 'suspended');
  assert.equal(await loudestSampleDuring(session.page, 100), 0, 'sound before any tone');
  await clickGame(session.page, 200, 150);
  // The 440 Hz tone of amplitude 0.15 lasts 200 ms from the click.
  const peak = await loudestSampleDuring(session.page, 150);
  assert.ok(peak > 0.1, `loudest sample ${peak}`);
  assert.equal(await waitForLine(session, /^click at/), 'click at 200,150');
  await waitForLine(session, /^tone 440 Hz$/);
  assert.equal(await audioState(), 'running');
  const screen = await screenshot(session.page, shot('click'));
  assert.deepEqual(screen.pixel(200, 150), [255, 255, 255]);
  assert.deepEqual(screen.pixel(202, 152), [255, 255, 255]);
  assert.notDeepEqual(screen.pixel(204, 154), [255, 255, 255]);
});

test('blocking waits leave the browser running and last as long as asked', async () => {
  session.lines.length = 0;
  await clickGame(session.page, 100, 100);
  await waitForLine(session, /^tone 440 Hz$/);
  // Frames keep coming while the program sits in its 200 ms and 16 x 20 ms waits.
  const frames = await session.page.evaluate(
    () =>
      new Promise((resolve) => {
        let count = 0;
        const start = performance.now();
        const frame = () => (++count, performance.now() - start < 400 ? requestAnimationFrame(frame) : resolve(count));
        requestAnimationFrame(frame);
      }),
  );
  assert.ok(frames >= 2, `${frames} frames in 400 ms: the page froze during the waits`);
  const single = await waitForLine(session, /^waits: 1 x 200 ms/);
  const series = await waitForLine(session, /^waits: 16 x 20 ms/);
  const took = (line) => Number(/took ([\d.]+) ms/.exec(line)[1]);
  // The waits really block for their time (how closely is for the benchmark).
  assert.ok(took(single) >= 199, single);
  assert.ok(took(series) >= 319, series);
});

test('a right click ends the program and leaves a plain closing page', async () => {
  await clickGame(session.page, 160, 100, 'right');
  await waitForLine(session, /^right click at 160,100: leaving$/);
  await session.page.waitForFunction(() => window.vortaneExitCode !== undefined);
  assert.equal(await session.page.evaluate(() => window.vortaneExitCode), 0);
  const screen = await screenshot(session.page, shot('closed'));
  // The picture is gone; what is lit is the line of text in the middle.
  const lit = litPagePixels(screen.image);
  assert.ok(lit > 200 && lit < 20_000, `${lit} lit pixels`);
  assert.equal(
    await session.page.evaluate(() => document.getElementById('message').textContent),
    'You may close this page',
  );
});
