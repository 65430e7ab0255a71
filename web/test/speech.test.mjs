// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game says reaches the visitor's screen reader: the page's live
// region is in the accessibility tree of Chromium and of Firefox ESR (a
// log, polite), never seen on the page; the lines said are there in
// order, an interrupting line in place of those before it, the newest 20
// kept (put in as the program hands them on, window.vortaneSpeech.say).
// And the game's own: after a roll by keys the tree names the five faces
// the screen shows, in slot order, and after a score by keys the points.
// Needs `web/build.sh`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { startServer, launchBrowser, openPage, screenWhen, screenshot } from './harness.mjs';
import { launchEngine } from './engines.mjs';
import { loadArt, agreement, faceIn, panelRect, onAboutPanel, onPicture } from './art.mjs';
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
// The first line interrupts, so the game's own lines before it go.
const kSteps = [
  { say: [['Chance, open, 19 points.', true]], lines: ['Chance, open, 19 points.'] },
  {
    say: [['Rolled 3, 3, 5, 2, 6.', false], ['2 rolls left.', false]],
    lines: ['Chance, open, 19 points.', 'Rolled 3, 3, 5, 2, 6.', '2 rolls left.'],
  },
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
    const { found, live } = await saidInChromium(page);
    assert.deepEqual({ found, live }, { found: 1, live: 'polite' });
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
    const { found, live } = await saidInFirefox(engine.page);
    assert.deepEqual({ found, live }, { found: 1, live: 'polite' });
    await stepsHeard('firefox', engine.evaluate, () => saidInFirefox(engine.page));
    const box = await engine.evaluate(regionBox);
    assert.ok(box.width <= 1 && box.height <= 1, `the region takes ${box.width} x ${box.height} px`);
  } finally {
    await engine.close();
  }
});

// A turn by keys, heard: Return closes the About panel, R rolls, Page Down
// takes the hand to the first open box (Aces) and Return scores there.
// The engine's keys, screen and tree are given.
async function turnHeard(engine, { press, screen, read }) {
  const until = async (check, what) => {
    for (let tries = 0; tries < 200; ++tries) {
      const found = await check();
      if (found) return found;
      await sleep(100);
    }
    assert.fail(`${engine}: ${what}; the tree: ${JSON.stringify((await read()).lines)}`);
  };
  await until(async () => agreement(await screen(), panelRect, onAboutPanel) > 0.95, 'no About panel');
  await press('Enter');
  await until(async () => agreement(await screen(), panelRect, onPicture) > 0.95, 'the About panel did not close');
  await press('r');
  const rolled = await until(async () => (await read()).lines.find((line) => /^Roll: /.test(line)), 'no roll heard');
  const faces = await until(async () => {
    const shown = await screen();
    const seen = [1, 2, 3, 4, 5].map((die) => faceIn(shown, die));
    return seen.every((face) => face > 0) && seen;
  }, 'no five dice on the table');
  assert.match(rolled, new RegExp(`^Roll: ${faces.join(', ')}\\. 2 rolls left\\.$`), `${engine}: the faces ${faces}`);
  await press('PageDown');
  await until(async () => (await read()).lines.some((line) => /^Aces, open/.test(line)), 'Page Down said no box');
  await press('Enter');
  const aces = faces.filter((face) => face === 1).length;
  await until(
    async () => (await read()).lines.includes(`Player 1 scores ${aces} in Aces.`),
    `no score of ${aces} in Aces heard`,
  );
}

test('the game in Chromium and Firefox ESR: the tree names the faces rolled and the points scored', async () => {
  const browser = await launchBrowser();
  try {
    const session = await openPage(browser, server.url);
    const { page } = session;
    await turnHeard('chromium', {
      press: (key) => page.keyboard.press(key),
      screen: () => screenshot(page),
      read: () => saidInChromium(page),
    });
  } finally {
    await browser.close();
  }
  const engine = await launchEngine('firefox');
  try {
    await engine.goto(server.url);
    const rect = await engine.canvasRect();
    await turnHeard('firefox', {
      press: (key) => engine.page.keyboard.press(key),
      screen: () => engine.screen(rect),
      read: () => saidInFirefox(engine.page),
    });
  } finally {
    await engine.close();
  }
});
