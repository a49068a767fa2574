// A static file server for the browser edition's folder, on 127.0.0.1 only.
//
//   node serve.mjs DIR [PORT]     (PORT 0 or left out: a free port)
//
// It prints the page's address. The browser tests use serve() too.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
};

function inside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

function refuse(response, status, text) {
  response.writeHead(status, {'Content-Type': 'text/plain'}).end(text + '\n');
}

// One request. Every name that is no file of the folder is refused here, and
// whatever else goes wrong is the caller's to answer.
async function answer(root, realRoot, request, response) {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    return refuse(response, 400, 'bad request');
  }
  // The file system takes no name with a NUL in it.
  if (name.includes('\0')) return refuse(response, 400, 'bad request');
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  // Nothing outside the folder, by name or through a symbolic link.
  if (!inside(root, file)) return refuse(response, 403, 'forbidden');
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch {
    return refuse(response, 404, 'not found');
  }
  if (!inside(realRoot, real)) return refuse(response, 403, 'forbidden');
  // Opened without waiting, so that a pipe in the folder cannot hold the
  // request; only a regular file is sent.
  let handle;
  try {
    handle = await fs.promises.open(
        real, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW | fs.constants.O_NONBLOCK);
  } catch {
    return refuse(response, 404, 'not found');
  }
  try {
    if (!(await handle.stat()).isFile()) return refuse(response, 404, 'not found');
    const data = await handle.readFile();
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    }).end(data);
  } finally {
    await handle.close();
  }
}

// Resolves with {server, url} once the server listens.
export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const realRoot = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    // No request ends the server: a fault is that request's 500.
    answer(root, realRoot, request, response).catch((error) => {
      console.error('serve: ' + request.url + ': ' + error.message);
      if (response.headersSent) response.destroy();
      else refuse(response, 500, 'server error');
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({server, url: 'http://127.0.0.1:' + server.address().port + '/'});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error('serve: ' + (dir || 'the folder') + ' has no index.html (make web builds it)');
    process.exit(1);
  }
  const {url} = await serve(dir, Number(process.argv[3] || 0));
  console.log('The browser edition is at ' + url + '  (Ctrl+C to stop)');
}
