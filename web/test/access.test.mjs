// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page for every visitor: what is hidden stays hidden while it loads,
// plays and closes; the page may be zoomed; the keyboard reaches and
// operates the controls while the game runs, with the focus ringed, and
// the game gets its keys back from them; the caption lists the keys (or
// the touches); the controls are large enough for a finger and say what
// they are; axe-core finds nothing; the page says which release it is and
// links its licence, notices and source; the worker answers only the
// game's addresses. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import { createRequire } from 'node:module';
import { setUp, startServer, openPage, clickGame, screenWhen, canvasRect, sleep } from './harness.mjs';
import { art, agreement, faceIn, panelRect, onPicture, onAboutPanel, kExitButton } from './art.mjs';

const web = setUp();
const aboutShows = (session) => screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.95, 'the About panel');
const tableShows = (session) => screenWhen(session, (s) => agreement(s, panelRect, onPicture) > 0.95, 'the table');
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// Every element marked hidden that the page shows anyway (one that keeps
// its place unseen is not shown).
const shownHidden = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[hidden]')]
      .filter((element) => getComputedStyle(element).display !== 'none' && getComputedStyle(element).visibility !== 'hidden')
      .map((element) => element.id || element.tagName),
  );

test('nothing marked hidden shows while the page loads, plays or closes, and the page may be zoomed', async () => {
  const session = await openPage(web.browser);
  const { page } = session;
  // A slow wasm keeps the page at its loading line for a while.
  await page.route(/\.wasm$/, async (route) => {
    await sleep(1000);
    await route.continue();
  });
  await page.goto(web.server.url);
  await sleep(300);
  assert.equal(await page.locator('#controls').getAttribute('hidden'), '', 'the controls are not marked hidden while loading');
  assert.deepEqual(await shownHidden(page), [], 'while loading');
  await aboutShows(session);
  assert.deepEqual(await shownHidden(page), [], 'while playing');
  const viewport = await page.locator('meta[name="viewport"]').getAttribute('content');
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\D|$)/);
  // Touches on the picture are the game's: the canvas takes no browser gesture.
  assert.equal(await page.locator('#canvas').evaluate((canvas) => getComputedStyle(canvas).touchAction), 'none');
  await session.context.close();
});

test('while the game runs, Tab reaches the controls, the focus shows, and Enter and Space operate them', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await aboutShows(session);
  await clickGame(page, 60, 3, 'left', 80); // the game has had its click
  await tableShows(session);
  const reached = [];
  for (let press = 0; press < 3; ++press) {
    await page.keyboard.press('Tab');
    reached.push(await focused(page));
  }
  assert.ok(reached.includes('fullscreen') && reached.includes('mute'), `Tab went to ${reached}`);
  // The focused control is ringed.
  for (let press = 0; press < 10 && (await focused(page)) !== 'mute'; ++press) await page.keyboard.press('Tab');
  const outline = await page.locator('#mute').evaluate((button) => getComputedStyle(button).outlineStyle);
  assert.notEqual(outline, 'none');
  const pressed = () => page.locator('#mute').getAttribute('aria-pressed');
  assert.equal(await pressed(), 'false');
  await page.keyboard.press('Enter');
  assert.equal(await pressed(), 'true', 'Enter did not press the mute button');
  await page.keyboard.press('Space');
  assert.equal(await pressed(), 'false', 'Space did not press it again');
  // The game plays on meanwhile: the exit panel, answered by the mouse.
  await clickGame(page, kExitButton.x, kExitButton.y, 'left', 80);
  await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.8, 'the exit panel');
  await clickGame(page, 160, 100, 'right', 80);
  await page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  // The closing page: its one control has the focus, Enter plays again.
  assert.deepEqual(await shownHidden(page), [], 'on the closing page');
  assert.equal(await focused(page), 'play-again');
  await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
  await aboutShows(session);
  await session.context.close();
});

// The caption's items as it shows them, and how many lines each takes.
const captionItems = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#keys > span:not(.and)')].map((item) => ({
      text: item.textContent,
      lines: new Set([...item.getClientRects()].map((rect) => Math.round(rect.top))).size,
    })),
  );
const captionOf = async (page) => (await captionItems(page)).map((item) => item.text);

