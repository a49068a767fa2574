// The browser edition played with a finger in Debian's headless Chromium
// with touch emulation: at phone and tablet sizes the picture lies wholly in
// the viewport and the on-screen keys beside or below it; taps start the
// quiz, move the bar and leave; the page's menu on a phone; the complete
// edition's first quiz is played to its result by taps alone; a listed
// player picked by a finger.
//
// Run by ctest (web_touch); what it needs is in touch_driver.mjs.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {seedRecord} from './stored_record.mjs';
import {
  shots, web, DARK_GREY, LIGHT_GREY, openTouchPage, settled, run, pixel, waitForPixel, pagePoint,
  tap, inside, overlap, measure, DEMONSTRATION, BOTTOM_CANDIDATE, MIDDLE_CANDIDATE, MENU_BAR,
  storedRecord
} from './touch_driver.mjs';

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
