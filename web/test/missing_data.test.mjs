// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game served without its two data files: the program says which file
// it cannot open, waits for a key as it does on any machine (or a click, or
// a tap on a touch screen), and ends with exit code 3. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { setUp, openPage, waitForLine, screenshot, sleep } from './harness.mjs';

const web = setUp({ only: (name) => !name.startsWith('VORTANE2.') });
let session;

test('a missing picture file is reported, and a key ends the program with code 3', async () => {
  session = await openPage(web.browser, web.server.url);
  await waitForLine(session, /^Can't open picture file for reading$/);
  // The message is on the screen too, in the console's text colour.
  const screen = await screenshot(session.page);
  assert.ok(screen.litPixels(0, 0, 320, 8) > 20, 'no text on the top line of the screen');
  assert.equal(await session.page.evaluate(() => window.vortaneExitCode), undefined, 'ended before the key');
  await session.page.keyboard.press('Space');
  await session.page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await session.page.evaluate(() => window.vortaneExitCode), 3);
  await sleep(300);
  assert.deepEqual(session.lines.filter((line) => /Uncaught|page error|ExitStatus/.test(line)), [], 'an error at the end');
});

test('a mouse click ends the wait as well, and the page says so beside the picture', async () => {
  const desk = await openPage(web.browser, web.server.url);
  await waitForLine(desk, /^Can't open picture file for reading$/);
  const hint = desk.page.locator('#hint');
  await hint.waitFor({ state: 'visible', timeout: 5_000 });
  assert.match(await hint.innerText(), /[Cc]lick/);
  assert.equal(await desk.page.evaluate(() => window.vortaneExitCode), undefined, 'ended before the click');
  const canvas = await desk.page.locator('#canvas').boundingBox();
  await desk.page.mouse.click(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2, { delay: 80 });
  await desk.page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await desk.page.evaluate(() => window.vortaneExitCode), 3);
  await desk.context.close();
});

test('on a touch screen, a tap is the key that ends the wait', async () => {
  const phone = await openPage(web.browser, web.server.url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await waitForLine(phone, /^Can't open picture file for reading$/);
  await sleep(300);
  assert.equal(await phone.page.evaluate(() => window.vortaneExitCode), undefined, 'ended before the tap');
  await phone.page.touchscreen.tap(195, 420);
  await phone.page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await phone.page.evaluate(() => window.vortaneExitCode), 3);
  await phone.context.close();
});
