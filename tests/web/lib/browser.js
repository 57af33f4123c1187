// The browser tests' harness: a local server with the isolation headers
// (tools/web/serve.js), the system's Chromium headless through
// puppeteer-core, and the game's screen read from the canvas's pixels with
// the window tests' cell reader (build/tests/web/canvas_cells).
//
// Environment: TESSALINE_WEB_BUILD (default build-web) and
// TESSALINE_NATIVE_BUILD (default build) name the two build trees;
// CHROMIUM the browser (default /usr/bin/chromium).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../../..');
const {serve} = require(path.join(root, 'tools/web/serve.js'));
const webBuild = path.resolve(root, process.env.TESSALINE_WEB_BUILD || 'build-web');
const nativeBuild = path.resolve(root, process.env.TESSALINE_NATIVE_BUILD || 'build');
const cellReader = path.join(nativeBuild, 'tests/web/canvas_cells');

const chromiumFlags = [
  '--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
  '--disable-features=Translate,MediaRouter', '--mute-audio',
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startServer({isolation = true} = {}) {
  const server = await serve(webBuild, 0, {isolation});
  return {server, url: `http://localhost:${server.address().port}/`};
}

async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'tessaline-chromium-')),
  });
}

// The page's canvas as 0xAARRGGBB little-endian words (bytes B, G, R, A),
// the layout of the window tests' captures. The page sends its few colours
// and runs of colour numbers, which the picture is rebuilt from here: a
// text screen's megabyte of pixels then crosses in a few kilobytes.
async function readPicture(page) {
  const {width, height, colours, runs} = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const words = new Uint32Array(data.buffer);  // bytes R, G, B, A
    const numbers = new Map();
    const colours = [];
    const runs = [];
    for (let i = 0; i < words.length;) {
      const word = words[i];
      let number = numbers.get(word);
      if (number === undefined) {
        number = colours.length;
        numbers.set(word, number);
        colours.push(word);
      }
      let length = 1;
      while (i + length < words.length && words[i + length] === word) ++length;
      runs.push(number, length);
      i += length;
    }
    return {width: canvas.width, height: canvas.height, colours, runs};
  });
  const picture = Buffer.alloc(width * height * 4);
  let at = 0;
  for (let r = 0; r < runs.length; r += 2) {
    const rgba = colours[runs[r]];
    const argb = ((rgba >>> 24) << 24 | (rgba & 0xff) << 16 | ((rgba >>> 8) & 0xff) << 8 | ((rgba >>> 16) & 0xff)) >>> 0;
    for (let k = 0; k < runs[r + 1]; ++k, at += 4) picture.writeUInt32LE(argb, at);
  }
  return picture;
}

// A picture decoded into cells: {cells: text lines as canvas_cells prints
// them, rows: the 25 rows' characters without trailing spaces, at(row, column)}.
function decodePicture(picture) {
  const file = path.join(os.tmpdir(), `tessaline-canvas-${process.pid}.argb`);
  fs.writeFileSync(file, picture);
  const result = spawnSync(cellReader, [file], {encoding: 'utf8'});
  fs.rmSync(file, {force: true});
  if (result.status !== 0) throw new Error(`canvas_cells: ${result.stderr || result.error}`);
  const cells = result.stdout.trimEnd().split('\n');
  const grid = cells.map((line) => {
    const [row, column, code, foreground, background] = line.split(' ');
    return {row: +row, column: +column, character: String.fromCharCode(+code), foreground, background};
  });
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    rows.push(grid.slice(row * 80, row * 80 + 80).map((c) => c.character).join('').trimEnd());
  }
  return {cells, rows, at: (row, column) => grid[(row - 1) * 80 + (column - 1)]};
}

async function readScreen(page) {
  return decodePicture(await readPicture(page));
}

