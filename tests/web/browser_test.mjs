// The browser edition in Debian's headless Chromium: the page's canvas must
// show exactly the frames the scripted host presents for the same session
// and seed, from the server and straight from the file, in a worker and on
// the page; the end of the program (Quit, a missing data file, a worker that
// cannot run it) must show on the page.
//
// Run by ctest (web_browser); what it needs is in page_driver.mjs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {serve} from '../../tools/web/serve.mjs';
import {
  SOURCE, required, webDir, demonstration, seed, scratch, web, openPage, stoppedAfter,
  canvasPixels, assertSamePicture, playSession
} from './page_driver.mjs';

test('the page shows the scripted host\'s frames for the same session', async () => {
  const page = await playSession(demonstration);
  await page.close();
});


test('the page opens straight from the file', async () => {
  const page = await openPage('file://' + path.resolve(webDir, 'index.html') +
                              '?test-clock=' + seed);
  await stoppedAfter(page, 0);
  assertSamePicture(await canvasPixels(page, 'picture'), 'start-up');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Quit shows that the program has ended, and it starts again', async () => {
  const page = await openPage(web.server.url + '?test-clock=' + seed);
  await stoppedAfter(page, 0);
  await page.keyboard.press('q');  // Control > Quit
  await page.waitForFunction(() => window.arkentaPage.state === 'ended');
  assert.equal(await page.evaluate(() => window.arkentaPage.exitStatus), 0);
  assert.equal(await page.$eval('#ended', (e) => !e.hidden), true);
  assert.equal(await page.$eval('#ended-title', (e) => e.textContent), 'The program has ended.');

  await page.click('#restart-button');
  await page.waitForFunction(() => window.arkentaPage.state === 'running' &&
                             window.arkentaPage.stoppedAtWait > 0);
  assertSamePicture(await canvasPixels(page, 'picture'), 'start-up');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a missing or damaged data file shows the program\'s message on the page', async () => {
  const cases = [
    {
      name: 'missing',
      leaveOut: 'akobj08.dat',
      // The program's message, then the line that names the file and why.
      message: 'An Arkenta data file is missing.  Please check that Arkenta\n' +
               'has been installed in the current directory.\n' +
               'arkenta: akobj08.dat: No such file or directory',
    },
    {
      name: 'damaged',
      truncate: 'akshapes.dat',  // read at start-up: the error reaches the shell
      message: 'The Arkenta data file akshapes.dat is incomplete: ' +
               'it is shorter than its three sections.',
    },
  ];
  for (const c of cases) {
    const broken = path.join(scratch, 'broken-' + c.name);
    const data = path.join(broken, 'data');
    fs.mkdirSync(data, {recursive: true});
    fs.cpSync(required('ARKENTA_DATA_DIR'), data, {recursive: true,
      filter: (file) => !file.endsWith('.dat') || path.basename(file) !== c.truncate});
    if (c.truncate) {
      const whole = fs.readFileSync(path.join(required('ARKENTA_DATA_DIR'), c.truncate));
      fs.writeFileSync(path.join(data, c.truncate), whole.subarray(0, 100));
    }
    for (const name of ['arkenta.js', 'arkenta-wasm.js']) {
      fs.copyFileSync(path.join(webDir, name), path.join(broken, name));
    }
    execFileSync('node', [path.join(SOURCE, 'tools/web/make_page.mjs'),
                          '--page', path.join(SOURCE, 'src/page'),
                          '--readme', path.join(SOURCE, 'README.md'),
                          '--data', data, '--po', path.join(SOURCE, 'po'), '--out', broken,
                          ...(c.leaveOut ? ['--leave-out', c.leaveOut] : [])]);
    const page = await openPage('file://' + path.join(broken, 'index.html'));
    await page.waitForFunction(() => window.arkentaPage.state === 'ended');
    assert.equal(await page.evaluate(() => window.arkentaPage.exitStatus), 1, c.name);
    const message = await page.$eval('#ended-message', (e) => !e.hidden && e.textContent);
    assert.equal(message, c.message, c.name);
    await page.close();
  }
});

// --- Where the program runs ---------------------------------------------------

test('the program runs in a worker, and without one on the page with the same frames', async () => {
  const page = await openPage(web.server.url + '?test-clock=' + seed);
  await stoppedAfter(page, 0);
  assert.equal(await page.evaluate(() => window.arkentaPage.path), 'worker');
  await page.close();
  // A browser without OffscreenCanvas.
  const fallback = await playSession(demonstration, () => {
    delete window.OffscreenCanvas;
  });
  assert.equal(await fallback.evaluate(() => window.arkentaPage.path), 'page');
  await fallback.close();
});

test('a worker that cannot run the program shows why the program ended', async () => {
  const cases = [
    {name: 'no-wasm', remove: 'arkenta.wasm', says: 'The program (arkenta.wasm) could not be loaded: HTTP 404'},
    {name: 'no-worker', remove: 'worker.js', says: 'The program stopped: the program\'s worker (worker.js) could not be loaded'},
    {name: 'throwing-worker', replace: ['worker.js', 'throw new Error(\'broken on purpose\');'],
     says: 'The program stopped: Uncaught Error: broken on purpose'},
  ];
  for (const c of cases) {
    const copy = path.join(scratch, 'worker-' + c.name);
    fs.cpSync(webDir, copy, {recursive: true});
    if (c.remove) fs.rmSync(path.join(copy, c.remove));
    if (c.replace) fs.writeFileSync(path.join(copy, c.replace[0]), c.replace[1]);
    const broken = await serve(copy);
    try {
      const page = await openPage(broken.url);
      await page.waitForFunction(() => window.arkentaPage.state === 'ended');
      assert.equal(await page.evaluate(() => window.arkentaPage.exitStatus), 1, c.name);
      const message = await page.$eval('#ended-message', (e) => !e.hidden && e.textContent);
      assert.equal(message, c.says, c.name);
      await page.close();
    } finally {
      broken.server.close();
    }
  }
});
