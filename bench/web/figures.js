// The measuring half of bench/web_figures.sh: one build folder, printed as
// "figure: value" lines. Uses the browser tests' harness.
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('../../tests/web/lib/browser');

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

async function main() {
  process.env.TESSALINE_WEB_BUILD = path.resolve(process.argv[2] || 'build-web');
  const {server, url} = await h.startServer();
  const browser = await h.launchBrowser();
  const pid = browser.process().pid;
  try {
    // Navigation to the first picture: the first moment the introduction's
    // row 3 has any lit pixel, from the start of the navigation.
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      // Pixels of the page's canvas, whichever context draws it, through a
      // 2-D copy (asking the canvas itself for a 2-D context would take it
      // from a WebGL build).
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
    });
    page.printed = [];
    page.problems = [];
    await page.goto(url + '?measure', {waitUntil: 'load'});
    await page.waitForFunction(() => window.firstPictureMs !== undefined, {timeout: 30000});
    console.log(`navigation to the first picture: ${ms(await page.evaluate(() => window.firstPictureMs))}`);
    await page.focus('#screen');

    await page.keyboard.press('Enter');
    await h.waitRow(page, 21, '');
    await page.keyboard.press('Space');
    await h.waitPrompt(page);
    console.log(`CPU, command entry (clock running): ${(await cpuPercent(pid)).toFixed(1)} % of one core`);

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
    console.log(`CPU, paused: ${(await cpuPercent(pid)).toFixed(1)} % of one core`);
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
    await page.close();

    const blank = await browser.newPage();
    await blank.goto('about:blank');
    console.log(`CPU, about:blank: ${(await cpuPercent(pid)).toFixed(1)} % of one core`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