// Polls the screen until holds(screen) is true.
async function waitScreen(page, holds, what, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  let screen = null;
  for (;;) {
    if (page.isClosed()) throw new Error(`the page closed while waiting for ${what}`);
    screen = await readScreen(page);
    if (holds(screen)) return screen;
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what}; the screen:\n${screen.rows.join('\n')}`);
    }
    await sleep(50);
  }
}

const waitRow = (page, row, text, timeoutMs) =>
  waitScreen(page, (s) => s.rows[row - 1] === text, `row ${row} "${text}"`, timeoutMs);

// The command prompt: a row that holds only ">" and the clock running.
const promptRow = (screen) => {
  for (let row = 18; row <= 25; ++row) if (screen.rows[row - 1] === '>' && screen.at(2, 36).character === ':') return row;
  return 0;
};
const waitPrompt = (page, timeoutMs) => waitScreen(page, (s) => promptRow(s) !== 0, 'the prompt', timeoutMs);

// The code of the program's end as the page shows it (null while it runs).
const exitCode = (page) => page.evaluate(() => document.body.dataset.exitCode ?? null);
async function waitExit(page, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const code = await exitCode(page);
    if (code !== null) return code;
    if (Date.now() > until) throw new Error('the program did not end');
    await sleep(50);
  }
}

// Keys by the DOM `code` of the key pressed: puppeteer's press('a') with
// Shift held would still send "a", its press('KeyA') sends "A".
function codeOf(character) {
  if (/^[a-z]$/i.test(character)) return 'Key' + character.toUpperCase();
  if (/^[0-9]$/.test(character)) return 'Digit' + character;
  const named = {' ': 'Space', '.': 'Period', ',': 'Comma', '-': 'Minus', '/': 'Slash', "'": 'Quote'};
  if (character in named) return named[character];
  throw new Error(`no key for "${character}"`);
}

async function typeText(page, text) {
  for (const character of text) {
    const upper = character !== character.toLowerCase();
    if (upper) await page.keyboard.down('Shift');
    await page.keyboard.press(codeOf(character));
    if (upper) await page.keyboard.up('Shift');
  }
}

// Presses a key with modifiers held ('Control', 'Shift', 'Alt').
async function chord(page, modifiers, key) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
}

// Opens a program of the build in a new page and waits until it runs.
// Lines the program prints (Module.print) are collected in page.printed.
async function openProgram(browser, url, {program = 'tessaline', args = '', waitForRun = true} = {}) {
  const page = await browser.newPage();
  page.printed = [];
  page.problems = [];
  page.on('console', (message) => page.printed.push(message.text()));
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.setViewport({width: 800, height: 700});
  const query = program === 'tessaline' && !args ? '' : `?program=${program}&args=${encodeURIComponent(args)}`;
  await page.goto(url + query, {waitUntil: 'load'});
  if (waitForRun) {
    await page.waitForFunction(() => /running|ended/.test(document.getElementById('status').textContent),
                               {timeout: 20000});
    await page.focus('#screen');
  }
  return page;
}

const statusText = (page) => page.$eval('#status', (element) => element.textContent);

// After the end: the status and the screen say the game is over, with a
// button for another; nothing speaks of exit codes or of pressing a key.
async function expectGameOver(page) {
  await page.waitForFunction(() => !document.getElementById('game-over').hidden, {timeout: 10000});
  const {status, over, covered} = await page.evaluate(() => {
    const over = document.getElementById('game-over');
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const box = over.getBoundingClientRect();
    return {status: document.getElementById('status').textContent, over: over.innerText,
            covered: box.left <= canvas.left && box.right >= canvas.right && box.top <= canvas.top &&
              box.bottom >= canvas.bottom};
  });
  if (status !== 'The game is over.') throw new Error(`the status after the end: "${status}"`);
  if (!/The game is over\. Would you like to play again\?\s+Play again/.test(over)) {
    throw new Error(`the screen after the end: "${over}"`);
  }
  if (!covered) throw new Error('the offer of another game does not cover the screen');
}

// A test file's server and browser, started before its tests and stopped
// after them: the object's url and browser are set once they run.
function useBrowser(test, {isolation = true} = {}) {
  const session = {server: null, url: '', browser: null};
  test.before(async () => {
    Object.assign(session, await startServer({isolation}));
    session.browser = await launchBrowser();
  });
  test.after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  return session;
}

module.exports = {
  root, webBuild, nativeBuild, sleep, startServer, launchBrowser, readPicture, decodePicture, readScreen,
  waitScreen, waitRow, waitPrompt, promptRow, waitExit, exitCode, typeText, chord, openProgram, statusText,
  expectGameOver, useBrowser,
};
