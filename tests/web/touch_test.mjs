// The browser edition played with a finger in Debian's headless Chromium
// with touch emulation: at phone and tablet sizes the picture lies wholly in
// the viewport and the on-screen keys beside or below it; taps start the
// quiz, move the bar and leave; the complete edition's first quiz is played
// to its result by taps alone; in Practice a drag and the on-screen PgUp
// turn the candidates; the page installs and starts again with the server
// gone.
//
// Run by ctest (web_touch) with ARKENTA_WEB_DIR, the built page (make web),
// and ARKENTA_TOUCH_SHOTS, a folder for the screenshots it leaves.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {serve} from '../../tools/web/serve.mjs';
import {launchChromium} from './chromium.mjs';
import {seedRecord, storedTexts} from './stored_record.mjs';

const webDir = process.env.ARKENTA_WEB_DIR;
if (!webDir || !fs.existsSync(path.join(webDir, 'index.html'))) {
  throw new Error('ARKENTA_WEB_DIR has no built page (make web; ctest sets it)');
}
const shots = process.env.ARKENTA_TOUCH_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-touch-'));
fs.mkdirSync(shots, {recursive: true});
const puppeteer = (await import('puppeteer-core')).default;

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-touch-test-'));
let browser;
let server;

before(async () => {
  browser = await launchChromium(puppeteer, path.join(scratch, 'profile'));
  server = await serve(webDir);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.server.close();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// The palette's colours as the page shows them.
const DARK_GREY = '85,85,85';
const LIGHT_GREY = '170,170,170';

async function openTouchPage(url, width, height) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.setViewport({width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
  await page.goto(url);
  await page.waitForFunction(() => window.arkentaPage.presents > 0, {timeout: 20000});
  page.problems = problems;
  return page;
}

// The colour of a picture pixel, "r,g,b".
function pixel(page, x, y) {
  return page.evaluate((px, py) => Array.from(window.arkentaPage.picture.getContext('2d')
      .getImageData(px, py, 1, 1).data.slice(0, 3)).join(','), x, y);
}

async function waitForPixel(page, x, y, colour, what) {
  await page.waitForFunction((px, py, c) => Array.from(window.arkentaPage.picture
      .getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)).join(',') === c,
  {timeout: 20000}, x, y, colour).catch(async () => {
    await page.screenshot({path: path.join(shots, 'failure.png')});  // to look at
    assert.fail(what + ': pixel ' + x + ', ' + y + ' is ' + await pixel(page, x, y) +
                ', not ' + colour);
  });
}

// Where picture point (x, y) is on the page, in CSS pixels of the viewport.
async function pagePoint(page, x, y) {
  const box = await page.$eval('#screen', (e) => {
    const r = e.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 350};
}

async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// A tap on an on-screen key (a selector of .touch-keys).
async function tapKey(page, selector) {
  const c = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  await page.touchscreen.tap(c.x, c.y);
}

function inside(inner, outer) {
  return inner.left >= outer.left - 0.5 && inner.top >= outer.top - 0.5 &&
      inner.right <= outer.right + 0.5 && inner.bottom <= outer.bottom + 0.5;
}

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

async function measure(page) {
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
      keys: Array.from(document.querySelectorAll('.touch-keys button'))
          .map((b) => ({name: b.textContent, hidden: b.offsetParent === null, ...rect(b)})),
    };
  });
}

// Control is open at start-up: Demonstration is its third item.
const DEMONSTRATION = [100, 54];
const BOTTOM_CANDIDATE = [570, 300];
const MIDDLE_CANDIDATE = [570, 185];
const MENU_BAR = [300, 6];

