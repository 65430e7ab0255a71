// How the SDL platform's waits keep the native game's timings in the browser:
// web/demo/platform_timing.cpp runs the game's patterns of drawing, tones
// and waits on the real platform and reports how long each took. Needs
// `web/build.sh timing`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { startServer, launchBrowser, openPage, waitForLine } from './harness.mjs';

const folder = `${process.env.VORTANE_WEB_OUT ?? fileURLToPath(new URL('../out/', import.meta.url))}/timing`;

let server, browser, results;

before(async () => {
  assert.ok(existsSync(`${folder}/index.html`), `no timing build in ${folder}: run web/build.sh timing`);
  server = await startServer(folder);
  browser = await launchBrowser();
  const session = await openPage(browser, server.url);
  await waitForLine(session, /^timing done$/, 60_000);
  results = new Map();
  for (const line of session.lines) {
    const found = /^timing (\w+): designed (\d+) ms, took ([\d.]+) ms$/.exec(line);
    if (found) results.set(found[1], { designedMs: Number(found[2]), tookMs: Number(found[3]) });
  }
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// A benchmark, not a test: it reports how long each pattern took against
// its designed length; the browser's timers on a shared machine decide the
// figures, so nothing here passes or fails on them.
test('the platform\'s waits in the browser, against the design', () => {
  for (const [pattern, { designedMs, tookMs }] of results)
    console.log(`${pattern}: designed ${designedMs} ms, took ${tookMs} ms, ratio ${(tookMs / designedMs).toFixed(4)}`);
  assert.ok(results.has('slide') && results.has('retrace'), 'the timing program reported its patterns');
});
