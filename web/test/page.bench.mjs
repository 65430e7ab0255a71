// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A benchmark of the page, reported without a verdict: the bytes a first
// and a second visit transfer, the time from the start of loading to the
// first picture of the game, and the CPU the browser spends while the game
// sits idle at its table, with where it goes (the browser's processes, and
// the page's timers, presents and texture uploads a second).
// Run: web/test/run.sh bench. Needs `web/build.sh`.
import { test } from 'node:test';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setUp, openPage, clickGame, moveTo, pagePoint, sleep } from './harness.mjs';
import { launchEngine } from './engines.mjs';

const kIdleMs = 10_000;

// In the page: the time of the first frame whose canvas is not all black,
// and counts of timers, draws and texture uploads.
function watchPage() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  window.pageCounts = { timers: 0, draws: 0, uploads: 0, firstPictureMs: null };
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    const webgl = type.includes('webgl');
    const context = getContext.call(this, type, webgl ? { ...attributes, preserveDrawingBuffer: true } : attributes);
    if (webgl && context && !context.vortaneCounted) {
      context.vortaneCounted = true;
      for (const [name, counter] of [['drawArrays', 'draws'], ['drawElements', 'draws'], ['texSubImage2D', 'uploads'], ['texImage2D', 'uploads']]) {
        const original = context[name];
        context[name] = function (...args) {
          ++window.pageCounts[counter];
          return original.apply(this, args);
        };
      }
    }
    return context;
  };
  const setTimeoutOriginal = window.setTimeout;
  window.setTimeout = function (...args) {
    ++window.pageCounts.timers;
    return setTimeoutOriginal.apply(this, args);
  };
  const probe = document.createElement('canvas');
  probe.width = probe.height = 8;
  const probeContext = getContext.call(probe, '2d', { willReadFrequently: true });
  const frame = () => {
    const canvas = document.getElementById('canvas');
    if (canvas && canvas.width > 0 && canvas.style.display !== 'none') {
      probeContext.drawImage(canvas, 0, 0, 8, 8);
      if (probeContext.getImageData(0, 0, 8, 8).data.some((value, i) => i % 4 !== 3 && value > 0)) {
        window.pageCounts.firstPictureMs = performance.now();
        return;
      }
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// Bytes over the wire (headers and bodies, as received) until the page is idle.
async function visit(session, url) {
  const devTools = await session.context.newCDPSession(session.page);
  await devTools.send('Network.enable');
  let bytes = 0, requests = 0, fromWorker = 0;
  devTools.on('Network.loadingFinished', (event) => {
    bytes += event.encodedDataLength;
    ++requests;
  });
  devTools.on('Network.responseReceived', (event) => event.response.fromServiceWorker && ++fromWorker);
  if (url) await session.page.goto(url);
  else await session.page.reload();
  await session.page.waitForFunction(() => window.pageCounts.firstPictureMs !== null, null, { timeout: 15_000 });
  await session.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15_000 });
  await sleep(1500);
  await devTools.detach();
  const firstPictureMs = await session.page.evaluate(() => window.pageCounts.firstPictureMs);
  return { bytes, requests, fromWorker, firstPictureMs };
}

