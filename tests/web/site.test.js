// The published folder (build-web/site/, tools/web/assemble_site.sh): all a
// host needs and nothing of the build; after one visit the game starts with
// the network off; a newly published version replaces the old one on the
// next visit; a copy that mixes two versions stops loudly.
'use strict';
const nodeTest = require('node:test');
const {test} = nodeTest;
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./lib/browser');
const {serve} = require('../../tools/web/serve.js');

const session = h.useBrowser(nodeTest);
const site = path.join(h.webBuild, 'site');

// A copy of the published folder to serve and change.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaline-site-'));
  fs.cpSync(site, folder, {recursive: true});
  return folder;
}

async function visit(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// The worker has kept every file of the folder's version.
async function waitKept(page) {
  const version = await page.evaluate(async () => (await (await fetch('files.json')).json()).version);
  await page.waitForFunction(async (version) => {
    const names = await caches.keys();
    if (!names.includes('tessaline-' + version)) return false;
    return (await (await caches.open('tessaline-' + version)).keys()).length >= 11;
  }, {timeout: 20000, polling: 200}, version);
}

// Serves a copy of the site and visits it once, in a context of its own,
// until the worker has kept every file: the first visit both tests start
// from. The first page is closed; the server still runs.
async function firstVisit() {
  const folder = copySite();
  const server = await serve(folder, 0);
  const url = `http://localhost:${server.address().port}/`;
  const context = await session.browser.createBrowserContext();
  const first = await visit(context, url);
  await h.waitRow(first, 21, 'Press any key to Continue...');
  await waitKept(first);
  await first.close();
  return {folder, server, url, context};
}

test('the published folder holds the page and the game, and nothing of the build', () => {
  const files = fs.readdirSync(site).sort();
  assert.deepEqual(files, ['files.json', 'icon-128.png', 'icon-256.png', 'icon-32.png', 'index.html',
                           'manifest.webmanifest', 'page.css', 'page.js', 'service-worker.js', 'tessaline.js',
                           'tessaline.wasm', 'tessaline.worker.js']);
  const list = JSON.parse(fs.readFileSync(path.join(site, 'files.json'), 'utf8'));
  for (const [file, sha] of Object.entries(list.files)) {
    assert.equal(crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest('hex'), sha, file);
  }
  assert.match(fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8'), new RegExp(`'${list.version}'`));
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(site, file));
    for (const local of [h.root, os.homedir(), 'CMakeFiles', '/usr/share/emscripten']) {
      assert.equal(bytes.includes(local), false, `${file} names ${local}`);
    }
  }
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  for (const field of ['name', 'short_name', 'start_url', 'display', 'background_color', 'theme_color']) {
    assert.ok(manifest[field], field);
  }
  for (const icon of manifest.icons) assert.ok(files.includes(icon.src), icon.src);
});

test('after one visit the game starts with the network off', async () => {
  const {folder, server, url, context} = await firstVisit();
  server.close();
  server.closeAllConnections();

  const offline = await context.newPage();
  await offline.setOfflineMode(true);
  await offline.goto(url, {waitUntil: 'load'});
  await h.waitRow(offline, 21, 'Press any key to Continue...');
  assert.match(await h.statusText(offline), /running/);
  await context.close();
  fs.rmSync(folder, {recursive: true, force: true});
});

// Publishing: files.json and the worker's version follow the changed file,
// as tools/web/assemble_site.sh writes them.
function publishChange(folder, file, change) {
  const target = path.join(folder, file);
  fs.writeFileSync(target, change(fs.readFileSync(target, 'utf8')));
  const list = JSON.parse(fs.readFileSync(path.join(folder, 'files.json'), 'utf8'));
  list.files[file] = crypto.createHash('sha256').update(fs.readFileSync(target)).digest('hex');
  const old = list.version;
  list.version = crypto.createHash('sha256').update(JSON.stringify(list.files)).digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(folder, 'files.json'), JSON.stringify(list, null, 2));
  const worker = path.join(folder, 'service-worker.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(`'${old}'`, `'${list.version}'`));
}

test('a newly published version replaces the kept one on the next visit', async () => {
  const {folder, server, url, context} = await firstVisit();

  publishChange(folder, 'index.html', (text) => text.replace('Ormsgrave, Episode Eleven', 'Ormsgrave, Episode Eleven, new'));
  const next = await visit(context, url);
  await next.waitForFunction(() => /new$/.test(document.querySelector('h1 small').textContent), {timeout: 20000});
  await h.waitRow(next, 21, 'Press any key to Continue...');
  await waitKept(next);
  assert.equal((await next.evaluate(() => caches.keys())).length, 1, 'the old version is still kept');
  assert.deepEqual(next.problems, []);
  await context.close();
  server.close();
  fs.rmSync(folder, {recursive: true, force: true});
});

test('a copy that mixes an old script with a new WebAssembly stops and says so', async () => {
  const folder = copySite();
  fs.appendFileSync(path.join(folder, 'tessaline.js'), '\n// an older build\n');
  const server = await serve(folder, 0);
  const context = await session.browser.createBrowserContext();
  const page = await visit(context, `http://localhost:${server.address().port}/`);
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  await page.waitForFunction(() => document.getElementById('status').classList.contains('problem'),
                             {timeout: 15000});
  assert.match(await h.statusText(page), /damaged: its files come from two different versions\. Reload/);
  assert.equal(await page.evaluate(() => typeof window.Module === 'undefined' || !window.Module.calledRun), true);
  await context.close();
  server.close();
  fs.rmSync(folder, {recursive: true, force: true});
});
