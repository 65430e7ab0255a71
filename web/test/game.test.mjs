// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in the browser, played as a person would and checked from
// screenshots against the two data files it was served with: the About
// panel at start, five dice out of the cup, a box that records its digits,
// and the exit panel that a right click confirms. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  setUp, openPage, clickGame, moveTo, screenshot, screenWhen, shot, litPagePixels, loudestSampleDuring, waitForLine,
  framesDuring,
} from './harness.mjs';
import {
  art, agreement, faceIn, readNumber, slot, panelRect, onPicture, onAboutPanel, kCup, kExitButton, kQuietSpot,
  kChanceRow, kPlayerColumn,
} from './art.mjs';

let session, dice;
// Screenshots and clicks read no layout from the page with a script: one
// would count as a gesture of its user, and the first click is the test's.
setUp({ then: async (web) => (session = await openPage(web.browser, web.server.url)) });
const screenShows = (check, what) => screenWhen(session, check, what);

// A click held as a hand holds it, long enough for any polling of the
// button; then the hand moves to where its cursor covers nothing checked.
async function click(point, button = 'left') {
  await clickGame(session.page, point.x, point.y, button, 80);
  await moveTo(session.page, kQuietSpot.x, kQuietSpot.y);
}

test('the About panel appears over the table at the start', async () => {
  const screen = await screenShows((s) => agreement(s, panelRect, onAboutPanel) > 0.95, 'the About panel');
  await screenshot(session.page, shot('game-about'));
  // The table around it is the picture (the hand cursor may cover a little).
  assert.ok(agreement(screen, { x: 0, y: 130, width: 320, height: 70 }, onPicture) > 0.95);
});

test('the scaled picture is crisp: an edge between two colours blends one pixel at most', async () => {
  const screen = await screenshot(session.page);
  const { left, top, width, height } = screen.rect;
  // Rows through the middle of game pixels across the table's lower part,
  // under the About panel: runs of pixels that are no colour of the
  // palette, where smooth scaling would leave runs of two or three at this
  // scale.
  let pixels = 0, blended = 0, longestRun = 0;
  for (let row = 130; row < 200; row += 2) {
    const y = Math.floor(top + ((row + 0.5) * height) / 200);
    let run = 0;
    for (let x = Math.ceil(left); x < left + width; ++x, ++pixels) {
      run = art.isPaletteColour(screen.image.rgb(x, y)) ? 0 : run + 1;
      if (run) ++blended;
      longestRun = Math.max(longestRun, run);
    }
  }
  assert.ok(longestRun <= 1, `${longestRun} blended pixels in a row`);
  assert.ok(blended < pixels / 2, `${blended} of ${pixels} pixels blended`);
});

test('the sound stays off until the first click, which starts it', async () => {
  // No script of the test has run in the page: its own watcher reports.
  await new Promise((resolve) => setTimeout(resolve, 300));
  const audioLines = () => session.lines.filter((line) => line.startsWith('audio '));
  // The page makes its audio context at the first click: there is none before.
  assert.deepEqual(audioLines(), [], 'before any click');
  await click(kQuietSpot);
  await screenShows((s) => agreement(s, panelRect, onPicture) > 0.95, 'the table without the panel');
  await waitForLine(session, /^audio /);
  // It came with the click, once the page had seen it.
  assert.ok(audioLines().every((line) => line.endsWith('gesture true')), audioLines().join('; '));
});

test('the hand cursor follows the mouse over the table', async () => {
  const to = { x: 120, y: 0 };
  const hand = { ...to, width: 16, height: 16 };
  const onHand = (x, y) => art.hand(x - to.x, y - to.y) || art.picture(x, y);
  await moveTo(session.page, to.x, to.y);
  const screen = await screenShows((s) => agreement(s, hand, onHand) > 0.95, 'the hand at its new place');
  await screenshot(session.page, shot('game-hand'));
  // Where it was, the table is whole again.
  assert.ok(agreement(screen, { ...kQuietSpot, width: 16, height: 16 }, onPicture) > 0.95);
  await moveTo(session.page, kQuietSpot.x, kQuietSpot.y);
});

test('a click on the cup rolls five dice out to their slots', async () => {
  await click({ x: kCup.x + 21, y: kCup.y + 15 });
  // The rattle of the shake: 50 to 150 Hz steps for the first 640 ms;
  // the page goes on drawing frames while the game sits in its waits.
  const [peak, frames] = await Promise.all([loudestSampleDuring(session.page, 500), framesDuring(session.page, 400)]);
  assert.ok(peak > 0.01, `loudest sample while the cup shakes: ${peak}`);
  assert.ok(frames >= 10, `${frames} frames in 400 ms: the page froze during the waits`);
  const screen = await screenShows(
    (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0),
    'a die face in every slot',
  );
  await screenshot(session.page, shot('game-dice'));
  dice = [1, 2, 3, 4, 5].map((die) => faceIn(screen, die));
  assert.ok(dice.every((value) => value >= 1 && value <= 6), `dice ${dice}`);
});

test('a click on a box of the sheet records its digits and passes the turn', async () => {
  assert.ok(dice, 'needs the dice of the roll');
  const column = kPlayerColumn(1);
  const cell = { x: column.from, y: kChanceRow.y, width: column.to - column.from, height: kChanceRow.digitsPx };
  const before = await screenshot(session.page);
  const untouched = agreement(before, cell, onPicture);
  await click({ x: column.from + 16, y: kChanceRow.y + 3 });
  // Chance earns the sum of the dice, never 0: digits show in the cell, and
  // the table is cleared of the dice for the next turn.
  const screen = await screenShows(
    (s) => agreement(s, cell, onPicture) < untouched - 0.05 && agreement(s, slot(1), onPicture) > 0.95,
    `the chance box filled with ${dice.reduce((a, b) => a + b)} and the dice gone`,
  );
  await screenshot(session.page, shot('game-scored'));
  const chance = dice.reduce((a, b) => a + b);
  assert.equal(readNumber(screen, column, kChanceRow.y), chance, `dice ${dice}`);
  const nextColumn = kPlayerColumn(2);
  assert.ok(
    agreement(screen, { ...cell, x: nextColumn.from, width: nextColumn.to - nextColumn.from }, onPicture) > 0.95,
    'the next column is still empty',
  );
});

test('the exit panel, confirmed with the right button, ends the game', async () => {
  await click(kExitButton);
  await screenShows((s) => agreement(s, panelRect, onAboutPanel) > 0.8, 'the exit panel');
  await screenshot(session.page, shot('game-exit-panel'));
  await click({ x: 160, y: 100 }, 'right');
  await session.page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await session.page.evaluate(() => window.vortaneExitCode), 0);
  // The end unwinds the program: no error of it reaches the console.
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.deepEqual(session.lines.filter((line) => /Uncaught|page error|ExitStatus/.test(line)), []);
  const screen = await screenshot(session.page, shot('game-closed'));
  const lit = litPagePixels(screen.image);
  assert.ok(lit > 200 && lit < 20_000, `${lit} lit pixels: only the closing line should show`);
});
