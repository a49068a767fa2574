// What the browser tests played with a finger share: one Chromium with touch
// emulation and the page's server for the test file that imports this, the
// folder the screenshots are left in, and taps, pixels and the test clock.
//
// Run by ctest (web_touch, web_touch_practice, web_offline) with
// ARKENTA_WEB_DIR, the built page (make web), and ARKENTA_TOUCH_SHOTS, a
// folder for the screenshots they leave.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';

import {browserForTests, newPage} from '../../tools/web/chromium.mjs';
import {storedTexts} from './stored_record.mjs';

export const webDir = process.env.ARKENTA_WEB_DIR;
if (!webDir || !fs.existsSync(path.join(webDir, 'index.html'))) {
  throw new Error('ARKENTA_WEB_DIR has no built page (make web; ctest sets it)');
}
export const shots = process.env.ARKENTA_TOUCH_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-touch-'));
fs.mkdirSync(shots, {recursive: true});

export const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-touch-test-'));
export const web = browserForTests({before, after}, webDir, scratch);

// The palette's colours as the page shows them.
export const DARK_GREY = '85,85,85';
export const LIGHT_GREY = '170,170,170';

export async function openTouchPage(url, width, height) {
  const page = await newPage(web.browser);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.setViewport({width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
  await page.goto(url);
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  page.problems = problems;
  return page;
}

// On the test clock: does what act() does, then waits for the program to
// stand still again (it has taken the input and drawn what follows).
export async function settled(page, act) {
  const stops = await page.evaluate(() => window.arkentaPage.stops);
  await act();
  await page.waitForFunction((n) => window.arkentaPage.stops > n, {}, stops);
}

// On the test clock: n waits pass, the time moving on to each deadline.
export function run(page, n) {
  return settled(page, () => page.evaluate((k) => window.arkentaPage.letWaitsPass(k), n));
}

// The colour of a picture pixel, "r,g,b".
export function pixel(page, x, y) {
  return page.evaluate((px, py) => Array.from(window.arkentaPage.picture.getContext('2d')
      .getImageData(px, py, 1, 1).data.slice(0, 3)).join(','), x, y);
}

export async function waitForPixel(page, x, y, colour, what) {
  await page.waitForFunction((px, py, c) => Array.from(window.arkentaPage.picture
      .getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)).join(',') === c,
  {}, x, y, colour).catch(async () => {
    await page.screenshot({path: path.join(shots, 'failure.png')});  // to look at
    assert.fail(what + ': pixel ' + x + ', ' + y + ' is ' + await pixel(page, x, y) +
                ', not ' + colour);
  });
}

// Where picture point (x, y) is on the page, in CSS pixels of the viewport.
export async function pagePoint(page, x, y) {
  const box = await page.$eval('#screen', (e) => {
    const r = e.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 350};
}

export async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// A tap on an on-screen key (a selector of .touch-keys).
export async function tapKey(page, selector) {
  const c = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  await page.touchscreen.tap(c.x, c.y);
}

export function inside(inner, outer) {
  return inner.left >= outer.left - 0.5 && inner.top >= outer.top - 0.5 &&
      inner.right <= outer.right + 0.5 && inner.bottom <= outer.bottom + 0.5;
}

export function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

export async function measure(page) {
  return page.evaluate(() => {
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
              width: r.width, height: r.height};
    };
    return {
      viewport: {left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight},
      scrollWidth: document.documentElement.scrollWidth,
      innerWidth: window.innerWidth,
      stage: rect(document.getElementById('stage')),
      screen: rect(document.getElementById('screen')),
      // The page's title and buttons, and the menu button they fold into;
      // shown: laid out on the page.
      header: {shown: document.querySelector('header').offsetParent !== null ||
                      getComputedStyle(document.querySelector('header')).display !== 'none',
               ...rect(document.querySelector('header'))},
      menuButton: {shown: getComputedStyle(document.getElementById('menu-button')).display !== 'none',
                    ...rect(document.getElementById('menu-button'))},
      sideways: {shown: document.getElementById('sideways-notice').offsetParent !== null,
                 text: document.getElementById('sideways-notice').textContent,
                 ...rect(document.getElementById('sideways-notice'))},
      keys: Array.from(document.querySelectorAll('.touch-keys button'))
          .map((b) => ({name: b.textContent, hidden: b.offsetParent === null, ...rect(b)})),
    };
  });
}

// Control is open at start-up: Demonstration is its third item.
export const DEMONSTRATION = [100, 54];
export const BOTTOM_CANDIDATE = [570, 300];
export const MIDDLE_CANDIDATE = [570, 185];
export const MENU_BAR = [300, 6];

// The record of results as the program keeps it in IndexedDB.
export async function storedRecord(page) {
  return (await storedTexts(page)).indexedDb['arkenta-results'];
}
