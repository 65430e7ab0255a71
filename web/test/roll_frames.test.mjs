// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The roll of five dice as the browser shows it: every frame the page
// draws, the top of the table (the cup and the dice's path to their slots)
// is read back from the canvas, and the pictures that differ from the frame
// before are counted and timed. By design the roll shows 16 frames of the
// cup's shake (40 ms each: four 10 ms rattle steps) and 120 slide steps of
// 15 ms (32 + 28 + 24 + 20 + 16 for dice 1 to 5), with a 30 ms knock after
// each die: 2 560 ms from the first picture of the shake to the last step.
// At 60 frames a second a 15 ms step now and then falls in the same frame
// as the next one, so most of the steps, not all, reach the screen.
// Run alone: web/test/run.sh roll-frames. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { setUp, openPage, clickGame, moveTo, screenWhen, sleep } from './harness.mjs';
import { agreement, panelRect, onPicture, onAboutPanel, faceIn, kCup } from './art.mjs';

// The game's pace, as the build wrote it from game/timing.h into the
// native build that drew the data files (web/build.sh).
const nativeBuild =
  process.env.VORTANE_NATIVE_BUILD ??
  `${process.env.VORTANE_WEB_CACHE ?? fileURLToPath(new URL('../../build-web', import.meta.url))}/native`;
const timing = JSON.parse(readFileSync(`${nativeBuild}/timing.json`, 'utf8'));
const kShakeFrames = timing.shake_frames;
const kSlideSteps = timing.slide_steps;
// To the last slide step: the last knock shows nothing.
const kNominalMs = timing.roll_nominal_ms - timing.knock_ms;

// In the page: the canvas keeps its last picture between presents, and
// each frame the top 36 rows of the game's screen are compared with the
// previous frame's.
function sampleFrames() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    if (type === 'webgl' || type === 'webgl2' || type === 'experimental-webgl')
      attributes = { ...attributes, preserveDrawingBuffer: true };
    return getContext.call(this, type, attributes);
  };
  window.rollFrames = { changes: [], frames: 0, on: false };
  const copy = document.createElement('canvas');
  copy.width = 320;
  copy.height = 36;
  const copyContext = getContext.call(copy, '2d', { willReadFrequently: true });
  let previous = null;
  const frame = () => {
    const canvas = document.getElementById('canvas');
    if (window.rollFrames.on && canvas && canvas.width > 0) {
      // 36 of 200 rows, the full width, at one sample per game pixel.
      copyContext.drawImage(canvas, 0, 0, canvas.width, (canvas.height * 36) / 200, 0, 0, 320, 36);
      const pixels = copyContext.getImageData(0, 0, 320, 36).data;
      let hash = 0;
      for (let i = 0; i < pixels.length; i += 4) hash = (Math.imul(hash, 31) + pixels[i] + (pixels[i + 1] << 8) + (pixels[i + 2] << 16)) | 0;
      ++window.rollFrames.frames;
      if (previous !== null && hash !== previous) window.rollFrames.changes.push(performance.now());
      previous = hash;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

let session;
setUp({
  async then(web) {
    session = await openPage(web.browser);
    await session.page.addInitScript(sampleFrames);
    await session.page.goto(web.server.url);
  },
});

test('a roll of five dice shows the shake and most slide steps, at the design pace', async () => {
  const { page } = session;
  // The first click waits for the About panel itself: on the black screen
  // before it is drawn the program does not yet read the mouse.
  await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.95, 'the About panel');
  // The hand rests low on the sheet, out of the rows sampled.
  await clickGame(page, 200, 120, 'left', 80);
  await screenWhen(session, (s) => agreement(s, panelRect, onPicture) > 0.95, 'the table');
  await page.evaluate(() => (window.rollFrames.on = true));
  await clickGame(page, kCup.x + 21, kCup.y + 30, 'left', 80);
  await moveTo(page, 200, 120);
  await screenWhen(session, (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0), 'five dice in their slots');
  await sleep(500);
  const { changes, frames } = await page.evaluate(() => window.rollFrames);
  const tookMs = changes.length > 1 ? changes.at(-1) - changes[0] : 0;
  const pace = tookMs / kNominalMs;
  console.log(
    `roll: ${changes.length} pictures in ${frames} frames sampled; first to last picture ${tookMs.toFixed(0)} ms ` +
      `against ${kNominalMs} ms by design (${pace.toFixed(2)} x)`,
  );
  assert.ok(changes.length >= kShakeFrames + 0.75 * kSlideSteps, `${changes.length} pictures reached the canvas`);
  assert.ok(pace > 0.95 && pace < 1.1, `the roll took ${pace.toFixed(2)} x its designed time`);
});
