// The game in headless Chromium, played by keys and read from the canvas.
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const h = require('./lib/browser');
const {playScript} = require('./lib/play_script');

const session = h.useBrowser(nodeTest);

const script = (name) => path.join(h.root, 'tests/game/scripts', name);

// Opens the game and waits for its introduction.
async function openGame() {
  const page = await h.openProgram(session.browser, session.url);
  await h.waitRow(page, 21, 'Press any key to Continue...');
  return page;
}

// From the introduction to the first turn's prompt.
async function toFirstPrompt(page) {
  await page.keyboard.press('Enter');
  await h.waitRow(page, 21, '');
  await page.keyboard.press('Space');
  return h.waitPrompt(page);
}

test('plays from the opening to the winning ending by the evidence and the closing prompt', async () => {
  const page = await h.openProgram(session.browser, session.url);
  await playScript(page, script('win_by_evidence.play'));
  assert.deepEqual(page.problems, []);
  assert.match(await h.statusText(page), /The game has ended \(exit code 0\)/);
  await page.close();
});

test('QUIT at the prompt ends with exit code 0 and the page says so', async () => {
  const page = await h.openProgram(session.browser, session.url);
  await playScript(page, script('quit_exit.play'));
  assert.match(await h.statusText(page), /exit code 0/);
  await page.close();
});

// The Linux build's screens, captured by game_window_play --capture under
// X (tools/web/test_in_browser.sh makes them), against the page's: the
// opening page pixel for pixel, the first turn cell for cell with the
// clock's digits masked, and every pixel of the first turn outside the
// clock's cells.
test('the opening and the first turn are the Linux build\'s, pixel for pixel', async (t) => {
  const linux = process.env.TESSALINE_LINUX_CAPTURE;
  if (!linux) return t.skip('no capture of the Linux build (TESSALINE_LINUX_CAPTURE)');
  const page = await openGame();
  const mine = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaline-web-capture-'));
  fs.writeFileSync(path.join(mine, 'opening.argb'), await h.readPicture(page));
  const screen = await toFirstPrompt(page);
  fs.writeFileSync(path.join(mine, 'first_turn.cells'), screen.cells.join('\n') + '\n');
  const compare = spawnSync(path.join(h.root, 'tests/window/wine/compare_screens.sh'), [linux, mine],
                            {encoding: 'utf8'});
  for (const line of compare.stdout.trim().split('\n')) t.diagnostic(line);
  assert.equal(compare.status, 0, compare.stdout);
  await page.close();
});

// The live region holds the rows the canvas shows; the running clock is
// apart from it, in a timer read on request.
test('the screen-reader mirror holds the rows decoded from the canvas', async () => {
  const page = await openGame();
  const mirrored = async () => page.evaluate(() => ({
    rows: [...document.getElementById('screen-text').children].map((row) => row.textContent),
    ticking: document.getElementById('screen-ticking').textContent,
    live: document.getElementById('screen-text').getAttribute('aria-live'),
  }));
  const intro = await h.readScreen(page);
  let mirror = await mirrored();
  assert.equal(mirror.live, 'polite');
  assert.deepEqual(mirror.rows, intro.rows);

  const turn = await toFirstPrompt(page);
  // Read both while the clock stands still: Pause freezes the picture.
  await page.keyboard.press('Pause');
  await h.sleep(300);
  const frozen = await h.readScreen(page);
  mirror = await mirrored();
  assert.equal(mirror.rows[1], '', 'the clock is not in the live region');
  assert.equal(mirror.ticking, frozen.rows[1]);
  assert.match(mirror.ticking, /^ +\d+:\d\d\.\d\d\d$/);
  for (let row = 1; row <= 25; ++row) {
    if (row === 2) continue;
    assert.equal(mirror.rows[row - 1], frozen.rows[row - 1], `row ${row}`);
  }
  assert.equal(turn.rows[16], frozen.rows[16]);
  await page.close();
});

// What a screen reader is given, read from Chromium's accessibility tree:
// the screen is an application (keys pass through to it) with a name, and
// on the butler's page, whose row 2 is story text, the live region holds
// every row the canvas shows and nothing else.
test('the accessibility tree: an application screen, and every row of the butler\'s page in the live region',
     async () => {
  const page = await openGame();
  await toFirstPrompt(page);
  await h.typeText(page, 'n');
  await page.keyboard.press('Enter');
  await h.waitRow(page, 17, 'You are quickly greeted by the BUTLER, a tall man with shallow eyes, who');
  await h.waitPrompt(page);
  await h.typeText(page, 'talk to butler');
  await h.waitScreen(page, (s) => s.rows.some((row) => row === '> TALK TO BUTLER'), 'the typed command');
  await page.keyboard.press('Enter');
  const butler = await h.waitScreen(page, (s) => s.rows[1].startsWith('you in the East Wing.'),
                                    'the butler\'s answer');
  await h.sleep(300);  // the mirror follows the frame on the main thread

  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  const backendOf = async (selector) => {
    const {root} = await cdp.send('DOM.getDocument', {depth: 0});
    const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    return (await cdp.send('DOM.describeNode', {nodeId})).node.backendNodeId;
  };
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const axOf = async (selector) => {
    const backend = await backendOf(selector);
    return nodes.find((node) => node.backendDOMNodeId === backend);
  };
  const texts = (node) => {
    if (node.role?.value === 'StaticText') return [node.name.value];
    return (node.childIds || []).flatMap((id) => (byId.has(id) ? texts(byId.get(id)) : []));
  };

  const screen = await axOf('#screen');
  assert.equal(screen.role.value, 'application');
  assert.equal(screen.name.value, 'Tessaline game screen');
  assert.match(screen.description?.value ?? '', /keys go to the game/);

  const region = await axOf('#screen-text');
  const live = (region.properties || []).find((property) => property.name === 'live');
  assert.equal(live?.value.value, 'polite');
  assert.deepEqual(texts(region), butler.rows.filter((row) => row !== ''));
  assert.ok(texts(region).includes(butler.rows[1]), 'row 2, story text, is in the live region');
  await page.close();
});

