// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game's screen should show, read from the two data files the
// build serves (found through the build's table of files), and how a
// screenshot is compared with it.
import { readFileSync } from 'node:fs';

// The build's table of files (name -> { url, bytes }), as its page has it.
export function buildFiles(folder) {
  const page = readFileSync(`${folder}/index.html`, 'utf8');
  return JSON.parse(/window\.vortaneBuild = (\{.*\});/.exec(page)[1]).files;
}

// A file of the build by the name the program knows it by.
export function readBuilt(folder, name) {
  return readFileSync(`${folder}/${buildFiles(folder)[name].url}`);
}

// The picture file: a colour table of 6-bit components, then the picture.
// The shape file: the hand, the About and players panels, the cup, the six
// die faces and the digits, end to end.
export const kPanel = { x: 64, y: 60, width: 193, height: 65 };
export const kDie = { width: 17, height: 14 };
export const kCup = { x: 256, y: 0 };
export const kExitButton = { x: 277, y: 158 };
export const kQuietSpot = { x: 200, y: 5 }; // no region of the table, the sheet or the titles
export const kChanceRow = { y: 173, digitsPx: 8 }; // the digits' row of the Chance box
export const kPlayerColumn = (player) => ({ from: 32 * player + 72, to: 32 * player + 104 });

export let art;
export function loadArt(folder) {
  const picture = readBuilt(folder, 'VORTANE2.VGA');
  const shapes = readBuilt(folder, 'VORTANE2.SHP');
  const palette = picture.subarray(0, 768);
  const about = 16 * 16;
  const players = about + kPanel.width * kPanel.height;
  const cup = players + kPanel.width * kPanel.height;
  const firstDie = cup + 43 * 36;
  // The 6-bit components widened to 8 bits: the platform repeats the top
  // bits; either rounding is a colour of the palette, a blend is not.
  const widened = new Set();
  for (let index = 0; index < 256; ++index) {
    const six = [0, 1, 2].map((c) => palette[index * 3 + c]);
    widened.add(six.map((v) => (v << 2) | (v >> 4)).join());
    widened.add(six.map((v) => Math.round((v * 255) / 63)).join());
  }
  art = {
    isPaletteColour: (rgb) => widened.has(rgb.join()),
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
export const near = (a, b) => a.every((component, i) => Math.abs(component - b[i]) <= 12);

// The share of the game pixels of a rectangle whose colour is that of the
// palette index expected(x, y); pixels where it returns null are left out.
export function agreement(screen, rect, expected) {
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

export const slot = (die) => ({ x: 32 * die, y: 14, width: kDie.width, height: kDie.height });
export const panelRect = { ...kPanel };
export const onPicture = (x, y) => art.picture(x, y);
export const onAboutPanel = (x, y) => {
  const index = art.about(x - kPanel.x, y - kPanel.y);
  return index === 0 ? art.picture(x, y) : index;
};

// The number in the three opaque digit cells of a sheet row: the cells are
// looked for across the player's column. A digit cell is colour 0 where its
// glyph has no pixel; a leading blank cell is colour 0 throughout.
export function readNumber(screen, column, y) {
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

// The face (1 to 6) that agrees best with a die's slot, if one agrees
// well: faces that differ by a pip or two agree in most of their pixels.
export function faceIn(screen, die) {
  let best = 0, bestAgreement = 0.95;
  for (let value = 1; value <= 6; ++value) {
    const share = agreement(screen, slot(die), (x, y) => art.die(value, x - 32 * die, y - 14));
    if (share > bestAgreement) [best, bestAgreement] = [value, share];
  }
  return best;
}