test('a player at the keyboard finds the keys beside the picture, and the hand at once', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await aboutShows(session);
  // The caption names every key the game takes on the page, and Tab, the
  // page's own (it moves between its controls), outside the picture.
  const caption = await captionOf(page);
  for (const item of ['1–5 dice', 'R roll', 'Return click', 'Space click', 'Esc right button', 'F1 help', 'arrows move',
    'PgDn PgUp boxes', 'H box help', 'A about', 'N new game', 'Q exit', 'D say dice',
    'S say sheet', 'T say totals', 'L say again', 'V speech', 'K all keys', 'Tab page buttons'])
    assert.ok(caption.includes(item), `"${item}" is not in the caption: ${caption}`);
  // Space closes the About panel; the mouse never moved, and the hand is
  // drawn where the driver's pointer is (the top left corner) at once, not
  // after a second's sleep of the poll that read it.
  await page.keyboard.down(' ');
  await sleep(80);
  await page.keyboard.up(' ');
  const released = Date.now();
  const hand = { x: 0, y: 0, width: 16, height: 16 };
  const onHand = (x, y) => art.hand(x, y) || null;
  await screenWhen(session, (s) => agreement(s, hand, onHand) > 0.9, 'the hand in the corner', 5_000);
  const shownMs = Date.now() - released;
  assert.ok(shownMs < 700, `the hand came ${shownMs} ms after the key`);
  await session.context.close();
});

test('a device with only a touch screen lists the touches, and the keys once a key is pressed', async () => {
  const session = await openPage(web.browser, web.server.url, {
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const { page } = session;
  await page.locator('#controls').waitFor();
  const touches = await captionOf(page);
  assert.deepEqual(touches.slice(0, 1), ['Touch:']);
  for (const item of ['tap click', 'hold right button', 'slide move']) assert.ok(touches.includes(item), `${touches}`);
  assert.ok(!touches.some((item) => /^(R|F1|Esc) /.test(item)), `keys on a touch screen: ${touches}`);
  await page.keyboard.press('Shift');
  assert.ok((await captionOf(page)).includes('R roll'), 'no keys after a key');
  await session.context.close();
});

// A control that has the focus keeps the keys: the caption says so, and
// Escape or a click on the picture gives them back to the game. The
// Escape that gives them back is not the game's right button: at the exit
// panel it would end the game.
test('a control with the focus keeps the keys until Escape or a click on the picture gives them back', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await aboutShows(session);
  await clickGame(page, 60, 3, 'left', 80);
  await tableShows(session);
  const focusMute = async () => {
    for (let press = 0; press < 10 && (await focused(page)) !== 'mute'; ++press) await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'mute');
  };
  const captionBefore = await page.locator('#keys').boundingBox();
  await focusMute();
  const caption = await captionOf(page);
  assert.ok(caption.includes('Esc back to game') && !caption.includes('R roll'), `with Mute focused: ${caption}`);
  assert.deepEqual(await page.locator('#keys').boundingBox(), captionBefore, 'the caption moved or changed its size');
  // Space is the button's, not the game's.
  await page.keyboard.press('Space');
  assert.equal(await page.locator('#mute').getAttribute('aria-pressed'), 'true');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'canvas');
  assert.ok((await captionOf(page)).includes('R roll'), 'the caption still says the keys are the page\'s');
  await page.keyboard.press('r');
  await screenWhen(session, (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0), 'five dice rolled by R');
  // A click on the picture gives the keys back too.
  await focusMute();
  await clickGame(page, 200, 5, 'left', 80);
  assert.equal(await focused(page), 'canvas');
  // At the exit panel: the Escape from Mute leaves the game running, the
  // next one leaves the game.
  await clickGame(page, kExitButton.x, kExitButton.y, 'left', 80);
  await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.8, 'the exit panel');
  await focusMute();
  await page.keyboard.press('Escape');
  await sleep(500);
  assert.equal(await page.evaluate(() => window.vortaneExitCode), undefined, 'the Escape from Mute reached the game');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  assert.equal(await page.evaluate(() => window.vortaneExitCode), 0);
  await session.context.close();
});

test('a control pressed with the mouse gives the keys back to the game at once', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await aboutShows(session);
  await clickGame(page, 60, 3, 'left', 80);
  await tableShows(session);
  await page.locator('#mute').click();
  assert.equal(await page.locator('#mute').getAttribute('aria-pressed'), 'true');
  assert.notEqual(await focused(page), 'mute');
  await page.keyboard.press('r');
  await screenWhen(session, (s) => [1, 2, 3, 4, 5].every((die) => faceIn(s, die) !== 0), 'five dice rolled by R');
  await session.context.close();
});

