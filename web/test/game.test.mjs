// The game in the browser, played as a person would and checked from
// screenshots against the two data files it was served with: the About
// panel at start, five dice out of the cup, a box that records its digits,
// and the exit panel that a right click confirms. Needs `web/build.sh`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import {
  startServer, launchBrowser, openPage, clickGame, moveTo, screenshot, litPagePixels, loudestSampleDuring,
} from './harness.mjs';

const folder = process.env.VORTANE_WEB_OUT ?? fileURLToPath(new URL('../out/', import.meta.url));
const shots = process.env.VORTANE_SHOTS;
const shot = (name) => (shots ? `${shots}/game-${name}.png` : undefined);

// ---- What the screen should show, from the data files --------------------
// The picture file: a colour table of 6-bit components, then the picture.
// The shape file: the hand, the About and players panels, the cup, the six
// die faces and the digits, end to end.
const kPanel = { x: 64, y: 60, width: 193, height: 65 };
const kDie = { width: 17, height: 14 };
const kCup = { x: 256, y: 0 };
const kExitButton = { x: 277, y: 158 };
const kQuietSpot = { x: 200, y: 5 }; // no region of the table, the sheet or the titles
const kChanceRow = { y: 173, digitsPx: 8 }; // the digits' row of the Chance box
const kPlayerColumn = (player) => ({ from: 32 * player + 72, to: 32 * player + 104 });

let art;
function loadArt() {
  const picture = readFileSync(`${folder}/VORTANE2.VGA`);
  const shapes = readFileSync(`${folder}/VORTANE2.SHP`);
  const palette = picture.subarray(0, 768);
  const about = 16 * 16;
  const players = about + kPanel.width * kPanel.height;
  const cup = players + kPanel.width * kPanel.height;
  const firstDie = cup + 43 * 36;
  return {
    colour: (index) => [0, 1, 2].map((c) => Math.round((palette[index * 3 + c] * 255) / 63)),
    picture: (x, y) => picture[768 + y * 320 + x],
    hand: (x, y) => shapes[y * 16 + x],
    about: (x, y) => shapes[about + y * kPanel.width + x],
    die: (value, x, y) => shapes[firstDie + (value - 1) * kDie.width * kDie.height + y * kDie.width + x],
    // Digit d's 8 x 8 cell: non-zero where the digit's colour goes.
    digit: (d, x, y) => shapes[firstDie + 6 * kDie.width * kDie.height + d * 64 + y * 8 + x],
  };
}

// Colours within a few steps: the scaling may round a little.
const near = (a, b) => a.every((component, i) => Math.abs(component - b[i]) <= 12);

// The share of the game pixels of a rectangle whose colour is that of the
// palette index expected(x, y); pixels where it returns null are left out.
function agreement(screen, rect, expected) {
  let counted = 0, agreeing = 0;
  for (let y = rect.y; y < rect.y + rect.height; ++y)
    for (let x = rect.x; x < rect.x + rect.width; ++x) {
      const index = expected(x, y);
      if (index === null) continue;
      ++counted;
      if (near(screen.pixel(x, y), art.colour(index))) ++agreeing;
    }
  return counted ? agreeing / counted : 0;
}

const slot = (die) => ({ x: 32 * die, y: 14, width: kDie.width, height: kDie.height });
const panelRect = { ...kPanel };
const onPicture = (x, y) => art.picture(x, y);
const onAboutPanel = (x, y) => {
  const index = art.about(x - kPanel.x, y - kPanel.y);
  return index === 0 ? art.picture(x, y) : index;
};

// The number in the three opaque digit cells of a sheet row: the cells are
// looked for across the player's column. A digit cell is colour 0 where its
// glyph has no pixel; a leading blank cell is colour 0 throughout.
function readNumber(screen, column, y) {
  const cellAt = (x) => {
    const ink = (dx, dy) => !near(screen.pixel(x + dx, y + dy), art.colour(0));
    for (let d = -1; d <= 9; ++d) {
      let same = 0;
      for (let dy = 0; dy < 8; ++dy)
        for (let dx = 0; dx < 8; ++dx) if (ink(dx, dy) === (d >= 0 && art.digit(d, dx, dy) !== 0)) ++same;
      if (same >= 62) return d;
    }
    return null;
  };
  for (let x = column.from; x + 24 <= column.to; ++x) {
    const cells = [cellAt(x), cellAt(x + 8), cellAt(x + 16)];
    if (cells.includes(null) || cells[2] === -1) continue;
    return cells.reduce((number, d) => number * 10 + Math.max(d, 0), 0);
  }
  return null;
}