// Alt goes down in the game, the game loses the focus, Alt comes up where
// the focus is now, the focus comes back: Enter then runs the typed
// command (it is not Alt+Enter) and the page stays out of full screen.
// The focus leaves once to another element of the page and once to
// another tab brought to the front, where Alt is released.
test('Alt released while the game had no focus: LOOK and Enter run LOOK, no full screen', async () => {
  const page = await openGame();
  await toFirstPrompt(page);
  const ways = [
    ['another element', async () => {
      await page.evaluate(() => {
        const elsewhere = document.createElement('button');
        elsewhere.textContent = 'elsewhere';
        document.body.append(elsewhere);
        elsewhere.focus();
      });
      await page.keyboard.up('Alt');
    }],
    ['another tab', async () => {
      const other = await session.browser.newPage();
      await other.bringToFront();
      await other.keyboard.up('Alt');
      await other.close();
      await page.bringToFront();
    }],
  ];
  for (const [way, leave] of ways) {
    await page.keyboard.down('Alt');
    await h.sleep(100);
    await leave();
    await page.focus('#screen');
    await h.sleep(100);
    await h.typeText(page, 'look');
    await h.waitScreen(page, (s) => s.rows.includes('> LOOK'), `the typed LOOK (${way})`);
    await page.keyboard.press('Enter');
    await h.waitRow(page, 3, 'PRESS ANY KEY...', 5000).catch((e) => {
      throw new Error(`Enter after Alt went up in ${way} did not run LOOK: ${e.message}`);
    });
    assert.equal(await page.evaluate(() => !!document.fullscreenElement), false, `full screen (${way})`);
    await page.keyboard.press('Enter');
    await h.waitPrompt(page);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Pause holds the game, the next key resumes it, and Ctrl+Break ends it with 0', async () => {
  const page = await openGame();
  await toFirstPrompt(page);
  await page.keyboard.press('Pause');
  await h.sleep(200);
  const held = (await h.readScreen(page)).rows[1];
  await h.sleep(600);
  assert.equal((await h.readScreen(page)).rows[1], held, 'the clock moved while paused');
  await page.keyboard.press('KeyX');  // resumes, and is swallowed
  await h.waitScreen(page, (s) => s.rows[1] !== held, 'the clock to run again');
  assert.equal(h.promptRow(await h.readScreen(page)), 19, 'the resuming key was typed');
  await h.chord(page, ['Control'], 'Pause');
  assert.equal(await h.waitExit(page), '0');
  await page.close();
});

test('Ctrl+Scroll Lock ends the game with 0', async () => {
  const page = await openGame();
  await h.chord(page, ['Control'], 'ScrollLock');
  assert.equal(await h.waitExit(page), '0');
  await page.close();
});

// Five presses: stretched, stretched and smooth, aspect kept, aspect kept
// and smooth, and back to the 640 x 400 picture in the page.
test('Alt+Enter cycles full screen and comes back to the picture at 640 x 400', async () => {
  const page = await openGame();
  const state = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return {full: !!document.fullscreenElement, width: canvas.width, height: canvas.height};
  });
  await h.chord(page, ['Alt'], 'Enter');
  await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000});
  const full = await state();
  assert.ok(full.width !== 640 || full.height !== 400, 'the canvas took the screen\'s size');
  for (let press = 2; press <= 5; ++press) {
    await h.sleep(300);
    await h.chord(page, ['Alt'], 'Enter');
  }
  await page.waitForFunction(() => !document.fullscreenElement && document.getElementById('screen').width === 640,
                             {timeout: 5000});
  assert.deepEqual(await state(), {full: false, width: 640, height: 400});
  await h.waitRow(page, 21, 'Press any key to Continue...');
  await page.close();
});

// Random keys that the prompt takes and ignores (arrows, function and
// editing keys), sent as DOM events at once. The command entry handles one
// key event per pass (30 a second), so a storm is kept short here;
// bench/web_figures.sh sends 10,000.
test('a storm of random keys at the prompt leaves the picture whole and the game answering', async () => {
  const page = await openGame();
  const before = await toFirstPrompt(page);
  const keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'F3', 'F7', 'Home', 'End', 'PageUp', 'Insert'];
  await page.evaluate((keys, count) => {
    let seed = 17;
    const canvas = document.getElementById('screen');
    for (let i = 0; i < count; ++i) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      const code = keys[Math.floor((seed / 2147483648) * keys.length)];
      canvas.dispatchEvent(new KeyboardEvent('keydown', {code, key: code, bubbles: true}));
      canvas.dispatchEvent(new KeyboardEvent('keyup', {code, key: code, bubbles: true}));
    }
  }, keys, 150);
  const during = await h.readScreen(page);
  assert.equal(during.rows[16], before.rows[16], 'the room text changed during the storm');
  await h.typeText(page, 'n');
  await h.waitRow(page, 19, '> N', 30000);
  await page.keyboard.press('Enter');
  await h.waitRow(page, 17, 'You are quickly greeted by the BUTLER, a tall man with shallow eyes, who');
  assert.deepEqual(page.problems, []);
  await page.close();
});
