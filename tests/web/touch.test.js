// The game on an emulated phone (Chromium's touch emulation, a 390 px
// viewport), played by taps and by the text a soft keyboard commits,
// through CDP's Input.insertText and IME composition events.
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const h = require('./lib/browser');

const session = h.useBrowser(nodeTest);

async function openPhone() {
  const page = await session.browser.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(session.url, {waitUntil: 'load'});
  await page.waitForFunction(() => /running/.test(document.getElementById('status').textContent), {timeout: 20000});
  page.cdp = await page.createCDPSession();
  return page;
}

const insertText = (page, text) => page.cdp.send('Input.insertText', {text});
const compose = (page, text) =>
  page.cdp.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
// A soft keyboard's key: keyCode 229 and key "Unidentified", or a named
// key with no physical code.
const softKey = async (page, key, keyCode) => {
  for (const type of ['rawKeyDown', 'keyUp']) {
    await page.cdp.send('Input.dispatchKeyEvent', {type, key, code: '', windowsVirtualKeyCode: keyCode,
                                                  nativeVirtualKeyCode: keyCode});
  }
};

test('on a phone the screen fits the width and the how-to speaks of taps', async () => {
  const page = await openPhone();
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const visible = [...document.querySelectorAll('.how-to-play')].filter((p) => p.offsetParent !== null);
    return {left: canvas.left, right: canvas.right, height: canvas.height,
            scrollWidth: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
            howTo: visible.map((p) => p.innerText).join(' '), status: document.getElementById('status').textContent,
            rendering: getComputedStyle(document.getElementById('screen')).imageRendering};
  });
  assert.ok(layout.left >= 0 && layout.right <= 390 && layout.right - layout.left >= 320, JSON.stringify(layout));
  assert.equal(layout.scrollWidth, layout.width, 'the page scrolls sideways');
  assert.ok(Math.abs(layout.height - (layout.right - layout.left) * 400 / 640) < 1);
  assert.equal(layout.rendering, 'pixelated');
  assert.match(layout.howTo, /Tap the screen/);
  assert.doesNotMatch(layout.howTo, /Alt|Ctrl|Break|Tab/);
  assert.match(layout.status, /Tap the screen to type/);
  await page.close();
});

test('a player plays the opening and a command by taps and soft-keyboard text alone', async () => {
  const page = await openPhone();
  await h.waitRow(page, 21, 'Press any key to Continue...');
  await page.tap('#screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard-input', 'no soft keyboard');
  await h.waitRow(page, 21, '');
  await page.tap('#screen');
  const prompt = h.promptRow(await h.waitPrompt(page));
  const entry = (text) => h.waitRow(page, prompt, text);
  await page.tap('#screen');  // a tap at the prompt types nothing
  await h.sleep(200);
  await entry('>');
  // A whole word at once (autocomplete): every letter once, in order.
  await insertText(page, 'north');
  await entry('> NORTH');
  await softKey(page, 'Enter', 13);
  await h.waitRow(page, 17, 'You are quickly greeted by the BUTLER, a tall man with shallow eyes, who');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('soft-keyboard compositions, emoji and unidentified keys type each letter once or nothing', async () => {
  const page = await openPhone();
  await page.tap('#screen');
  await h.waitRow(page, 21, '');
  await page.tap('#screen');
  const prompt = h.promptRow(await h.waitPrompt(page));
  const entry = (text) => h.waitRow(page, prompt, text);
  const steps = [
    ['emoji and a character the game cannot show', () => insertText(page, '\u{1F600}\u4E2D'), '>'],
    ['a composition growing', () => compose(page, 'lo'), '> LO'],
    ['a suggestion that changes a letter', () => compose(page, 'lok'), '> LOK'],
    ['the suggestion corrected', () => compose(page, 'loo'), '> LOO'],
    ['the word committed', () => insertText(page, 'look'), '> LOOK'],
    ['an unidentified key (keyCode 229)', () => softKey(page, 'Unidentified', 229), '> LOOK'],
    ['Backspace of a soft keyboard', () => softKey(page, 'Backspace', 8), '> LOO'],
    ['a space and an emoji in one commit', () => insertText(page, ' \u{1F50D}a'), '> LOO A'],
  ];
  for (const [what, step, shows] of steps) {
    await step();
    await h.sleep(150);
    await entry(shows).catch((error) => { throw new Error(`${what}: ${error.message}`); });
  }
  await h.sleep(500);
  await entry('> LOO A');  // nothing doubled or stuck after the last step
  assert.deepEqual(page.problems, []);
  await page.close();
});
