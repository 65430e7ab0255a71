// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A turn of the game in Firefox ESR and in WebKitGTK, as in Chromium: by
// the mouse (the About panel, a roll, the Chance box, the exit panel) and
// by the keyboard alone (Space closes the panel, the arrows steer the hand
// to the cup and to the box, Space clicks there); the page's layout, the
// keys given back from a focused control, and a download cut short.
// Checked from screenshots against the served data files. Needs
// `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { setUp, startFaultyServer, pagePoint, sleep } from './harness.mjs';
import { kEngines, launchEngine } from './engines.mjs';
import {
  art, agreement, faceIn, readNumber, slot, panelRect, onPicture, onAboutPanel, kCup, kExitButton,
  kQuietSpot, kChanceRow, kPlayerColumn,
} from './art.mjs';

const web = setUp({ browser: false });

async function screenWhen(engine, rect, check, what, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const screen = await engine.screen(rect);
    if (check(screen)) return screen;
    if (Date.now() > deadline) assert.fail(`${engine.name}: the screen never showed ${what}`);
    await sleep(100);
  }
}

// Where the hand's top left corner (the pointer) is on the screen.
function findHand(screen) {
  const opaque = [];
  for (let y = 0; y < 16; ++y) for (let x = 0; x < 16; ++x) if (art.hand(x, y)) opaque.push([x, y, art.colour(art.hand(x, y))]);
  const near = (a, b) => a.every((c, i) => Math.abs(c - b[i]) <= 12);
  for (let top = 0; top < 200; ++top)
    for (let left = 0; left < 320; ++left) {
      // Near the right and bottom edges the hand is cut off.
      let misses = 0, seen = 0;
      for (const [x, y, colour] of opaque) {
        if (left + x >= 320 || top + y >= 200) continue;
        ++seen;
        if (!near(screen.pixel(left + x, top + y), colour)) ++misses;
        if (misses > opaque.length / 10) break;
      }
      if (seen >= opaque.length / 3 && misses <= seen / 10) return { x: left, y: top };
    }
  return null;
}

// The hand, once it is on the screen. A glide that went on past its
// target (the driver sent the arrow's release late) can take the hand to
// the picture's bottom or right edge, which cut it off until it is not
// found: an arrow held the other way brings it back into view.
async function handOnScreen(engine, rect, lastKey) {
  const shown = (s) => findHand(s) !== null;
  const back = { ArrowDown: 'ArrowUp', ArrowRight: 'ArrowLeft' }[lastKey];
  // Firefox on a loaded machine may take seconds to show a picture.
  if (!back) return findHand(await screenWhen(engine, rect, shown, 'the hand', 15_000));
  try {
    return findHand(await screenWhen(engine, rect, shown, 'the hand', 3_000));
  } catch {
    console.log(`# ${engine.name}: no hand in sight after ${lastKey}; ${back} brings it back`);
    for (let tries = 0; tries < 5; ++tries) {
      await engine.keyDown(back);
      await sleep(400);
      await engine.keyUp(back);
      await sleep(150);
      const screen = await engine.screen(rect);
      if (shown(screen)) return findHand(screen);
    }
    return findHand(await screenWhen(engine, rect, shown, 'the hand', 15_000));
  }
}

