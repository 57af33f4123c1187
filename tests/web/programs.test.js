// The runtime's own test programs in the page: the error dialog and the
// keyboard. They print their reports with printf, which reaches the page's
// console (Module.print).
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const h = require('./lib/browser');
const {storedKeyRows} = require('./lib/stored_keys');

const session = h.useBrowser(nodeTest);

// The open box's caption and text (null when none is open).
const openBox = (page) => page.evaluate(() => {
  const box = document.querySelector('dialog.box[open]');
  return box ? {caption: box.querySelector('h2').textContent, text: box.querySelector('p').textContent} : null;
});
async function waitBox(page, caption) {
  await page.waitForFunction((c) => [...document.querySelectorAll('dialog.box[open] h2')].some((e) => e.textContent === c),
                             {timeout: 10000}, caption);
  return openBox(page);
}
async function waitPrinted(page, line, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  while (!page.printed.includes(line)) {
    if (Date.now() > until) throw new Error(`"${line}" was not printed; printed: ${page.printed.join(' | ')}`);
    await h.sleep(20);
  }
}

test('the error dialog: Enter answers Yes and the next statement runs, Escape answers No and ends with 0', async () => {
  const page = await h.openProgram(session.browser, session.url, {program: 'error_dialog_program', args: 'dialog'});
  const box = await waitBox(page, 'Unhandled Error #9');
  assert.match(box.text, /Line: 57/);
  // The page goes on drawing while the program thread waits for the answer.
  assert.match(await h.statusText(page), /running/);
  assert.ok(!page.printed.includes('continued'), 'the statement after the error ran before the answer');
  await page.keyboard.press('Enter');
  await waitPrinted(page, 'continued');
  await waitBox(page, 'Unhandled Error #9');
  await page.keyboard.press('Escape');
  assert.equal(await h.waitExit(page), '0');
  assert.equal(await openBox(page), null);
  await page.close();
});

test('fatal boxes end with 0 once answered: a fatal code, and a division by zero that WebAssembly traps', async () => {
  for (const [args, caption, text] of [['fatal', 'Critical Error #12', 'Out of memory'],
                                       ['divide', 'Critical Error', 'Division by zero']]) {
    const page = await h.openProgram(session.browser, session.url, {program: 'error_dialog_program', args});
    const box = await waitBox(page, caption);
    assert.equal(box.text, text);
    assert.equal(await h.exitCode(page), null, 'the program ended before the box was answered');
    await page.keyboard.press('Enter');
    assert.equal(await h.waitExit(page), '0', args);
    assert.deepEqual(page.problems, [], args);
    await page.close();
  }
});

// What key intake stores for each key of a PC keyboard: the key strings
// (S: the bytes read_key_string gives, one for a character, 0 and the scan
// code for an extended key) and the key hits (H, presses positive,
// releases negative), as on the desktop builds: the browser's rows of the
// table the input suite and the window tests share (tests/keys/).
const keyTable = storedKeyRows('w');

test('every key of the table reaches both queues as on the desktop builds', async () => {
  const page = await h.openProgram(session.browser, session.url, {program: 'key_echo_program', args: 'echo'});
  await waitPrinted(page, 'ready');
  const reported = (kind) => page.printed.filter((l) => l.startsWith(kind + ' ')).map((l) => l.slice(2));
  const failures = [];
  for (const [modifiers, code, strings, hits] of keyTable) {
    page.printed.length = 0;
    await h.chord(page, modifiers, code);
    const last = String(hits[hits.length - 1]);
    const until = Date.now() + 3000;
    while (!reported('H').includes(last) && Date.now() < until) await h.sleep(10);
    await h.sleep(60);  // a key string printed after the hits
    const got = {strings: reported('S').join(' '), hits: reported('H').join(' ')};
    const want = {strings, hits: hits.join(' ')};
    if (got.strings !== want.strings || got.hits !== want.hits) {
      failures.push(`${[...modifiers, code].join('+')}: got S "${got.strings}" H "${got.hits}", ` +
                    `expected S "${want.strings}" H "${want.hits}"`);
    }
    // Leave full screen again after Alt+Enter.
    if (code === 'Enter' && modifiers.includes('Alt')) {
      await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    }
  }
  assert.deepEqual(failures, []);

  // Pause holds the program; the next key resumes it and is swallowed.
  page.printed.length = 0;
  await page.keyboard.press('Pause');
  await h.sleep(300);
  const beats = () => page.printed.filter((l) => l.startsWith('B ')).length;
  const held = beats();
  await h.sleep(400);
  assert.equal(beats(), held, 'the program ran statements while paused');
  await page.keyboard.press('KeyB');
  await waitPrinted(page, 'H -98');
  assert.deepEqual(reported('H'), ['-100019', '-98']);
  assert.deepEqual(reported('S'), []);
  await page.close();
});