// Takes screenshots until the given check holds, or gives up.
async function screenWhen(check, what, timeoutMs = 15_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const screen = await screenshot(session.page);
    if (check(screen)) return screen;
    if (Date.now() > deadline) {
      await screenshot(session.page, shot(`failed-${what.replace(/\W+/g, '-')}`));
      assert.fail(`the screen never showed ${what}; output:\n${session.lines.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// A click held as a hand holds it, long enough for any polling of the
// button; then the hand moves to where its cursor covers nothing checked.
async function click(point, button = 'left') {
  await clickGame(session.page, point.x, point.y, button, 80);
  await moveTo(session.page, kQuietSpot.x, kQuietSpot.y);
}

let server, browser, session, dice;

before(async () => {
  assert.ok(existsSync(`${folder}/index.html`), `no game build in ${folder}: run web/build.sh`);
  art = loadArt();
  server = await startServer(folder);
  browser = await launchBrowser();
  session = await openPage(browser, server.url);
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('the About panel appears over the table at the start', async () => {
  const screen = await screenWhen((s) => agreement(s, panelRect, onAboutPanel) > 0.95, 'the About panel');
  await screenshot(session.page, shot('about'));
  // The table around it is the picture (the hand cursor may cover a little).
  assert.ok(agreement(screen, { x: 0, y: 130, width: 320, height: 70 }, onPicture) > 0.95);
});

test('a click closes the About panel and starts the sound', async () => {
  await click(kQuietSpot);
  await screenWhen((s) => agreement(s, panelRect, onPicture) > 0.95, 'the table without the panel');
  const audio = await session.page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? 'none');
  assert.equal(audio, 'running');
});

test('the hand cursor follows the mouse over the table', async () => {
  const to = { x: 120, y: 0 };
  const hand = { ...to, width: 16, height: 16 };
  const onHand = (x, y) => art.hand(x - to.x, y - to.y) || art.picture(x, y);
  await moveTo(session.page, to.x, to.y);
  const screen = await screenWhen((s) => agreement(s, hand, onHand) > 0.95, 'the hand at its new place');
  await screenshot(session.page, shot('hand'));
  // Where it was, the table is whole again.
  assert.ok(agreement(screen, { ...kQuietSpot, width: 16, height: 16 }, onPicture) > 0.95);
  await moveTo(session.page, kQuietSpot.x, kQuietSpot.y);
});

test('a click on the cup rolls five dice out to their slots', async () => {
  await click({ x: kCup.x + 21, y: kCup.y + 15 });
  // The rattle of the shake: 50 to 150 Hz steps for the first 640 ms.
  const peak = await loudestSampleDuring(session.page, 500);
  assert.ok(peak > 0.01, `loudest sample while the cup shakes: ${peak}`);
  // The face that agrees best, if it agrees well: faces that differ by a
  // pip or two agree in most of their pixels.
  const faceIn = (screen, die) => {
    let best = 0, bestAgreement = 0.95;
    for (let value = 1; value <= 6; ++value) {
      const share = agreement(screen, slot(die), (x, y) => art.die(value, x - 32 * die, y - 14));
      if (share > bestAgreement) [best, bestAgreement] = [value, share];
    }
    return best;
  };
  const screen = await screenWhen(
    (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0),
    'a die face in every slot',
  );
  await screenshot(session.page, shot('dice'));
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
  const screen = await screenWhen(
    (s) => agreement(s, cell, onPicture) < untouched - 0.05 && agreement(s, slot(1), onPicture) > 0.95,
    `the chance box filled with ${dice.reduce((a, b) => a + b)} and the dice gone`,
  );
  await screenshot(session.page, shot('scored'));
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
  await screenWhen((s) => agreement(s, panelRect, onAboutPanel) > 0.8, 'the exit panel');
  await screenshot(session.page, shot('exit-panel'));
  await click({ x: 160, y: 100 }, 'right');
  await session.page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await session.page.evaluate(() => window.vortaneExitCode), 0);
  const screen = await screenshot(session.page, shot('closed'));
  const lit = litPagePixels(screen.image);
  assert.ok(lit > 200 && lit < 20_000, `${lit} lit pixels: only the closing line should show`);
});
