// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speaker in the browser: what reaches the page's speakers during a
// roll of five dice, recorded sample by sample in the audio thread. Each
// tone of the game lasts exactly as long as the game held it, to the
// sample at 48 000 samples a second, as on the desktop: the shake's 16
// steps of 30 ms of sound after 10 ms of silence, and the five dice's
// 30 ms knocks. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { setUp, openPage, clickGame, moveTo, soundRuns, screenWhen, sleep } from './harness.mjs';
import { agreement, faceIn, panelRect, onPicture, onAboutPanel, kCup } from './art.mjs';

const web = setUp();

// The filter lets a stopped tone's last edge out over 4 samples.
const kTailSamples = 4;
// The game's pace, as the build wrote it from game/timing.h into the
// native build that drew the data files (web/build.sh).
const nativeBuild =
  process.env.VORTANE_NATIVE_BUILD ??
  `${process.env.VORTANE_WEB_CACHE ?? fileURLToPath(new URL('../../build-web', import.meta.url))}/native`;
const timing = JSON.parse(readFileSync(`${nativeBuild}/timing.json`, 'utf8'));
// 30 ms of sound, in a knock and in each shake frame after its silent step.
const kStepSamples = timing.knock_ms * 48;
assert.equal(timing.shake_frame_ms - timing.shake_tone_step_ms, timing.knock_ms);

// One roll in a fresh page: the stretches of sound it made, and what is
// wrong with them ('' when nothing is).
async function rollAndListen() {
  const session = await openPage(web.browser, null, { record: true });
  const { page } = session;
  // No deprecated ScriptProcessorNode is made: the worklet plays.
  await page.addInitScript(() => {
    window.scriptProcessors = 0;
    const create = BaseAudioContext.prototype.createScriptProcessor;
    BaseAudioContext.prototype.createScriptProcessor = function (...args) {
      ++window.scriptProcessors;
      return create.apply(this, args);
    };
  });
  await page.goto(web.server.url);
  await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.95, 'the About panel');
  await clickGame(page, 200, 5, 'left', 80);
  await screenWhen(session, (s) => agreement(s, panelRect, onPicture) > 0.95, 'the table');
  await page.waitForFunction(() => Module.vortaneSpeaker?.node, null, { timeout: 5_000 });
  await page.evaluate(() => (window.soundHeard = []));
  await clickGame(page, kCup.x + 21, kCup.y + 15, 'left', 80);
  await moveTo(page, 200, 5);
  // The roll takes some 3 s; no screenshot is taken meanwhile, as a
  // visitor's browser has none to take.
  await sleep(4_000);
  await screenWhen(session, (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0), 'five dice in their slots');
  const runs = await soundRuns(page);
  const scriptProcessors = await page.evaluate(() => window.scriptProcessors);
  await session.context.close();
  assert.equal(scriptProcessors, 0, 'a ScriptProcessorNode was made');
  const lengths = runs.map((run) => run.length - kTailSamples);
  if (runs.length < 16 + 5) return `${runs.length} stretches of sound: ${lengths}`;
  if (lengths.some((length) => length !== kStepSamples)) return `lengths ${lengths}`;
  // The shake's steps follow each other at 40 ms, exactly: the stream
  // keeps the game's timeline, not the page's timers.
  const gaps = runs.slice(1).map((run, i) => run.start - runs[i].start);
  const shakeGaps = gaps.filter((gap) => gap === timing.shake_frame_ms * 48).length;
  if (shakeGaps < 14) return `${shakeGaps} steps 40 ms apart: ${gaps}`;
  return '';
}

// A loaded machine may hold the page's timers back longer than the sound
// is queued ahead, and the speaker runs dry: a try that did is followed by
// another (as the desktop's test does); a fault of the platform fails every
// try.
test('every tone of a roll reaches the speakers whole, to the sample', async () => {
  const faults = [];
  for (let attempt = 1; attempt <= 3; ++attempt) {
    const fault = await rollAndListen();
    if (!fault) return;
    faults.push(`try ${attempt}: ${fault}`);
  }
  assert.fail(faults.join('\n'));
});
