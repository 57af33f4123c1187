// The page around the game through its life: the screen's size at every
// pixel ratio, leaving full screen, a hidden tab, Tab, a reload, and the
// sentences a player gets when the game cannot start.
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./lib/browser');
const {serve} = require('../../tools/web/serve.js');

const session = h.useBrowser(nodeTest);
const site = path.join(h.webBuild, 'site');

// The canvas as the screen shows it, in device pixels, against the canvas's
// own pixels: every device pixel is the canvas pixel under it, each canvas
// pixel a whole number of device pixels wide and high.
test('the screen is sharp at pixel ratios 1, 1.25, 1.5, 2 and 3', async () => {
  for (const ratio of [1, 1.25, 1.5, 2, 3]) {
    const page = await session.browser.newPage();
    await page.setViewport({width: 1280, height: 1000, deviceScaleFactor: ratio});
    await page.goto(session.url, {waitUntil: 'load'});
    await h.waitRow(page, 21, 'Press any key to Continue...');
    const box = await page.$eval('#screen', (canvas) => {
      const r = canvas.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    });
    // The shot takes a margin of 4 CSS px (whole device pixels at each
    // ratio), and the picture is looked for at each offset within it.
    const margin = 4;
    const clip = {x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin, height: box.height + 2 * margin};
    const shot = await page.screenshot({clip, type: 'png', encoding: 'base64', captureBeyondViewport: false});
    const result = await page.evaluate(async (shot, ratio, margin) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + shot;
      await image.decode();
      const scratch = document.createElement('canvas');
      scratch.width = image.width;
      scratch.height = image.height;
      const context = scratch.getContext('2d');
      context.drawImage(image, 0, 0);
      const seen = context.getImageData(0, 0, image.width, image.height).data;
      const canvas = document.getElementById('screen');
      const own = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const shown = canvas.getBoundingClientRect();
      const step = Math.round(shown.width * ratio) / canvas.width;
      const width = canvas.width * step, height = canvas.height * step;
      let best = {wrong: Infinity};
      const near = Math.round(margin * ratio);
      for (let oy = near - 1; oy <= near + 1; ++oy) {
        for (let ox = near - 1; ox <= near + 1; ++ox) {
          let wrong = 0;
          const rows = [];
          for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
              const at = ((y + oy) * image.width + x + ox) * 4;
              const from = (Math.floor(y / step) * canvas.width + Math.floor(x / step)) * 4;
              if (seen[at] !== own[from] || seen[at + 1] !== own[from + 1] || seen[at + 2] !== own[from + 2]) {
                ++wrong;
                if (rows.length < 4) rows.push(`${x}:${y}`);
              }
            }
          }
          if (wrong < best.wrong) best = {wrong, ox, oy, rows};
        }
      }
      return {step, height, ...best};
    }, shot, ratio, margin);
    assert.ok(Number.isInteger(result.step) && result.step >= 1, `ratio ${ratio}: ${JSON.stringify(result)}`);
    assert.equal(result.wrong, 0, `ratio ${ratio}: ${result.wrong} device pixels differ from the canvas ` +
                 `(device rows ${result.rows} of the picture at ${result.ox}, ${result.oy})`);
    await page.close();
  }
});

// Esc leaves full screen without the runtime: one Alt+Enter then starts
// the cycle again, instead of stepping through modes nobody sees.
test('when the browser leaves full screen, the next Alt+Enter enters it again', async () => {
  const page = await h.openProgram(session.browser, session.url);
  await h.waitRow(page, 21, 'Press any key to Continue...');
  for (const presses of [1, 3]) {
    for (let press = 0; press < presses; ++press) {
      await h.chord(page, ['Alt'], 'Enter');
      await h.sleep(300);
    }
    await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000});
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement && document.getElementById('screen').width === 640);
    await h.sleep(300);
  }
  await h.chord(page, ['Alt'], 'Enter');
  await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000});
  await page.close();
});