// Steers the hand with the arrows until it is within `slack` game pixels
// of the target: a held arrow glides (the first part of the gap, at a pace
// learnt from the glides before), a tap moves it a step.
async function steer(engine, rect, target, slack) {
  let pxPerMs = 0.5; // more than the glide covers: the first glide falls short
  let key = null;
  for (let step = 0; step < 60; ++step) {
    const at = await handOnScreen(engine, rect, key);
    const dx = target.x - at.x, dy = target.y - at.y;
    if (Math.abs(dx) <= slack && Math.abs(dy) <= slack) return;
    const horizontal = Math.abs(dx) > slack;
    const gap = horizontal ? Math.abs(dx) : Math.abs(dy);
    key = horizontal ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft') : dy > 0 ? 'ArrowDown' : 'ArrowUp';
    const holdMs = gap > 6 ? 250 + Math.min((0.6 * gap) / pxPerMs, 2000) : 30;
    await engine.keyDown(key);
    await sleep(holdMs);
    await engine.keyUp(key);
    await sleep(150);
    if (gap > 6) {
      // (The pace: what the glide covered after the arrow's first pause.)
      const now = findHand(await engine.screen(rect));
      const moved = now ? Math.abs(horizontal ? now.x - at.x : now.y - at.y) : 0;
      if (moved > 4 && holdMs > 300) pxPerMs = moved / (holdMs - 250);
    }
  }
  assert.fail(`${engine.name}: the hand did not reach ${JSON.stringify(target)}`);
}

async function press(engine, key) {
  await engine.keyDown(key);
  await sleep(80);
  await engine.keyUp(key);
}

async function click(engine, rect, point, button = 'left') {
  const at = pagePoint(rect, point.x, point.y);
  await engine.click(at.x, at.y, button, 80);
  const rest = pagePoint(rect, kQuietSpot.x, kQuietSpot.y);
  await engine.move(rest.x, rest.y);
}

const aboutShows = (s) => agreement(s, panelRect, onAboutPanel) > 0.95;
const tableShows = (s) => agreement(s, panelRect, onPicture) > 0.95;
const diceShow = (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0);
const column = kPlayerColumn(1);
const chanceCell = { x: column.from, y: kChanceRow.y, width: column.to - column.from, height: kChanceRow.digitsPx };

// The dice rolled, then the Chance box: it records their sum.
async function scoreChance(engine, rect, clickChance, moveAway) {
  const screen = await screenWhen(engine, rect, diceShow, 'five dice in their slots');
  const dice = [1, 2, 3, 4, 5].map((die) => faceIn(screen, die));
  const untouched = agreement(screen, chanceCell, onPicture);
  await clickChance();
  let scored = await screenWhen(
    engine, rect,
    (s) => agreement(s, chanceCell, onPicture) < untouched - 0.05 && agreement(s, slot(1), onPicture) > 0.95,
    'the Chance box filled and the dice gone',
  );
  // The hand that clicked the box covers its digits until it moves away.
  if (moveAway) scored = await moveAway();
  assert.equal(readNumber(scored, column, kChanceRow.y), dice.reduce((a, b) => a + b), `${engine.name}: dice ${dice}`);
}

// Now and then (about 1 run in 10 on a loaded machine) WebKitGTK's driver
// sees no new picture for seconds where the other engines see it at once:
// there a turn that fails is played once more from the start, and only a
// second failure fails.
async function onceMoreInWebKit(name, play) {
  try {
    await play();
  } catch (error) {
    if (name !== 'webkit') throw error;
    console.log(`# ${name}: ${error.message}; the turn is played once more`);
    await play();
  }
}

