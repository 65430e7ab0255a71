// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page in the other engines, as Debian ships them: Firefox ESR driven
// over WebDriver BiDi with puppeteer-core, and WebKitGTK (the engine of
// Safari) through its WebKitWebDriver with selenium-webdriver, in an Xvfb
// display of its own. Each gives the same small driver: a page at 1280 x
// 800, the mouse and the keys as a person uses them, screenshots read in
// the game's own 320 x 200 pixels, and a script run in the page.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';
import { Builder, Button, Key, Origin } from 'selenium-webdriver';
import { decodePng } from '../png.mjs';
import { pagePoint } from './harness.mjs';

export const kEngines = ['firefox', 'webkit'];
const kWidthPx = 1280;
const kHeightPx = 800;
const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// A screenshot read at the centres of game pixels, as harness.screenshot.
function screenOf(png, rect) {
  const image = decodePng(png);
  const scale = image.width / kWidthPx;
  return {
    image,
    rect,
    pixel(x, y) {
      const point = pagePoint(rect, x, y);
      return image.rgb(Math.floor(point.x * scale), Math.floor(point.y * scale));
    },
  };
}

// Counts what reaches the page's error handlers without being taken:
// uncaught errors and rejections (window.uncaughtErrors).
function watchErrors() {
  window.uncaughtErrors = [];
  window.addEventListener('error', (event) => {
    if (!event.defaultPrevented) window.uncaughtErrors.push(String(event.message));
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (!event.defaultPrevented) window.uncaughtErrors.push(String(event.reason));
  });
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// An Xvfb display of its own: the display number comes back on a pipe.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    let seen = '';
    xvfb.stdio[3].on('data', (chunk) => {
      seen += chunk;
      if (seen.includes('\n')) resolve(`:${seen.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    setTimeout(() => reject(new Error('Xvfb did not start')), 10_000);
  });
  return { display, stop: () => xvfb.kill() };
}

async function firefox(env) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, env: { ...process.env, ...env },
  });
  const page = await browser.newPage();
  await page.setViewport({ width: kWidthPx, height: kHeightPx });
  await page.evaluateOnNewDocument(watchErrors);
  const buttons = { left: 'left', right: 'right' };
  const keys = { Space: ' ', Escape: 'Escape', Tab: 'Tab', KeyR: 'r', ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight', ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown' };
  return {
    name: 'firefox',
    page, // puppeteer's own, for what the others have no word for
    goto: (url) => page.goto(url),
    screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    move: (x, y) => page.mouse.move(x, y),
    async click(x, y, button, holdMs) {
      await page.mouse.move(x, y);
      await page.mouse.down({ button: buttons[button] });
      await new Promise((resolve) => setTimeout(resolve, holdMs));
      await page.mouse.up({ button: buttons[button] });
    },
    keyDown: (key) => page.keyboard.down(keys[key]),
    keyUp: (key) => page.keyboard.up(keys[key]),
    close: () => browser.close(),
  };
}

async function webkit() {
  const display = await startDisplay();
  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display.display },
    stdio: 'ignore',
  });
  const stopAll = () => {
    driverProcess.kill();
    display.stop();
  };
  try {
    // The driver takes a moment to listen.
    let driver;
    for (let tries = 0; !driver; ++tries) {
      try {
        driver = await new Builder()
          .usingServer(`http://127.0.0.1:${port}`)
          .withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
          })
          .build();
      } catch (error) {
        if (tries > 50) throw error;
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
    }
    // The window's outer size, so that the page's own is 1280 x 800.
    await driver.manage().window().setRect({ width: kWidthPx, height: kHeightPx });
    const inner = await driver.executeScript('return [innerWidth, innerHeight]');
    await driver.manage().window().setRect({ width: 2 * kWidthPx - inner[0], height: 2 * kHeightPx - inner[1] });
    const keys = {
      Space: Key.SPACE, Escape: Key.ESCAPE, Tab: Key.TAB, KeyR: 'r',
      ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
    };
    const at = (x, y) => ({ origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) });
    return {
      name: 'webkit',
      async goto(url) {
        await driver.get(url);
        await driver.executeScript(`(${watchErrors})()`);
      },
      screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
      evaluate: (fn, ...args) => driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args),
      move: (x, y) => driver.actions({ async: true }).move(at(x, y)).perform(),
      // Its synthetic right button is not one (the release comes as
      // button 0): the tests answer the exit panel with Escape here.
      click: (x, y, button, holdMs) =>
        driver.actions({ async: true }).move(at(x, y)).press(Button.LEFT).pause(holdMs).release(Button.LEFT).perform(),
      keyDown: (key) => driver.actions({ async: true }).keyDown(keys[key]).perform(),
      keyUp: (key) => driver.actions({ async: true }).keyUp(keys[key]).perform(),
      async close() {
        await driver.quit().catch(() => {});
        stopAll();
      },
    };
  } catch (error) {
    stopAll();
    throw error;
  }
}

// A page of the engine, with the canvas where the page lays it out; env
// adds to the browser's environment (Firefox).
export async function launchEngine(name, { env = {} } = {}) {
  const engine = name === 'firefox' ? await firefox(env) : await webkit();
  return {
    ...engine,
    async canvasRect() {
      return engine.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height };
      });
    },
    async screen(rect) {
      return screenOf(await engine.screenshot(), rect);
    },
  };
}