for (const [width, height] of [[390, 844], [844, 390], [768, 1024]]) {
  test('at ' + width + ' x ' + height + ' the picture fits and taps play', async () => {
    const page = await openTouchPage(server.url, width, height);
    const m = await measure(page);
    console.log(width + 'x' + height + ': ' + JSON.stringify({
      screen: m.screen, keys: m.keys.map((k) => [k.name, Math.round(k.left), Math.round(k.top),
                                                 Math.round(k.width), Math.round(k.height)]),
    }));
    assert.ok(inside(m.screen, m.viewport), 'the picture lies in the viewport');
    assert.ok(Math.abs(m.screen.width * 3 / 4 - m.screen.height) <= 1.5, 'the picture is 4:3');
    assert.ok(m.screen.width >= 0.5 * Math.min(width, height * 4 / 3), 'the picture is large');
    assert.ok(m.scrollWidth <= m.innerWidth, 'no sideways scroll');
    assert.equal(m.keys.length, 9);
    for (const key of m.keys) {
      assert.ok(!key.hidden, key.name + ' shown');
      assert.ok(key.width >= 44 && key.height >= 44, key.name + ' is finger-sized');
      assert.ok(!overlap(key, m.screen), key.name + ' does not cover the picture');
      assert.ok(inside(key, m.viewport), key.name + ' is in the viewport');
    }
    await page.screenshot({path: path.join(shots, 'menu-' + width + 'x' + height + '.png')});

    await tap(page, ...DEMONSTRATION);
    await waitForPixel(page, 500, 180, LIGHT_GREY, 'the quiz with the bar on the middle solid');
    await tap(page, ...BOTTOM_CANDIDATE);
    await waitForPixel(page, 500, 300, LIGHT_GREY, 'the bar on the bottom solid');
    assert.equal(await pixel(page, 500, 180), DARK_GREY, 'no bar on the middle solid');
    await page.screenshot({path: path.join(shots, 'quiz-' + width + 'x' + height + '.png')});
    await tap(page, ...MENU_BAR);
    await waitForPixel(page, 44, 50, DARK_GREY, 'the Control pull-down open again');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test('an on-screen key sends its key and looks pressed while held', async () => {
  const page = await openTouchPage(server.url, 390, 844);
  // Down twice and Enter: Demonstration.
  const centre = (selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  const down = await centre('.key-down');
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [down]});
  assert.equal(await page.$eval('.key-down', (e) => e.classList.contains('pressed')), true);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  assert.equal(await page.$eval('.key-down', (e) => e.classList.contains('pressed')), false);
  await page.touchscreen.tap(down.x, down.y);
  const enter = await centre('.key-enter');
  await page.touchscreen.tap(enter.x, enter.y);
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'Demonstration chosen with the keys');
  const esc = await centre('.key-esc');
  await page.touchscreen.tap(esc.x, esc.y);
  await waitForPixel(page, 44, 50, DARK_GREY, 'Esc left the quiz');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('two fingers, a cancelled touch and a storm of taps do no harm', async () => {
  const page = await openTouchPage(server.url, 844, 390);
  const cdp = await page.createCDPSession();
  // First finger on Demonstration, a second on Quit: only the first counts.
  const first = await pagePoint(page, ...DEMONSTRATION);
  const second = await pagePoint(page, 100, 82);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [first, second]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'the quiz, not Quit');
  // A touch that the browser cancels.
  const net = await pagePoint(page, 250, 200);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [net]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchCancel', touchPoints: []});
  // Hundreds of presses at once on the net and beside the picture.
  await page.evaluate(() => {
    const screen = document.getElementById('screen');
    const r = screen.getBoundingClientRect();
    for (let i = 0; i < 500; i++) {
      screen.dispatchEvent(new PointerEvent('pointerdown', {
        isPrimary: true, pointerType: 'touch', bubbles: true, cancelable: true,
        clientX: r.left + (i % 2 ? -20 : r.width * 0.3), clientY: r.top + r.height * 0.5,
      }));
    }
  });
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await page.evaluate(() => window.arkentaPage.state), 'running');
  assert.equal(await pixel(page, 500, 180), LIGHT_GREY, 'still asking, the bar where it was');
  await tap(page, ...MENU_BAR);
  await waitForPixel(page, 44, 50, DARK_GREY, 'the menu bar still leaves');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the complete edition\'s Quiz Level 1 is played to its result by taps alone', async () => {
  const page = await openTouchPage(server.url + '?complete', 844, 390);
  await seedRecord(page);
  // "Who is playing?" on the first start: a tap on the picture brings up the
  // system's keyboard (the page's text field takes the focus), and what is
  // typed there, corrected and sent with its Enter, is the name.
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box');
  await tap(page, 200, 200);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-entry');
  await page.keyboard.type('Anm');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('n B.');
  await page.keyboard.press('Enter');
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu');
  assert.match(await storedRecord(page) || '',
               /^player Ann B\.$/m, 'the name typed is the player');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
               'the picture has the focus again');
  await tap(page, 360, 8);   // the Quiz menu
  await waitForPixel(page, 345, 50, DARK_GREY, 'the Quiz pull-down');
  await tap(page, 400, 26);  // Quiz Level 1
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'the first question');
  // Each question answered with the middle solid; a tap beside the net
  // also cuts a wrong answer's fold-up short. The box at the end is dark
  // grey where the net would be.
  const deadline = Date.now() + 90000;
  let result = false;
  while (!result && Date.now() < deadline) {
    await tap(page, ...MIDDLE_CANDIDATE);
    await new Promise((resolve) => setTimeout(resolve, 250));
    result = await pixel(page, 95, 135) === DARK_GREY && await pixel(page, 395, 135) === DARK_GREY;
  }
  assert.ok(result, 'the result box after ten answers');
  await page.screenshot({path: path.join(shots, 'quiz-result-844x390.png')});
  const stored = await storedRecord(page);
  assert.match(stored || '', /quiz/i, 'the result is in the record');
  await tap(page, 200, 200);  // closes the box
  await waitForPixel(page, 345, 50, DARK_GREY, 'the Quiz menu again');
  // A reload keeps the record as it was.
  await page.reload();
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  assert.equal(await storedRecord(page), stored);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The record of results the page keeps, or undefined.
async function storedRecord(page) {
  return (await storedTexts(page)).indexedDb['arkenta-results'];
}

// The candidates' panel of the picture, to compare moments by.
function candidates(page) {
  return page.evaluate(() => Array.from(window.arkentaPage.picture.getContext('2d')
      .getImageData(500, 18, 140, 332).data).join(','));
}
function net(page) {
  return page.evaluate(() => Array.from(window.arkentaPage.picture.getContext('2d')
      .getImageData(0, 18, 499, 332).data).join(','));
}

test('in Practice a drag turns the candidates without answering, and PgUp tilts them', async () => {
  const page = await openTouchPage(server.url + '?complete', 844, 390);
  // A first start: no record kept by the tests before.
  await seedRecord(page);
  await page.reload();
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box');
  await tapKey(page, '.key-enter');  // keeps "Player"
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu');
  await tap(page, 100, 54);  // Control > Practice
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'the first question');
  const centre = (selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  const settle = () => new Promise((resolve) => setTimeout(resolve, 300));
  // Left holds them still for a few seconds: what changes then is the hand's.
  const left = await centre('.key-left');
  await page.touchscreen.tap(left.x, left.y);
  await settle();
  const still = await candidates(page);
  const netBefore = await net(page);
  // A finger on the marked (middle) candidate, right and down, up.
  const cdp = await page.createCDPSession();
  const start = await pagePoint(page, ...MIDDLE_CANDIDATE);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [start]});
  for (let i = 1; i <= 10; i++) {
    const p = await pagePoint(page, MIDDLE_CANDIDATE[0] + 3 * i, MIDDLE_CANDIDATE[1] + 2 * i);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [p]});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await settle();
  const dragged = await candidates(page);
  assert.notEqual(dragged, still, 'the drag turned the candidates');
  assert.equal(await net(page), netBefore, 'no answer: no message over the net');
  assert.equal(await pixel(page, 500, 180), LIGHT_GREY, 'the bar where it was');
  await page.screenshot({path: path.join(shots, 'practice-dragged-844x390.png')});
  // The on-screen PgUp: a tilt at once, then held.
  const pageUp = await centre('.key-pgup');
  await page.touchscreen.tap(pageUp.x, pageUp.y);
  await settle();
  const tilted = await candidates(page);
  assert.notEqual(tilted, dragged, 'PgUp tilted the candidates');
  await settle();
  assert.equal(await candidates(page), tilted, 'held after PgUp');
  assert.equal(await net(page), netBefore, 'still no answer');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the page installs, and starts again with the server gone', async () => {
  const own = await serve(webDir);
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(own.url + '?complete');
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const cacheNames = await page.evaluate(() => caches.keys());
  assert.equal(cacheNames.length, 1);
  assert.match(cacheNames[0], /^arkenta-\d+\.\d+/, 'the cache carries the version');

  own.server.closeAllConnections();
  await new Promise((resolve) => own.server.close(resolve));
  await page.reload();
  await page.waitForFunction(() => window.arkentaPage.presents > 0, {timeout: 20000});
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box, offline');
  // A mouse's click on the box's words "<Enter>" is Enter: it keeps "Player".
  const onEnter = await pagePoint(page, 340, 148);
  await page.mouse.click(onEnter.x, onEnter.y);
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu, offline');
  await waitForPixel(page, 60, 26, LIGHT_GREY, 'About highlighted, offline');
  assert.deepEqual(problems, []);
  await page.close();
});