// axe-core, the accessibility checker, in the page, with the size of
// targets checked too (a rule it leaves out by default).
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function axeFindings(page) {
  await page.addScriptTag({ content: axeSource });
  const found = await page.evaluate(async () =>
    (await axe.run(document, { resultTypes: ['violations'], rules: { 'target-size': { enabled: true } } })).violations.map(
      (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
    ),
  );
  return found;
}

test('axe-core finds nothing while the page loads, plays, has a control focused, fails and closes', async () => {
  const findings = {};
  // (No worker: it would answer the failing wasm below from its cache.)
  const session = await openPage(web.browser, null, { serviceWorkers: 'block' });
  const { page } = session;
  await page.route(/\.wasm$/, async (route) => {
    await sleep(1500);
    await route.continue();
  });
  await page.goto(web.server.url);
  await sleep(300);
  findings.loading = await axeFindings(page);
  await aboutShows(session);
  findings.playing = await axeFindings(page);
  await clickGame(page, 60, 3, 'left', 80);
  await tableShows(session);
  await page.keyboard.press('Tab');
  findings['a control focused'] = await axeFindings(page);
  await clickGame(page, kExitButton.x, kExitButton.y, 'left', 80);
  await screenWhen(session, (s) => agreement(s, panelRect, onAboutPanel) > 0.8, 'the exit panel');
  await clickGame(page, 160, 100, 'right', 80);
  await page.waitForFunction(() => window.vortaneExitCode !== undefined, null, { timeout: 10_000 });
  findings.closing = await axeFindings(page);
  await page.unroute(/\.wasm$/);
  await page.route(/\.wasm$/, (route) => route.fulfill({ status: 404 }));
  await page.reload();
  await page.waitForFunction(() => window.vortaneFailed !== undefined, null, { timeout: 10_000 });
  findings.failed = await axeFindings(page);
  await session.context.close();
  const phone = await openPage(web.browser, web.server.url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await phone.page.locator('#controls').waitFor();
  const rect = await canvasRect(phone.page);
  await phone.page.touchscreen.tap(rect.left + rect.width / 2, rect.top + rect.height / 2);
  await phone.page.locator('#hint').waitFor();
  findings['on a phone, with the hint'] = await axeFindings(phone.page);
  await phone.context.close();
  assert.deepEqual(Object.fromEntries(Object.entries(findings).filter(([, found]) => found.length)), {});
});

test('the controls are at least 44 x 44 pixels and keep one name, their state told apart', async () => {
  const session = await openPage(web.browser, web.server.url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const { page } = session;
  await page.locator('#controls').waitFor();
  for (const id of ['fullscreen', 'mute']) {
    const box = await page.locator(`#${id}`).boundingBox();
    if (!box) continue; // a browser without full screen has no such control
    assert.ok(box.width >= 44 && box.height >= 44, `${id} is ${box.width} x ${box.height}`);
  }
  const mute = page.locator('#mute');
  const name = await mute.getAttribute('aria-label');
  await mute.tap();
  assert.equal(await mute.getAttribute('aria-label'), name, 'the name changed with the state');
  assert.equal(await mute.getAttribute('aria-pressed'), 'true');
  await mute.tap();
  assert.equal(await mute.getAttribute('aria-pressed'), 'false');
  await session.context.close();
});

test('a touch player is told beside the picture that a long press is the right button', async () => {
  const session = await openPage(web.browser, web.server.url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const { page } = session;
  await page.locator('#controls').waitFor();
  assert.equal(await page.locator('#hint').isVisible(), false, 'a hint before any touch');
  const rect = await canvasRect(page);
  await page.touchscreen.tap(rect.left + rect.width / 2, rect.top + rect.height / 2);
  const hint = page.locator('#hint');
  await hint.waitFor({ state: 'visible', timeout: 5_000 });
  assert.match(await hint.innerText(), /long press[\s\S]*right button/i);
  const box = await hint.boundingBox();
  const canvas = await page.locator('#canvas').boundingBox();
  assert.ok(box.y >= canvas.y + canvas.height || box.x + box.width <= canvas.x, 'the hint covers the picture');
  assert.ok(box.y + box.height <= 844, 'the hint is off the window');
  await session.context.close();
});

// A GET of the build's server: the answer, its body read.
const get = (path, headers = {}) =>
  new Promise((resolve, reject) => {
    request(new URL(path, web.server.url), { headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve(Object.assign(response, { body: Buffer.concat(parts) })));
    }).on('error', reject).end();
  });

test('files named by content have their cache policy on a 304 too, and q=0 refuses a coding', async () => {
  const wasm = `/${web.files['index.wasm'].url}`;
  const first = await get(wasm, { 'Accept-Encoding': 'br' });
  const again = await get(wasm, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
  assert.equal(again.statusCode, 304);
  assert.equal(again.headers['cache-control'], 'public, max-age=31536000, immutable');
  const page = await get('/', {});
  assert.equal((await get('/', { 'If-None-Match': page.headers.etag })).headers['cache-control'], 'no-cache');
  const kCodings = [
    { accept: 'br;q=0, gzip', sent: 'gzip' },
    { accept: 'br;q=0, gzip;q=0', sent: undefined },
    { accept: 'gzip;q=0.5, br;q=1.0', sent: 'br' },
    { accept: 'identity', sent: undefined },
  ];
  for (const { accept, sent } of kCodings)
    assert.equal((await get(wasm, { 'Accept-Encoding': accept })).headers['content-encoding'], sent, accept);
});

test('the service worker keeps the page it was loaded with, without asking for it again', async () => {
  const own = await startServer(web.folder, { log: true });
  const session = await openPage(web.browser, own.url);
  const { page } = session;
  await aboutShows(session);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10_000 });
  const cached = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).match('./')).text());
  assert.match(cached, /window\.vortaneBuild/);
  const pageRequests = own.requests().filter((line) => /"GET \/ HTTP/.test(line));
  assert.equal(pageRequests.length, 1, pageRequests.join('\n'));
  await session.context.close();
  own.stop();
});

