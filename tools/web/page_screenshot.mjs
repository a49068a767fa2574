// Takes the README's picture of the browser edition: the page in headless
// Chromium, on the test clock (so that the picture is the same every time),
// a few frames into the quiz.
//
//   node tools/web/page_screenshot.mjs WEB_DIR OUT.png
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from './serve.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const puppeteer = createRequire(path.join(ROOT, 'tests/web/package.json'))('puppeteer-core');
const [webDir, out] = process.argv.slice(2);
if (!webDir || !out) {
  console.error('usage: page_screenshot.mjs WEB_DIR OUT.png');
  process.exit(2);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-shot-'));
const args = ['--headless=new', '--disable-gpu', '--no-first-run',
              '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--user-data-dir=' + profile, '--hide-scrollbars'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const {server, url} = await serve(webDir);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 800});
  await page.goto(url + '?test-clock=1990');
  const stopped = (after) => page.waitForFunction(
      (w) => window.arkentaPage.stoppedAtWait > w, {}, after);
  await stopped(0);
  await page.keyboard.press('d');  // Control > Demonstration
  let wait = await page.evaluate(() => window.arkentaPage.stoppedAtWait);
  await page.evaluate(() => window.arkentaPage.letWaitsPass(40));
  await stopped(wait + 39);
  await page.screenshot({path: out});
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
