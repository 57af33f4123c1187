// The stored-keys table that the input suite and the window tests share
// (tests/keys/stored_keys.txt), read for the browser: the rows marked "w",
// each as [modifiers, DOM code, key strings, key hits] for h.chord and the
// key_echo_program's S and H lines.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const tableFile = path.join(__dirname, '..', '..', 'keys', 'stored_keys.txt');

const modifierKeys = {Shift: 'Shift', Ctrl: 'Control', Alt: 'Alt'};
const modifierNames = {Shift: 'LeftShift', Ctrl: 'LeftCtrl', Alt: 'LeftAlt'};
const domNames = {Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight'};

// The DOM code of the key that types a chord's key.
function domCode(key) {
  if (key.length === 1 && /[A-Za-z]/.test(key)) return 'Key' + key.toUpperCase();
  if (key.length === 1 && /[0-9]/.test(key)) return 'Digit' + key;
  if (key.length > 1) return domNames[key] || key;
  throw new Error(`no DOM code for the key "${key}"`);
}

function storedKeyRows(runner = 'w') {
  const lines = fs.readFileSync(tableFile, 'utf8').split('\n');
  const codes = {};
  for (const line of lines) {
    const [word, name, value] = line.trim().split(/\s+/);
    if (word === 'name') codes[name] = Number(value);
  }
  const value = (token) => {
    if (token in codes) return codes[token];
    if (token.length === 1) return token.charCodeAt(0);
    if (/^[0-9]+$/.test(token)) return Number(token);
    throw new Error(`the stored-keys table names no key "${token}"`);
  };
  const signed = (token) => (token.length > 1 && token[0] === '-' ? -value(token.slice(1)) : value(token));
  const words = (text) => text.split(/\s+/).filter((w) => w !== '');
  const rows = [];
  for (const line of lines) {
    if (!line.startsWith('keys ')) continue;
    const [runners, chord, stored, hits] = line.slice(5).split('|').map((c) => c.trim());
    if (!runners.includes(runner)) continue;
    const parts = chord.split('+');
    const key = parts.pop();
    for (const m of parts) if (!(m in modifierKeys)) throw new Error(`no browser modifier "${m}" in "${line}"`);
    const held = parts.map((m) => codes[modifierNames[m]]);
    const strings = stored === '-' ? '' : words(stored).map((entry) => {
      const [character, scan] = entry.split(':');
      return character === '0' ? `0,${scan}` : character;
    }).join(' ');
    rows.push([parts.map((m) => modifierKeys[m]), domCode(key), strings,
               [...held, ...words(hits).map(signed), ...held.reverse().map((c) => -c)]]);
  }
  return rows;
}

module.exports = {storedKeyRows};
