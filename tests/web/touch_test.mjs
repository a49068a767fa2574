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
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {serve} from '../../tools/web/serve.mjs';
import {browserForTests, newPage} from '../../tools/web/chromium.mjs';
import {seedRecord, storedTexts} from './stored_record.mjs';

const webDir = process.env.ARKENTA_WEB_DIR;
if (!webDir || !fs.existsSync(path.join(webDir, 'index.html'))) {
  throw new Error('ARKENTA_WEB_DIR has no built page (make web; ctest sets it)');
}
const shots = process.env.ARKENTA_TOUCH_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-touch-'));
fs.mkdirSync(shots, {recursive: true});

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-touch-test-'));
const web = browserForTests({before, after}, webDir, scratch);

// The palette's colours as the page shows them.
const DARK_GREY = '85,85,85';
const LIGHT_GREY = '170,170,170';

async function openTouchPage(url, width, height) {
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
async function settled(page, act) {
  const stops = await page.evaluate(() => window.arkentaPage.stops);
  await act();
  await page.waitForFunction((n) => window.arkentaPage.stops > n, {}, stops);
}

// On the test clock: n waits pass, the time moving on to each deadline.
function run(page, n) {
  return settled(page, () => page.evaluate((k) => window.arkentaPage.letWaitsPass(k), n));
}

// The colour of a picture pixel, "r,g,b".
function pixel(page, x, y) {
  return page.evaluate((px, py) => Array.from(window.arkentaPage.picture.getContext('2d')
      .getImageData(px, py, 1, 1).data.slice(0, 3)).join(','), x, y);
}

async function waitForPixel(page, x, y, colour, what) {
  await page.waitForFunction((px, py, c) => Array.from(window.arkentaPage.picture
      .getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)).join(',') === c,
  {}, x, y, colour).catch(async () => {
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
const DEMONSTRATION = [100, 54];
const BOTTOM_CANDIDATE = [570, 300];
const MIDDLE_CANDIDATE = [570, 185];
const MENU_BAR = [300, 6];

// A phone on its side, upright, and a tablet upright. On a phone the
// page's title and buttons fold into one menu button in a corner and the
// picture takes the whole height (sideways) or width (upright), where the
// page says that the phone plays best sideways.
const LAYOUTS = [
  {width: 390, height: 844, phone: true, sideways: false},
  {width: 844, height: 390, phone: true, sideways: true},
  {width: 768, height: 1024, phone: false},
];
for (const {width, height, phone, sideways} of LAYOUTS) {
  test('at ' + width + ' x ' + height + ' the picture fits and taps play', async () => {
    const page = await openTouchPage(web.server.url, width, height);
    const m = await measure(page);
    console.log(width + 'x' + height + ': ' + JSON.stringify({
      screen: m.screen, header: m.header, menuButton: m.menuButton,
      keys: m.keys.map((k) => [k.name, Math.round(k.left), Math.round(k.top),
                               Math.round(k.width), Math.round(k.height)]),
    }));
    assert.ok(inside(m.screen, m.viewport), 'the picture lies in the viewport');
    if (phone) {
      assert.equal(m.header.shown, false, 'the title and buttons are folded away');
      assert.ok(m.menuButton.shown, 'the menu button');
      assert.ok(m.menuButton.width <= 48 && m.menuButton.height <= 48 &&
                m.menuButton.width >= 44, 'a small, finger-sized menu button');
      assert.ok(m.menuButton.top <= 8 && (m.menuButton.left <= 8 || m.menuButton.right >= width - 8),
                'the menu button in a top corner');
      assert.ok(!overlap(m.menuButton, m.screen), 'the menu button covers no picture');
      for (const key of m.keys) assert.ok(!overlap(m.menuButton, key), 'nor the key ' + key.name);
      if (sideways) {
        assert.ok(m.screen.height >= height - 2, 'the whole height: ' + m.screen.height);
        assert.equal(m.sideways.shown, false, 'no notice held sideways');
      } else {
        assert.ok(m.screen.width >= width - 2, 'the whole width: ' + m.screen.width);
        assert.ok(m.sideways.shown, 'upright, the notice');
        assert.match(m.sideways.text, /sideways/);
        assert.ok(!overlap(m.sideways, m.screen) && inside(m.sideways, m.viewport),
                  'the notice beside the picture');
      }
    } else {
      assert.ok(m.header.shown && !m.menuButton.shown, 'the title and buttons as ever');
    }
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

test('on a phone the menu button opens the page\'s menu, and the page says "tap"', async () => {
  const page = await openTouchPage(web.server.url + '?complete', 844, 390);
  page.on('dialog', (dialog) => dialog.dismiss());
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'deny'});
  await page.tap('#menu-button');
  const rows = await page.$$eval('header a, header button', (list) => list.map((e) => {
    const r = e.getBoundingClientRect();
    return {name: e.textContent.trim(), shown: e.offsetParent !== null, top: r.top,
            bottom: r.bottom, left: r.left, right: r.right, height: r.height};
  }));
  const names = rows.filter((r) => r.shown).map((r) => r.name);
  assert.deepEqual(names, ['Demonstration', 'Complete edition', 'Full screen', 'Screenshot',
                           'Download my results']);
  for (const row of rows) {
    assert.ok(row.height >= 44, row.name + ' is finger-sized: ' + row.height);
    assert.ok(inside(row, {left: 0, top: 0, right: 844, bottom: 390}), row.name + ' in view');
  }
  await page.screenshot({path: path.join(shots, 'page-menu-844x390.png')});
  // A choice closes the menu and gives the picture its focus back.
  await page.tap('#download-results-button');
  assert.equal(await page.$eval('header', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.equal(await page.$eval('#focus-hint', (e) => e.hidden), true);
  // A tap beside the picture takes its focus: the page says how to give it
  // back, in a finger's word.
  await page.touchscreen.tap(90, 100);
  assert.equal(await page.$eval('#focus-hint', (e) => !e.hidden && e.textContent.trim()),
               'Tap to play');
  await tap(page, 200, 200);
  assert.equal(await page.$eval('#focus-hint', (e) => e.hidden), true);
  // The demonstration keeps no results: nothing to download.
  await page.goto(web.server.url);
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await page.tap('#menu-button');
  assert.equal(await page.$eval('#download-results-button', (e) => e.offsetParent), null);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('an on-screen key sends its key and looks pressed while held', async () => {
  const page = await openTouchPage(web.server.url, 390, 844);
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
  const page = await openTouchPage(web.server.url + '?test-clock=1990', 844, 390);
  const touch = (type, touchPoints) => settled(page, () =>
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints}));
  const cdp = await page.createCDPSession();
  // First finger on Demonstration, a second on Quit: only the first counts.
  const first = await pagePoint(page, ...DEMONSTRATION);
  const second = await pagePoint(page, 100, 82);
  await touch('touchStart', [first, second]);
  await touch('touchEnd', []);
  await run(page, 3);
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'the quiz, not Quit');
  // A touch that the browser cancels.
  const net = await pagePoint(page, 250, 200);
  await touch('touchStart', [net]);
  await touch('touchCancel', []);
  // Hundreds of presses at once on the net and beside the picture.
  await settled(page, () => page.evaluate(() => {
    const screen = document.getElementById('screen');
    const r = screen.getBoundingClientRect();
    for (let i = 0; i < 500; i++) {
      screen.dispatchEvent(new PointerEvent('pointerdown', {
        isPrimary: true, pointerType: 'touch', bubbles: true, cancelable: true,
        clientX: r.left + (i % 2 ? -20 : r.width * 0.3), clientY: r.top + r.height * 0.5,
      }));
    }
  }));
  await run(page, 3);
  assert.equal(await page.evaluate(() => window.arkentaPage.state), 'running');
  assert.equal(await pixel(page, 500, 180), LIGHT_GREY, 'still asking, the bar where it was');
  await settled(page, () => tap(page, ...MENU_BAR));
  await run(page, 3);
  await waitForPixel(page, 44, 50, DARK_GREY, 'the menu bar still leaves');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the complete edition\'s Quiz Level 1 is played to its result by taps alone', async () => {
  // On the test clock: each tap is followed by the program standing still
  // again, however long a loaded machine takes.
  const page = await openTouchPage(web.server.url + '?complete&test-clock=1990', 844, 390);
  await seedRecord(page);
  // "Who is playing?" on the first start: the page says that a tap brings
  // up the system's keyboard; a tap on the name's field does (the page's
  // text field takes the focus), and what is typed there, corrected and sent
  // with its Enter, is the name.
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box');
  await page.waitForFunction(() => !document.getElementById('type-hint').hidden);
  assert.match(await page.$eval('#type-hint', (e) => e.textContent), /tap the box/i);
  await tap(page, 200, 106);  // the name's field
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-entry');
  assert.equal(await page.$eval('#type-hint', (e) => e.hidden), true, 'the keyboard is up');
  await page.keyboard.type('Anm');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('n B.');
  await page.keyboard.press('Enter');
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu');
  assert.match(await storedRecord(page) || '',
               /^player Ann B\.$/m, 'the name typed is the player');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
               'the picture has the focus again');
  assert.equal(await page.$eval('#type-hint', (e) => e.hidden), true);
  await settled(page, () => tap(page, 360, 8));   // the Quiz menu
  await waitForPixel(page, 345, 50, DARK_GREY, 'the Quiz pull-down');
  await settled(page, () => tap(page, 400, 26));  // Quiz Level 1
  await run(page, 3);
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'the first question');
  // Each question answered with the middle solid; a tap beside the net
  // also cuts a wrong answer's fold-up short. The box at the end is dark
  // grey where the net would be. Ten questions take far fewer taps than
  // this bound.
  let result = false;
  for (let taps = 0; !result && taps < 200; taps++) {
    await settled(page, () => tap(page, ...MIDDLE_CANDIDATE));
    await run(page, 20);
    result = await pixel(page, 95, 135) === DARK_GREY && await pixel(page, 395, 135) === DARK_GREY;
  }
  assert.ok(result, 'the result box after ten answers');
  await page.screenshot({path: path.join(shots, 'quiz-result-844x390.png')});
  const stored = await storedRecord(page);
  assert.match(stored || '', /quiz/i, 'the result is in the record');
  await settled(page, () => tap(page, 200, 200));  // closes the box
  await run(page, 3);
  await waitForPixel(page, 345, 50, DARK_GREY, 'the Quiz menu again');
  // A reload keeps the record as it was.
  await page.reload();
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  assert.equal(await storedRecord(page), stored);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a finger picks a listed player; only a tap on the name\'s field brings up the keyboard', async () => {
  const page = await openTouchPage(web.server.url + '?complete&test-clock=1990', 844, 390);
  await seedRecord(page, {}, {'arkenta-results': 'arkenta results 2\nplayer Anna\nplayer Ben\n'});
  await page.reload();
  // Ben plays; Control > Player... (its fifth item) opens the box.
  await waitForPixel(page, 60, 26, LIGHT_GREY, 'About highlighted');
  await settled(page, () => tap(page, 80, 83));
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box');
  // Ben, who played last, is listed first (row 158), Anna below him.
  await settled(page, () => tap(page, 150, 178));
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'text-entry',
                  'a tap on a name is no call for the keyboard');
  assert.match(await storedRecord(page) || '', /player Anna\n$/, 'Anna plays');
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
  // On the test clock, where the candidates turn only as the test lets
  // time pass.
  const page = await openTouchPage(web.server.url + '?complete&test-clock=1990', 844, 390);
  // A first start: no record kept by the tests before.
  await seedRecord(page);
  await page.reload();
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await waitForPixel(page, 95, 135, DARK_GREY, 'the player box');
  await settled(page, () => tapKey(page, '.key-enter'));  // keeps "Player"
  await waitForPixel(page, 44, 50, DARK_GREY, 'the start-up menu');
  await settled(page, () => tap(page, 100, 54));  // Control > Practice
  await run(page, 3);
  await waitForPixel(page, 500, 180, LIGHT_GREY, 'the first question');
  const centre = (selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  const settle = () => run(page, 10);
  // Left holds them still for a few seconds: what changes then is the hand's.
  const left = await centre('.key-left');
  await settled(page, () => page.touchscreen.tap(left.x, left.y));
  await settle();
  const still = await candidates(page);
  const netBefore = await net(page);
  // A finger on the marked (middle) candidate, right and down, up.
  const cdp = await page.createCDPSession();
  const touch = (type, touchPoints) => settled(page, () =>
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints}));
  const start = await pagePoint(page, ...MIDDLE_CANDIDATE);
  await touch('touchStart', [start]);
  for (let i = 1; i <= 10; i++) {
    const p = await pagePoint(page, MIDDLE_CANDIDATE[0] + 3 * i, MIDDLE_CANDIDATE[1] + 2 * i);
    await touch('touchMove', [p]);
    await run(page, 1);
  }
  await touch('touchEnd', []);
  await settle();
  const dragged = await candidates(page);
  assert.ok(dragged !== still, 'the drag turned the candidates');
  assert.equal(await net(page), netBefore, 'no answer: no message over the net');
  assert.equal(await pixel(page, 500, 180), LIGHT_GREY, 'the bar where it was');
  await page.screenshot({path: path.join(shots, 'practice-dragged-844x390.png')});
  // The on-screen PgUp: a tilt at once, then held.
  const pageUp = await centre('.key-pgup');
  await settled(page, () => page.touchscreen.tap(pageUp.x, pageUp.y));
  await settle();
  const tilted = await candidates(page);
  assert.ok(tilted !== dragged, 'PgUp tilted the candidates');
  await settle();
  assert.ok(await candidates(page) === tilted, 'held after PgUp');
  assert.equal(await net(page), netBefore, 'still no answer');
  assert.deepEqual(page.problems, []);
  await page.close();
});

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
                        '--out', dir, '--version', version]);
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
