// The SDL platform's waits in the browser keep the native game's timings:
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

// The platform chains waits from deadline to deadline, so a pattern keeps
// its length even though each browser timer fires a few ms late; it starts
// from the end of the wait before it, which may itself have been late by a
// timer's granularity. Over the whole pattern: no drift past 5 % and 30 ms.
const kTimerLateMs = 15;
for (const pattern of ['slide', 'shake', 'idle']) {
  test(`the ${pattern} pattern lasts as designed`, () => {
    const { designedMs, tookMs } = results.get(pattern);
    assert.ok(
      tookMs >= designedMs - kTimerLateMs && tookMs <= designedMs * 1.05 + 30,
      `designed ${designedMs} ms, took ${tookMs} ms`,
    );
  });
}

test('a retrace poll takes a scan line, not a browser frame', () => {
  const { tookMs } = results.get('retrace');
  // 200 polls of a 32 us scan line; a present without a GPU may cost a few
  // ms now and then, a yield to the browser on every poll far more.
  assert.ok(tookMs < 400, `200 retrace polls took ${tookMs} ms`);
});