// CPU seconds of every process started under this one (the browser's), by type.
function cpuByType() {
  const tick = 100; // USER_HZ
  const parents = new Map(), stats = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(pid, fields[1]);
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const args = cmdline.split('\0').filter(Boolean);
      const type = /--type=([\w-]+)/.exec(cmdline)?.[1]
        ?? (args.includes('-contentproc') ? `firefox ${args.at(-1)}` : null)
        ?? (cmdline.includes('chrom') ? 'browser' : cmdline.includes('firefox') ? 'firefox' : 'other');
      stats.set(pid, { type, seconds: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {}
  }
  const ours = (pid) => {
    for (let at = pid, hops = 0; at && at !== '0' && hops < 20; at = parents.get(at), ++hops)
      if (at === String(process.pid)) return true;
    return false;
  };
  const byType = {};
  for (const [pid, { type, seconds }] of stats)
    if (pid !== String(process.pid) && ours(pid) && type !== 'other') byType[type] = (byType[type] ?? 0) + seconds;
  return byType;
}

const web = setUp();

test('bytes of a first and a second visit, and the time to the first picture', async () => {
  const session = await openPage(web.browser, null, { bare: true });
  await session.page.addInitScript(watchPage);
  const first = await visit(session, web.server.url);
  const second = await visit(session);
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  console.log(`first visit: ${kib(first.bytes)} in ${first.requests} requests; first picture at ${first.firstPictureMs.toFixed(0)} ms`);
  console.log(
    `second visit: ${kib(second.bytes)} in ${second.requests} requests (${second.fromWorker} answered by the service worker); ` +
      `first picture at ${second.firstPictureMs.toFixed(0)} ms`,
  );
  await session.context.close();
});

// CPU of the browser's processes and the page's counts over kIdleMs.
async function idleFigures(page, what) {
  const countsBefore = await page.evaluate(() => ({ ...window.pageCounts }));
  if (countsBefore.timers === undefined) return idleCpu(what);
  const before = cpuByType();
  const started = Date.now();
  await sleep(kIdleMs);
  const after = cpuByType();
  const elapsedS = (Date.now() - started) / 1000;
  const countsAfter = await page.evaluate(() => ({ ...window.pageCounts }));
  const shares = Object.keys(after)
    .map((type) => [type, (100 * ((after[type] ?? 0) - (before[type] ?? 0))) / elapsedS])
    .filter(([, share]) => share >= 0.05)
    .sort((a, b) => b[1] - a[1]);
  const total = shares.reduce((sum, [, share]) => sum + share, 0);
  const rate = (name) => ((countsAfter[name] - countsBefore[name]) / elapsedS).toFixed(1);
  console.log(
    `idle CPU, ${what}: ${total.toFixed(1)} % of a core over ${elapsedS.toFixed(1)} s ` +
      `(${shares.map(([t, s]) => `${t} ${s.toFixed(1)} %`).join(', ')}); ` +
      `${rate('timers')} timers, ${rate('draws')} draws, ${rate('uploads')} texture uploads a second`,
  );
}

test('CPU while the game waits: at the About panel and at its table, with the sound started and not, against an empty page', async () => {
  const empty = await openPage(web.browser, null, { bare: true });
  await empty.page.goto('data:text/html,<!doctype html><title>empty</title><body style="background:#000">');
  await sleep(1000);
  await idleFigures(empty.page, 'an empty page (the baseline)');
  await empty.context.close();
  const session = await openPage(web.browser, null, { bare: true });
  await session.page.addInitScript(watchPage);
  await session.page.goto(web.server.url);
  await session.page.waitForFunction(() => window.pageCounts.firstPictureMs !== null, null, { timeout: 15_000 });
  await sleep(1000);
  await idleFigures(session.page, 'About panel, sound not started');
  // Past the About panel, the hand resting on the table.
  await clickGame(session.page, 180, 5, 'left', 80);
  await sleep(2000);
  await idleFigures(session.page, 'table, sound started');
  await session.page.locator('#mute').click();
  await moveTo(session.page, 180, 5);
  await sleep(1000);
  await idleFigures(session.page, 'table, sound started, muted');
  // The About panel again, from its button, with the sound started.
  await clickGame(session.page, 277, 68, 'left', 80);
  await sleep(2000);
  await idleFigures(session.page, 'About panel, sound started, muted');
  await session.context.close();
});

// CPU of the browser's processes over kIdleMs, with nothing counted in the page.
async function idleCpu(what) {
  const before = cpuByType();
  const started = Date.now();
  await sleep(kIdleMs);
  const after = cpuByType();
  const elapsedS = (Date.now() - started) / 1000;
  const shares = Object.keys(after)
    .map((type) => [type, (100 * ((after[type] ?? 0) - (before[type] ?? 0))) / elapsedS])
    .filter(([, share]) => share >= 0.05)
    .sort((a, b) => b[1] - a[1]);
  const total = shares.reduce((sum, [, share]) => sum + share, 0);
  console.log(`idle CPU, ${what}: ${total.toFixed(1)} % of a core over ${elapsedS.toFixed(1)} s ` +
    `(${shares.map(([t, s]) => `${t} ${s.toFixed(1)} %`).join(', ')})`);
}

// A sound device of its own for Firefox: a PulseAudio server with a null
// sink, on a socket in a temporary folder (null when there is none).
async function startSoundDevice() {
  const folder = mkdtempSync(join(tmpdir(), 'vortane-pulse-'));
  const socket = join(folder, 'native');
  const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit',
    '-L', 'module-null-sink sink_name=bench', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder }, stdio: 'ignore' });
  const ready = await new Promise((resolve) => {
    server.on('error', () => resolve(false));
    const look = (tries) => (existsSync(socket) ? resolve(true) : tries > 50 ? resolve(false) : setTimeout(() => look(tries + 1), 100));
    look(0);
  });
  const stop = () => {
    server.kill();
    rmSync(folder, { recursive: true, force: true });
  };
  if (!ready) {
    stop();
    return null;
  }
  return { env: { PULSE_SERVER: `unix:${socket}` }, stop };
}

// Firefox ESR at the About panel, at the table and after a roll, with and
// without a sound device (without one, its audio context never runs),
// against an empty page in the same browser.
for (const device of [false, true]) {
  test(`Firefox ESR: CPU while the game waits, ${device ? 'with' : 'without'} a sound device, against an empty page`, async () => {
    const sound = device ? await startSoundDevice() : null;
    if (device && !sound) {
      console.log('no PulseAudio here: Firefox with a sound device not measured');
      return;
    }
    const engine = await launchEngine('firefox', { env: sound ? sound.env : {} });
    const what = (state) => `Firefox ESR, ${state}, ${device ? 'a' : 'no'} sound device`;
    try {
      // Firefox works for a while after its start: the empty page comes
      // after the game too.
      await engine.goto('data:text/html,<!doctype html><title>empty</title><body style="background:#000">');
      await sleep(5000);
      await idleCpu(what('an empty page (the baseline)'));
      await engine.goto(web.server.url);
      await sleep(3000);
      await idleCpu(what('About panel, sound not started'));
      const rect = await engine.canvasRect();
      const at = (x, y) => pagePoint(rect, x, y);
      const click = async (x, y) => {
        const point = at(x, y);
        await engine.click(point.x, point.y, 'left', 80);
        const rest = at(200, 5);
        await engine.move(rest.x, rest.y);
      };
      await click(200, 5);
      await sleep(2000);
      await idleCpu(what('table'));
      await click(277, 18); // the cup: a roll
      await sleep(5000);
      await idleCpu(what('table after a roll'));
      await engine.goto('data:text/html,<!doctype html><title>empty</title><body style="background:#000">');
      await sleep(3000);
      await idleCpu(what('an empty page again'));
    } finally {
      await engine.close();
      sound?.stop();
    }
  });
}
