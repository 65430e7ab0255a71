// What the browser tests share: a server for a build folder on 127.0.0.1,
// Debian's chromium driven by playwright-core, and the game screen read
// back from screenshots in the game's own 320 x 200 pixel coordinates.
import { spawn, execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { decodePng } from '../png.mjs';

export const kScreenWidthPx = 320;
export const kScreenHeightPx = 200;

// python3's http.server on a free port, as web/serve.sh serves for play.
export async function startServer(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = /port (\d+)/.exec(seen);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
    setTimeout(() => reject(new Error('http.server did not start')), 10_000);
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// Debian's chromium from PATH: playwright's own browser download is not
// to be had here.
export async function launchBrowser() {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // Chromium will not start its sandbox as root; users are not root.
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath, args });
}

// Listens to what the page sends to its speakers: every audio node that
// connects to an output also feeds an analyser, and window.audioPeak keeps
// the loudest sample heard since it was last set to 0.
function tapAudio() {
  window.audioPeak = 0;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      const samples = new Float32Array(analyser.fftSize);
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const sample of samples) window.audioPeak = Math.max(window.audioPeak, Math.abs(sample));
      }, 20);
    }
    return connect.call(this, target, ...rest);
  };
}

// A page of the build at a 1280 x 800 window, with the program's output
// collected line by line and its sound listened to.
export async function openPage(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
  await page.addInitScript(tapAudio);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  await page.goto(url);
  return { page, lines };
}

// Waits until a line of the program's output matches, and returns it.
export async function waitForLine(session, pattern, timeoutMs = 10_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const line = session.lines.find((text) => pattern.test(text));
    if (line !== undefined) return line;
    if (Date.now() > deadline)
      throw new Error(`no output matching ${pattern}; got:\n${session.lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Where the canvas is on the page, in CSS pixels.
export async function canvasRect(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

// The page position of the centre of a game pixel.
export function pagePoint(rect, x, y) {
  return {
    x: rect.left + ((x + 0.5) * rect.width) / kScreenWidthPx,
    y: rect.top + ((y + 0.5) * rect.height) / kScreenHeightPx,
  };
}

// A click on a game pixel; delayMs holds the button down that long.
export async function clickGame(page, x, y, button = 'left', delayMs = 0) {
  const point = pagePoint(await canvasRect(page), x, y);
  await page.mouse.click(point.x, point.y, { button, delay: delayMs });
}

export async function moveTo(page, x, y) {
  const point = pagePoint(await canvasRect(page), x, y);
  await page.mouse.move(point.x, point.y);
}

// A screenshot of the page, read at the centres of game pixels.
export async function screenshot(page, saveAs) {
  const rect = await canvasRect(page);
  const png = await page.screenshot(saveAs ? { path: saveAs } : {});
  const image = decodePng(png);
  return {
    image,
    rect,
    pixel(x, y) {
      const point = pagePoint(rect, x, y);
      return image.rgb(Math.floor(point.x), Math.floor(point.y));
    },
    // The game pixels of a rectangle whose colour is not black.
    litPixels(x, y, width, height) {
      let lit = 0;
      for (let row = y; row < y + height; ++row)
        for (let column = x; column < x + width; ++column) if (this.pixel(column, row).some((c) => c > 0)) ++lit;
      return lit;
    },
  };
}

// How many pixels of a whole screenshot are not pure black.
export function litPagePixels(image) {
  let lit = 0;
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) if (image.rgb(x, y).some((c) => c > 0)) ++lit;
  return lit;
}

// The loudest sample heard from the page over the next durationMs.
export async function loudestSampleDuring(page, durationMs) {
  await page.evaluate(() => (window.audioPeak = 0));
  await new Promise((resolve) => setTimeout(resolve, durationMs));
  return page.evaluate(() => window.audioPeak);
}
