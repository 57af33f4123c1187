// Serves a folder on localhost for the browser build, with the two headers
// that make its page cross-origin isolated (the game's threads need shared
// memory). Plain Node, no packages.
//
//   node tools/web/serve.js FOLDER [PORT] [--no-isolation]
//
// PORT 0 picks a free port. The first line printed is the URL to open.
// --no-isolation leaves the headers out, as a plain static host would
// (the page then isolates itself through its service worker). The browser
// tests use serve() from here.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.png': 'image/png', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};

function respond(folder, isolation, request, response) {
  const url = new URL(request.url, 'http://localhost');
  let file = path.normalize(path.join(folder, decodeURIComponent(url.pathname)));
  if (file !== folder && !file.startsWith(folder + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    if (isolation) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    response.writeHead(200, headers).end(data);
  });
}

// Starts serving; resolves to the server once it listens.
function serve(folder, port, {isolation = true} = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => respond(root, isolation, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const [folder, port] = args.filter((a) => !a.startsWith('--'));
  serve(folder || '.', Number(port || 8080), {isolation: !args.includes('--no-isolation')}).then((server) => {
    console.log(`http://localhost:${server.address().port}/`);
  }, (error) => {
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