// The release this build is of, from the project() line the build reads.
const release = /project\(vortane VERSION ([\d.]+)/.exec(readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8'))[1];

test('the page says which release it is, and links its licence, notices and source in its small print', async () => {
  const session = await openPage(web.browser, web.server.url);
  const { page } = session;
  await page.locator('#controls').waitFor();
  assert.match(await page.locator('#about').innerText(), new RegExp(`Vortane ${release.replaceAll('.', '\\.')}`));
  const links = await page.locator('#about a').evaluateAll((anchors) => anchors.map((a) => a.href));
  assert.deepEqual(links, ['COPYING.txt', 'NOTICES.txt', `vortane-${release}.tar.gz`].map((name) => new URL(name, web.server.url).href));
  // The texts are shown in the browser, not downloaded; the source is the
  // archive the build put beside the page.
  for (const name of ['COPYING.txt', 'NOTICES.txt']) {
    const answer = await get(`/${name}`);
    assert.equal(answer.statusCode, 200, name);
    assert.equal(answer.headers['content-type'], 'text/plain; charset=utf-8', name);
  }
  const source = await get(`/vortane-${release}.tar.gz`);
  assert.equal(source.statusCode, 200, 'the source archive');
  assert.equal(source.headers['content-type'], 'application/gzip');
  const licence = await session.context.newPage();
  const shown = await licence.goto(new URL('COPYING.txt', web.server.url).href);
  assert.equal(shown.headers()['content-type'], 'text/plain; charset=utf-8');
  assert.match(await licence.locator('body').innerText(), /GNU GENERAL PUBLIC LICENSE/);
  await session.context.close();
});

test('with the worker installed, an address that is not the game\'s is not found, online and offline', async () => {
  const own = await startServer(web.folder);
  const session = await openPage(web.browser, own.url);
  const { page } = session;
  await aboutShows(session);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10_000 });
  const visit = async (path) => {
    const answer = await page.goto(new URL(path, own.url).href);
    return { status: answer.status(), text: (await page.locator('body').innerText()).trim().slice(0, 40) };
  };
  const online = await visit('made-up-address');
  assert.equal(online.status, 404, 'online');
  own.stop();
  await session.context.setOffline(true);
  const offline = await visit('made-up-address');
  assert.equal(offline.status, 404, 'offline');
  assert.match(offline.text, /Not found/);
  // The licence is kept with the game.
  assert.match((await visit('COPYING.txt')).text, /GNU GENERAL PUBLIC LICENSE/);
  await session.context.close();
});