for (const name of kEngines) {
  test(`${name}: a turn by the mouse, then the exit panel ends the game with no error`, () => onceMoreInWebKit(name, async () => {
    const engine = await launchEngine(name);
    try {
      await engine.goto(web.server.url);
      const rect = await engine.canvasRect();
      await screenWhen(engine, rect, aboutShows, 'the About panel');
      await click(engine, rect, kQuietSpot);
      await screenWhen(engine, rect, tableShows, 'the table');
      await click(engine, rect, { x: kCup.x + 21, y: kCup.y + 15 });
      await scoreChance(engine, rect, () => click(engine, rect, { x: column.from + 16, y: kChanceRow.y + 3 }));
      await click(engine, rect, kExitButton);
      await screenWhen(engine, rect, (s) => agreement(s, panelRect, onAboutPanel) > 0.8, 'the exit panel');
      // WebKitGTK's driver has no right button of its own: Escape is the right button.
      if (name === 'webkit') await press(engine, 'Escape');
      else await click(engine, rect, { x: 160, y: 100 }, 'right');
      for (let tries = 0; tries < 100 && (await engine.evaluate(() => window.vortaneExitCode)) === undefined; ++tries) await sleep(100);
      assert.equal(await engine.evaluate(() => window.vortaneExitCode), 0);
      // Past the speaker's check, 2 s after a click starts an audio
      // context, for one that never ran: the exit's own click starts one.
      await sleep(2500);
      assert.deepEqual(await engine.evaluate(() => window.uncaughtErrors), []);
    } finally {
      await engine.close();
    }
  }));

  test(`${name}: a turn by the keyboard alone`, () => onceMoreInWebKit(name, async () => {
    const engine = await launchEngine(name);
    try {
      await engine.goto(web.server.url);
      const rect = await engine.canvasRect();
      await screenWhen(engine, rect, aboutShows, 'the About panel');
      await press(engine, 'Space');
      await screenWhen(engine, rect, tableShows, 'the table');
      await steer(engine, rect, { x: kCup.x + 18, y: kCup.y + 14 }, 6);
      await press(engine, 'Space');
      await scoreChance(
        engine, rect,
        async () => {
          await steer(engine, rect, { x: column.from + 14, y: kChanceRow.y + 3 }, 2);
          await press(engine, 'Space');
        },
        async () => {
          await steer(engine, rect, { x: column.from + 14, y: kChanceRow.y + 13 }, 2);
          return engine.screen(rect);
        },
      );
    } finally {
      await engine.close();
    }
  }));

  test(`${name}: the page lays out, a focused control gives the keys back on Escape, a cut download is told`, () => onceMoreInWebKit(name, async () => {
    const engine = await launchEngine(name);
    try {
      await engine.goto(web.server.url);
      const rect = await engine.canvasRect();
      await screenWhen(engine, rect, aboutShows, 'the About panel');
      // Nothing covers the picture or another; no item of the caption is
      // broken over two lines.
      const layout = await engine.evaluate(() => {
        const boxes = ['canvas', 'fullscreen', 'mute', 'keys', 'about'].map((id) => document.getElementById(id).getBoundingClientRect());
        const covered = boxes.some((a, i) => boxes.some((b, j) => i < j && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom));
        const split = [...document.querySelectorAll('#keys > span:not(.and), #about > span:not(.and)')]
          .filter((item) => new Set([...item.getClientRects()].map((box) => Math.round(box.top))).size > 1).length;
        return { covered, split };
      });
      assert.deepEqual(layout, { covered: false, split: 0 }, name);
      await click(engine, rect, kQuietSpot);
      await screenWhen(engine, rect, tableShows, 'the table');
      for (let tabs = 0; tabs < 6 && (await engine.evaluate(() => document.activeElement?.id)) !== 'mute'; ++tabs)
        await press(engine, 'Tab');
      assert.equal(await engine.evaluate(() => document.activeElement?.id), 'mute');
      assert.match(await engine.evaluate(() => document.getElementById('keys').textContent), /Esc back to game/);
      await press(engine, 'Escape');
      await press(engine, 'KeyR');
      await screenWhen(engine, rect, diceShow, 'five dice rolled by R');
    } finally {
      await engine.close();
    }
    const faulty = await startFaultyServer(web.folder, { url: web.files['VORTANE2.VGA'].url, fault: 'cut' });
    const cut = await launchEngine(name);
    try {
      await cut.goto(faulty.url);
      for (let tries = 0; tries < 100 && !(await cut.evaluate(() => window.vortaneFailed)); ++tries) await sleep(100);
      assert.match(await cut.evaluate(() => window.vortaneFailed ?? ''), /VORTANE2\.\w+\.VGA did not arrive/);
      assert.equal(await cut.evaluate(() => document.getElementById('reload') !== null), true);
    } finally {
      await cut.close();
      faulty.stop();
    }
  }));
}
