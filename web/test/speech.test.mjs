// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game says reaches the visitor's screen reader: the page's live
// region is in the accessibility tree of Chromium and of Firefox ESR (a
// log, polite), never seen on the page; the lines said are there in
// order, an interrupting line in place of those before it, the newest 20
// kept. The lines go in as the program hands them on
// (window.vortaneSpeech.say, as platform/sdl/sdl_speech_web.cpp does).
// Needs `web/build.sh`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { startServer, launchBrowser, openPage, screenWhen } from './harness.mjs';
import { launchEngine } from './engines.mjs';
import { loadArt, agreement, panelRect, onAboutPanel } from './art.mjs';
import { saidInChromium, saidInFirefox } from './said.mjs';

const folder = process.env.VORTANE_WEB_OUT ?? fileURLToPath(new URL('../out/', import.meta.url));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let server;

before(async () => {
  assert.ok(existsSync(`${folder}/index.html`), `no game build in ${folder}: run web/build.sh`);
  loadArt(folder);
  server = await startServer(folder);
});
after(() => server?.stop());

const say = (evaluate, text, interrupt) => evaluate((line) => window.vortaneSpeech.say(line.text, line.interrupt), { text, interrupt });

// What each step says, and the region's lines after it.
const kSteps = [
  { say: [['Rolled 3, 3, 5, 2, 6.', false], ['2 rolls left.', false]], lines: ['Rolled 3, 3, 5, 2, 6.', '2 rolls left.'] },
  { say: [['Chance, open, 19 points.', true]], lines: ['Chance, open, 19 points.'] },
  {
    say: Array.from({ length: 25 }, (_, i) => [`Line ${i + 1}.`, false]),
    lines: Array.from({ length: 20 }, (_, i) => `Line ${i + 6}.`),
  },
];

// Says each step's lines and reads the region back the engine's way.
async function stepsHeard(engine, evaluate, read) {
  for (const step of kSteps) {
    for (const [text, interrupt] of step.say) await say(evaluate, text, interrupt);
    let said;
    for (let tries = 0; tries < 20; ++tries) {
      said = await read();
      if (JSON.stringify(said.lines) === JSON.stringify(step.lines)) break;
      await sleep(100); // the tree follows the page a moment later
    }
    assert.deepEqual(said.lines, step.lines, `${engine}: after "${step.say[0][0]}"`);
  }
}

// The region's box: never more than a pixel.
const regionBox = () => {
  const box = document.getElementById('said').getBoundingClientRect();
  return { width: box.width, height: box.height };
};

test('Chromium: the lines said are in the accessibility tree, in a polite log never seen', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openPage(browser, server.url);
    const { page } = session;
    await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.95, 'the About panel');
    const empty = await saidInChromium(page);
    assert.deepEqual(empty, { found: 1, live: 'polite', lines: [] });
    await stepsHeard('chromium', page.evaluate.bind(page), () => saidInChromium(page));
    const box = await page.evaluate(regionBox);
    assert.ok(box.width <= 1 && box.height <= 1, `the region takes ${box.width} x ${box.height} px`);
  } finally {
    await browser.close();
  }
});

test('Firefox ESR: the log is in its accessibility tree and holds the lines said', async () => {
  const engine = await launchEngine('firefox');
  try {
    await engine.goto(server.url);
    const rect = await engine.canvasRect();
    for (let tries = 0; agreement(await engine.screen(rect), panelRect, onAboutPanel) <= 0.95; ++tries) {
      assert.ok(tries < 200, 'firefox: the About panel never showed');
      await sleep(100);
    }
    assert.deepEqual(await saidInFirefox(engine.page), { found: 1, live: 'polite', lines: [] });
    await stepsHeard('firefox', engine.evaluate, () => saidInFirefox(engine.page));
    const box = await engine.evaluate(regionBox);
    assert.ok(box.width <= 1 && box.height <= 1, `the region takes ${box.width} x ${box.height} px`);
  } finally {
    await engine.close();
  }
});