// A hidden tab draws nothing; shown again, the newest picture is there at
// once, drawn whole.
test('a hidden tab presents nothing and shows the running clock as soon as it is visible', async () => {
  const page = await h.openProgram(session.browser, session.url + '?measure');
  await h.waitRow(page, 21, 'Press any key to Continue...');
  await page.keyboard.press('Enter');
  await h.waitRow(page, 21, '');
  await page.keyboard.press('Space');
  await h.waitPrompt(page);
  const setVisibility = (state) => page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', {value: state, configurable: true});
    Object.defineProperty(document, 'hidden', {value: state === 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await setVisibility('hidden');
  await h.sleep(100);
  const hiddenAt = await page.evaluate(() => Module.presentTimes.length);
  const clockHidden = (await h.readScreen(page)).rows[1];
  await h.sleep(1500);
  assert.equal(await page.evaluate(() => Module.presentTimes.length), hiddenAt, 'a hidden tab presented pictures');
  assert.equal((await h.readScreen(page)).rows[1], clockHidden);
  await setVisibility('visible');
  await page.waitForFunction((n) => Module.presentTimes.length > n, {timeout: 1000}, hiddenAt);
  assert.equal(await page.evaluate((n) => Module.presentTimes[n].kind, hiddenAt), 'whole');
  assert.notEqual((await h.readScreen(page)).rows[1], clockHidden, 'the clock did not move on');
  await page.close();
});

// The game has no use for Tab: it leaves the screen, and a reload or close
// asks first once the game is being played, never before or after.
test('Tab leaves the screen, and a reload asks first only while the game is played', async () => {
  const page = await h.openProgram(session.browser, session.url);
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.type());
    dialog.dismiss();
  });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await h.waitRow(page, 21, 'Press any key to Continue...');
  await page.reload({waitUntil: 'load'});
  assert.deepEqual(dialogs, []);
  await page.waitForFunction(() => /running/.test(document.getElementById('status').textContent));
  await page.focus('#screen');
  await page.keyboard.press('Enter');
  await h.waitRow(page, 21, '');
  await page.reload({timeout: 3000}).catch(() => {});
  assert.deepEqual(dialogs, ['beforeunload']);
  assert.equal((await h.readScreen(page)).rows[20], '', 'the page was reloaded');
  await page.close();
});

// Each failure in words for the player and what to do, the detail in the
// console; never the developer's texts.
test('a page that cannot start the game says why in words and what to do', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaline-broken-site-'));
  fs.cpSync(site, folder, {recursive: true});
  fs.rmSync(path.join(folder, 'tessaline.wasm'));
  const broken = await serve(folder, 0);
  const cases = [
    {what: 'opened as a file', url: 'file://' + path.join(site, 'index.html'),
     says: /cannot start from a file on this computer.*Open the game's web address/, console: /file:/},
    {what: 'a missing file', url: `http://localhost:${broken.address().port}/`,
     says: /files could not be loaded\. Check the connection and reload the page\./, console: /tessaline\.wasm: HTTP 404/},
    {what: 'no WebAssembly', url: session.url, before: () => { delete window.WebAssembly; },
     says: /cannot run the game: it has no WebAssembly\. Please try a current/, console: /WebAssembly/},
  ];
  for (const c of cases) {
    const page = await session.browser.newPage();
    const logged = [];
    page.on('console', (message) => logged.push(message.text()));
    if (c.before) await page.evaluateOnNewDocument(c.before);
    await page.goto(c.url, {waitUntil: 'load'});
    await page.waitForFunction(() => document.getElementById('status').classList.contains('problem'),
                               {timeout: 15000});
    const status = await h.statusText(page);
    assert.match(status, c.says, c.what);
    assert.doesNotMatch(status, /Abort|ASSERTIONS|exit code|protocol|origin/i, c.what);
    assert.ok(logged.some((line) => c.console.test(line)), `${c.what}: the console has ${logged.join(' | ')}`);
    await page.close();
  }
  broken.close();
  fs.rmSync(folder, {recursive: true, force: true});
});
