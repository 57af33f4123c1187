// The page around the game: hosts without the isolation headers.
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const h = require('./lib/browser');

const session = h.useBrowser(nodeTest, {isolation: false});

// A plain static host: the service worker adds the headers, and the page
// starts the game after one reload.
test('without isolation headers the service worker isolates the page and the game starts', async () => {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  const loads = [];
  page.on('load', () => loads.push(Date.now()));
  await page.goto(session.url, {waitUntil: 'load'});
  await page.waitForFunction(() => /running/.test(document.getElementById('status').textContent), {timeout: 30000});
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), true);
  assert.equal(loads.length, 2, 'the page loaded once more under its service worker');
  await h.waitRow(page, 21, 'Press any key to Continue...');
  await context.close();
});

// A page that no service worker can help: it says so in words.
test('a page that cannot be isolated says why instead of hanging', async () => {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  await page.setBypassServiceWorker(true);
  await page.goto(session.url, {waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('status').classList.contains('problem'),
                             {timeout: 30000});
  const status = await h.statusText(page);
  assert.match(status, /cannot start here: the browser gives this page no shared memory/);
  assert.doesNotMatch(status, /Cross-Origin|isolated/);
  assert.ok(logged.some((line) => /Cross-Origin-Embedder-Policy: require-corp/.test(line)), logged.join(' | '));
  await context.close();
});
