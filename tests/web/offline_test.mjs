// The page kept for offline use by its service worker: it installs and starts
// again with the server gone, two copies at two paths of one site both start
// offline, and a redeploy under the same version reaches a returning visitor.
//
// Run by ctest (web_offline); what it needs is in touch_driver.mjs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {serve} from '../../tools/web/serve.mjs';
import {newPage} from '../../tools/web/chromium.mjs';
import {
  webDir, shots, scratch, web, DARK_GREY, LIGHT_GREY, waitForPixel, pagePoint
} from './touch_driver.mjs';

test('the page installs, and starts again with the server gone', async () => {
  const own = await serve(webDir);
  const page = await newPage(web.browser);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(own.url + '?complete');
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const cacheNames = await page.evaluate(() => caches.keys());
  assert.equal(cacheNames.length, 1);
  assert.equal(cacheNames[0].split(' ')[1], own.url, 'the cache carries the scope');
  assert.match(cacheNames[0].split(' ')[2], /^\d+\.\d+\.\d+-[0-9a-f]{16}$/,
               'and the release: the version and a hash of the files');

  await stop(own);
  await page.reload();
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box, offline');
  // A mouse's click on the box's words "<Enter>" is Enter: it keeps "Player".
  const onEnter = await pagePoint(page, 340, 148);
  await page.mouse.click(onEnter.x, onEnter.y);
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu, offline');
  await waitForPixel(page, 60, 26, LIGHT_GREY, 'About highlighted, offline');
  assert.deepEqual(problems, []);
  await page.close();
});

// --- Two copies on one site, and a redeploy ----------------------------------

const SOURCE = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

// The built page copied into dir; with change, its page written again from
// the sources with that change made to index.html (a redeploy), under the
// version given.
function deploy(dir, version, change = (html) => html) {
  fs.cpSync(webDir, dir, {recursive: true});
  const sources = path.join(dir + '-sources');
  fs.cpSync(path.join(SOURCE, 'src/page'), sources, {recursive: true});
  const html = path.join(sources, 'index.html');
  fs.writeFileSync(html, change(fs.readFileSync(html, 'utf8')));
  const data = process.env.ARKENTA_DATA_DIR;
  if (!data) throw new Error('ARKENTA_DATA_DIR is not set (ctest sets it)');
  execFileSync('node', [path.join(SOURCE, 'tools/web/make_page.mjs'), '--page', sources,
                        '--readme', path.join(SOURCE, 'README.md'), '--data', data,
                        '--po', path.join(SOURCE, 'po'), '--out', dir, '--version', version]);
}

// The server gone, its connections too (once only).
async function stop(own) {
  if (!own.server.listening) return;
  own.server.closeAllConnections();
  await new Promise((resolve) => own.server.close(resolve));
}

// A visit to url that ends with the page kept offline by its service worker.
async function visit(url) {
  const page = await newPage(web.browser);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  page.problems = problems;
  return page;
}

test('two copies at two paths of one site both start offline', async (t) => {
  const site = path.join(scratch, 'site');
  fs.mkdirSync(path.join(site, 'games'), {recursive: true});
  deploy(path.join(site, 'arkenta'), '1.1.0');
  deploy(path.join(site, 'games', 'arkenta-beta'), '1.2.0-beta');
  const own = await serve(site);
  t.after(() => stop(own));
  const urls = [own.url + 'arkenta/', own.url + 'games/arkenta-beta/'];
  for (const url of urls) await (await visit(url)).close();
  const check = await visit(urls[0]);
  const names = (await check.evaluate(() => caches.keys())).sort();
  assert.deepEqual(names.map((n) => n.split(' ')[1]), urls, 'one cache each');
  await check.close();
  await stop(own);
  for (const url of urls) {
    const page = await visit(url);
    await waitForPixel(page, 44, 50, DARK_GREY, url + ' offline');
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('a redeploy under the same version reaches a returning visitor', async (t) => {
  const dir = path.join(scratch, 'redeploy', 'arkenta');
  fs.mkdirSync(path.dirname(dir), {recursive: true});
  deploy(dir, '1.1.0');
  const own = await serve(path.dirname(dir));
  t.after(() => stop(own));
  const url = own.url + 'arkenta/';
  const first = await visit(url);
  await first.close();
  // The same version again, its page changed.
  fs.rmSync(dir, {recursive: true});
  deploy(dir, '1.1.0', (html) => html.replace('</h1>', ' <span id="redeployed">again</span></h1>'));
  // The visitor returns: the page kept starts, finds the new release and
  // says that it is ready.
  const page = await visit(url);
  assert.equal(await page.$('#redeployed'), null, 'the release kept starts');
  const found = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    return registration.installing !== null || registration.waiting !== null;
  });
  assert.ok(found, 'the browser finds the new release');
  await page.waitForFunction(() => !document.getElementById('update-notice').hidden);
  assert.match(await page.$eval('#update-notice', (e) => e.textContent),
               /new version is ready; it\s+starts next time/);
  await page.screenshot({path: path.join(shots, 'update-notice.png')});
  // Handed over (the browser takes a while), the next start is the new
  // release's, offline as well.
  await page.waitForFunction(async () =>
    (await navigator.serviceWorker.getRegistration()).waiting === null);
  await stop(own);
  await page.reload();
  await page.waitForFunction(() => document.getElementById('redeployed') !== null &&
                             window.arkentaPage.presents > 0);
  assert.equal(await page.$eval('#update-notice', (e) => e.hidden), true);
  assert.deepEqual(page.problems, []);
  await page.close();
});
