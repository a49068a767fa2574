// Takes the README's picture of the browser edition: the page in headless
// Chromium, on the test clock (so that the picture is the same every time),
// a few frames into the quiz. WIDTHxHEIGHT sets the viewport (1024x800 by
// default); a viewport of a phone's size (390x844) is shown as on a touch
// screen. LANGUAGE (de-DE, fr, ...) starts the browser in that language.
//
//   node tools/web/page_screenshot.mjs WEB_DIR OUT.png [WIDTHxHEIGHT [LANGUAGE]]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launchChromium, newPage} from './chromium.mjs';
import {serve} from './serve.mjs';

const [webDir, out, size = '1024x800', language] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
if (!webDir || !out || !(width > 0 && height > 0)) {
  console.error('usage: page_screenshot.mjs WEB_DIR OUT.png [WIDTHxHEIGHT [LANGUAGE]]');
  process.exit(2);
}
const phone = Math.min(width, height) <= 480;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-shot-'));
const {server, url} = await serve(webDir);
const browser = await launchChromium(profile, ['--hide-scrollbars', ...(language
  ? ['--lang=' + language, '--accept-lang=' + language] : [])]);
try {
  const page = await newPage(browser);
  await page.setViewport({width, height, isMobile: phone, hasTouch: phone,
                          deviceScaleFactor: phone ? 2 : 1});
  await page.goto(url + '?test-clock=1990');
  const stopped = (after) => page.waitForFunction(
      (w) => window.arkentaPage.stoppedAtWait > w, {}, after);
  await stopped(0);
  await page.keyboard.press('d');  // Control > Demonstration
  const wait = await page.evaluate(() => window.arkentaPage.stoppedAtWait);
  await page.evaluate(() => window.arkentaPage.letWaitsPass(40));
  await stopped(wait + 39);
  await page.screenshot({path: out});
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
