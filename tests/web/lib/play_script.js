// Plays a headless playthrough script (tests/game/scripts/*.play, the
// format of tests/game/play_script.h) in the browser, by keys and by the
// canvas's pixels. expand_play_script (native, beside canvas_cells) first
// writes the script out in plain steps, the rooms, texts and walks that it
// names turned into the rows they show. The steps of a real clock and real
// keys are taken: expect row / row contains / screen, type, key, prompt,
// sleep and expect-exit. Steps that need the test platform's clock or its
// error injection (clock, advance, pass, raise, ...) make the script unfit
// for the browser; colour checks (expect attribute) are left to the
// first-turn comparison with the Linux build and skipped here.
'use strict';
const path = require('path');
const {spawnSync} = require('child_process');
const h = require('./browser');

const keyNames = {
  enter: 'Enter', backspace: 'Backspace', escape: 'Escape', tab: 'Tab', space: 'Space', up: 'ArrowUp',
  down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home', end: 'End', insert: 'Insert',
  pageup: 'PageUp', pagedown: 'PageDown', shift: 'ShiftLeft', ctrl: 'ControlLeft', alt: 'AltLeft', pause: 'Pause',
};
for (let n = 1; n <= 12; ++n) keyNames[`f${n}`] = `F${n}`;

const quoted = (text) => {
  const match = /^"(.*)"$/.exec(text.trim());
  if (!match) throw new Error(`expected a quoted text, got ${text}`);
  return match[1].replace(/\\(.)/g, '$1');
};

function expand(file, caseName) {
  const tool = path.join(h.nativeBuild, 'tests/web/expand_play_script');
  const result = spawnSync(tool, caseName ? [file, caseName] : [file], {encoding: 'utf8'});
  if (result.status !== 0) throw new Error(`expand_play_script ${file}: ${result.stderr || result.error}`);
  return result.stdout.trimEnd().split('\n').map((line, index) => ({line, number: index + 1}));
}

// What the line editor shows once it has taken the typed keys: the prompt
// and the letters and spaces, upper-cased.
const echoOf = (typed) => ('> ' + typed.replace(/[^A-Za-z ]/g, '').toUpperCase()).trimEnd();

// Runs the script's steps; resolves to the number of steps skipped.
async function playScript(page, file, caseName = '') {
  let skipped = 0;
  for (const {line, number} of expand(file, caseName)) {
    const [word, ...rest] = line.split(' ');
    const argument = rest.join(' ');
    const where = `${path.basename(file)}, plain step ${number}: ${line}`;
    try {
      if (word === 'expect' && rest[0] === 'row' && rest[2] === 'contains') {
        const text = quoted(rest.slice(3).join(' '));
        await h.waitScreen(page, (s) => s.rows[+rest[1] - 1].includes(text), `row ${rest[1]} to contain "${text}"`);
      } else if (word === 'expect' && rest[0] === 'row') {
        await h.waitRow(page, +rest[1], quoted(rest.slice(2).join(' ')));
      } else if (word === 'expect' && rest[0] === 'screen') {
        const text = quoted(rest.slice(1).join(' '));
        await h.waitScreen(page, (s) => s.rows.some((row) => row.includes(text)), `"${text}" on the screen`);
      } else if (word === 'expect' && rest[0] === 'attribute') {
        ++skipped;
      } else if (word === 'prompt') {
        await h.waitPrompt(page);
      } else if (word === 'type') {
        const screen = await h.waitPrompt(page);
        const row = h.promptRow(screen);
        await h.typeText(page, argument);
        await h.waitRow(page, row, echoOf(argument));
      } else if (word === 'key') {
        if (!(argument in keyNames)) throw new Error(`unknown key ${argument}`);
        // The screen asked for was seen, so the game's wait has drained its
        // queue already: the key reaches the wait.
        await page.keyboard.press(keyNames[argument]);
      } else if (word === 'sleep') {
        await h.sleep(+argument);
      } else if (word === 'expect-exit') {
        const code = await h.waitExit(page);
        if (code !== argument) throw new Error(`the program ended with ${code}, expected ${argument}`);
      } else {
        throw new Error('a step the browser cannot take');
      }
    } catch (error) {
      error.message = `${where}\n${error.message}`;
      throw error;
    }
  }
  return skipped;
}

module.exports = {playScript};
