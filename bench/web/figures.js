// The measuring half of bench/web_figures.sh: one build folder (its
// published site/ when there is one), printed as "figure: value" lines,
// with the floor page (floor.html here) and about:blank measured in the
// same browser in the same run. Uses the browser tests' harness.
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('../../tests/web/lib/browser');
const {serve} = require('../../tools/web/serve.js');

const seconds = 10;
const ticksPerSecond = 100;  // USER_HZ on Linux

// CPU ticks of the browser and every process below it.
function browserTicks(pid) {
  let total = 0;
  const children = (p) => {
    try {
      return fs.readFileSync(`/proc/${p}/task/${p}/children`, 'utf8').trim().split(/\s+/).filter(Boolean);
    } catch {
      return [];
    }
  };
  const walk = (p) => {
    try {
      const fields = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
      total += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {
      return;
    }
    children(p).forEach(walk);
  };
  walk(pid);
  return total;
}

async function cpuPercent(pid) {
  await h.sleep(1000);
  const before = browserTicks(pid);
  await h.sleep(seconds * 1000);
  return (100 * (browserTicks(pid) - before)) / ticksPerSecond / seconds;
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
const ms = (v) => `${v.toFixed(2)} ms`;

// Pixels of the page's canvas, through a 2-D copy of it; and the first
// moment the introduction's row 3 has a lit pixel, from the start of the
// navigation.
function watchFirstPicture() {
  const scratch = document.createElement('canvas');
  window.readCanvas = (x, y, width, height) => {
    const canvas = document.getElementById('screen');
    scratch.width = width;
    scratch.height = height;
    const context = scratch.getContext('2d', {willReadFrequently: true});
    context.drawImage(canvas, x, y, width, height, 0, 0, width, height);
    return context.getImageData(0, 0, width, height).data;
  };
  const look = () => {
    const canvas = document.getElementById('screen');
    if (canvas) {
      const row = window.readCanvas(0, 32, 640, 16);
      for (let i = 0; i < row.length; i += 4) {
        if (row[i] || row[i + 1] || row[i + 2]) {
          window.firstPictureMs = performance.now();
          return;
        }
      }
    }
    setTimeout(look, 5);
  };
  window.addEventListener('DOMContentLoaded', look);
}

const median = (values) => percentile(values, 0.5);

async function main() {
  const build = path.resolve(process.argv[2] || 'build-web');
  // The published folder where there is one (what a host serves).
  const folder = fs.existsSync(path.join(build, 'site', 'index.html')) ? path.join(build, 'site') : build;
  const server = await serve(folder, 0);
  const url = `http://localhost:${server.address().port}/`;
  const floorServer = await serve(path.join(__dirname), 0);
  const floorUrl = `http://localhost:${floorServer.address().port}/floor.html`;
  const browser = await h.launchBrowser();
  const pid = browser.process().pid;
  try {
    console.log(`serving ${path.relative(process.cwd(), folder) || '.'}`);
    // Navigation to the first picture, each in a fresh context: nothing
    // cached, no service worker.
    const firsts = [];
    for (let load = 0; load < 5; ++load) {
      const context = await browser.createBrowserContext();
      const cold = await context.newPage();
      await cold.evaluateOnNewDocument(watchFirstPicture);
      await cold.goto(url + '?measure', {waitUntil: 'load'});
      await cold.waitForFunction(() => window.firstPictureMs !== undefined, {timeout: 30000});
      firsts.push(await cold.evaluate(() => window.firstPictureMs));
      await context.close();
    }
    console.log(`navigation to the first picture, 5 cold loads: median ${ms(median(firsts))} ` +
                `(${firsts.map((v) => v.toFixed(0)).join(', ')} ms)`);

    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchFirstPicture);
    page.printed = [];
    page.problems = [];
    await page.goto(url + '?measure', {waitUntil: 'load'});
    await page.waitForFunction(() => window.firstPictureMs !== undefined, {timeout: 30000});
    await page.focus('#screen');
    await page.keyboard.press('Enter');
    await h.waitRow(page, 21, '');
    await page.keyboard.press('Space');
    await h.waitPrompt(page);
    const entry = await cpuPercent(pid);

    // Key to pixel: a letter pressed at the prompt until its glyph is in the
    // canvas, watched from the page's own tasks.
    const latencies = [];
    for (let i = 0; i < 40; ++i) {
      const watch = page.evaluate(() => new Promise((resolve) => {
        const canvas = document.getElementById('screen');
        const cell = () => window.readCanvas(16, 18 * 16, 8, 16).join(',');
        const blank = cell();
        let pressed = 0;
        canvas.addEventListener('keydown', () => { pressed = performance.now(); }, {once: true, capture: true});
        const channel = new MessageChannel();
        const until = performance.now() + 3000;
        channel.port1.onmessage = () => {
          if (pressed && cell() !== blank) resolve(performance.now() - pressed);
          else if (performance.now() > until) resolve(-1);
          else channel.port2.postMessage(0);
        };
        channel.port2.postMessage(0);
      }));
      await h.sleep(50);
      await page.keyboard.press('KeyK');
      const latency = await watch;
      if (latency >= 0) latencies.push(latency);
      await page.keyboard.press('Backspace');
      await h.waitRow(page, 19, '>');
    }
    console.log(`key to pixel (${latencies.length} keys): p50 ${ms(percentile(latencies, 0.5))}, ` +
                `p95 ${ms(percentile(latencies, 0.95))}`);

    // Whole pictures: the tab shown again repaints the whole picture.
    for (let i = 0; i < 30; ++i) {
      await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      await h.sleep(50);
    }
    const presents = await page.evaluate(() => Module.presentTimes.slice());
    for (const [kind, label] of [['whole', 'the whole picture'], ['rows', 'changed rows only']]) {
      const times = presents.filter((p) => p.kind === kind).map((p) => p.ms);
      if (times.length === 0) continue;
      console.log(`present ${label} (${times.length} redraws): p50 ${ms(percentile(times, 0.5))}, ` +
                  `p95 ${ms(percentile(times, 0.95))}`);
    }

    await page.keyboard.press('Pause');
    const paused = await cpuPercent(pid);
    await page.keyboard.press('KeyX');

    // A storm of 10,000 keys the prompt ignores, then a command (with
    // --storm: the entry takes one key event a pass, so this takes minutes).
    if (process.argv.includes('--storm')) {
      const stormStart = Date.now();
      await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const codes = ['ArrowUp', 'ArrowDown', 'F3', 'Home', 'End', 'PageUp'];
        for (let i = 0; i < 5000; ++i) {
          const code = codes[i % codes.length];
          canvas.dispatchEvent(new KeyboardEvent('keydown', {code, key: code, bubbles: true}));
          canvas.dispatchEvent(new KeyboardEvent('keyup', {code, key: code, bubbles: true}));
        }
      });
      await h.typeText(page, 'n');
      await h.waitRow(page, 19, '> N', 600000);
      console.log(`10,000-key storm at the prompt: answered again after ${((Date.now() - stormStart) / 1000).toFixed(1)} s`);
    }

    // The game's tab hidden behind another (about:blank) while its command
    // entry runs: the browser tells the page so, as it does for a tab the
    // player left.
    const blank = await browser.newPage();
    await blank.goto('about:blank');
    await blank.bringToFront();
    let hiddenHow = 'a tab behind another';
    if (await page.evaluate(() => document.visibilityState) !== 'hidden') {
      // Headless Chromium may keep every tab visible: the page is told.
      hiddenHow = 'visibilitychange dispatched';
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
        Object.defineProperty(document, 'hidden', {value: true, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }
    const hidden = await cpuPercent(pid);
    await page.close();

    // The floor page and about:blank alone, in the same browser.
    const floor = await browser.newPage();
    await floor.goto(floorUrl);
    const floorCpu = await cpuPercent(pid);
    await floor.close();
    const blankCpu = await cpuPercent(pid);

    const pct = (v) => `${v.toFixed(1)} %`;
    console.log(`CPU of all the browser's processes, % of one core, ${seconds} s each:`);
    console.log(`  command entry (clock running)  ${pct(entry)}   floor page ${pct(floorCpu)}   ` +
                `ratio ${(entry / floorCpu).toFixed(2)}x the floor`);
    console.log(`  hidden tab (${hiddenHow})  ${pct(hidden)}   about:blank ${pct(blankCpu)}   ` +
                `difference ${(hidden - blankCpu).toFixed(1)} %`);
    console.log(`  paused                         ${pct(paused)}`);
  } finally {
    await browser.close();
    server.close();
    floorServer.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
