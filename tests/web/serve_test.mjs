// The page server (tools/web/serve.mjs): a request the file system cannot
// take is answered and the next is served; nothing outside the folder is
// sent, not through a symbolic link either.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {serve} from '../../tools/web/serve.mjs';

let top;
let server;
let url;

before(async () => {
  top = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-serve-'));
  const www = path.join(top, 'www');
  fs.mkdirSync(www);
  fs.writeFileSync(path.join(www, 'index.html'), 'the page\n');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'not for the web\n');
  fs.mkdirSync(path.join(top, 'private'));
  fs.writeFileSync(path.join(top, 'private', 'key.txt'), 'not for the web\n');
  fs.symlinkSync('../secret.txt', path.join(www, 'secret.txt'));
  fs.symlinkSync('../private', path.join(www, 'private'));
  fs.symlinkSync('index.html', path.join(www, 'same.html'));
  ({server, url} = await serve(www));
});

after(() => {
  server.close();
  fs.rmSync(top, {recursive: true, force: true});
});

async function get(name) {
  const response = await fetch(url + name);
  return {status: response.status, body: await response.text()};
}

test('a NUL in the name is a bad request and the server goes on', async () => {
  for (const name of ['%00', 'index.html%00.png']) {
    assert.equal((await get(name)).status, 400, name);
    assert.deepEqual(await get(''), {status: 200, body: 'the page\n'}, 'after ' + name);
  }
});

test('symbolic links are followed only within the folder', async () => {
  assert.equal((await get('secret.txt')).status, 403);
  assert.equal((await get('private/key.txt')).status, 403);
  assert.deepEqual(await get('same.html'), {status: 200, body: 'the page\n'});
});
