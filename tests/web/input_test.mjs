// Keys and taps on the page in headless Chromium: the program's keys stay in
// the page and the browser's keys work, PrintScreen and the button download
// the exact picture, a flood of inputs reaches the program in order, and a
// key held from before the start is no command.
//
// Run by ctest (web_input); what it needs is in page_driver.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {until} from '../../tools/web/chromium.mjs';
import {
  HEIGHT, WIDTH, seed, scratch, web, openPage, stoppedAfter, canvasPixels, assertSamePicture
} from './page_driver.mjs';

// What the page holds that the tests call in it (page.evaluate).
/* global canvasBase64 */

test('the program\'s keys stay in the page and the browser\'s keys work', async () => {
  // A small window, so that the page could scroll.
  const page = await openPage(web.server.url, {width: 800, height: 500});
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  assert.ok(await page.evaluate(() => document.body.scrollHeight > window.innerHeight));
  await page.evaluate(() => {
    window.seenKeys = [];
    // Listeners on the window run after the page's own handler.
    window.addEventListener('keydown', (e) => window.seenKeys.push(
        (e.ctrlKey ? 'Control+' : '') + e.key + ':' + e.defaultPrevented));
  });
  for (const key of ['ArrowDown', 'PageDown', 'End', ' ', 'ArrowUp']) {
    await page.keyboard.press(key);
  }
  for (const key of ['F5', 'F12']) await page.keyboard.press(key);
  for (const letter of ['r', 'w']) {
    await page.keyboard.down('Control');
    await page.keyboard.press(letter);
    await page.keyboard.up('Control');
  }
  const seen = await page.evaluate(() => window.seenKeys.filter((k) => !k.endsWith('Control:false')));
  assert.deepEqual(seen, [
    'ArrowDown:true', 'PageDown:true', 'End:true', ' :true', 'ArrowUp:true',
    'F5:false', 'F12:false', 'Control+r:false', 'Control+w:false',
  ]);
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the page scrolled');

  // F11, Alt+Enter and the button toggle full screen, which takes the
  // picture alone.
  const fullscreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await fullscreen(), 'stage');
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.click('#fullscreen-button');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await fullscreen(), 'stage');
  await page.evaluate(() => document.exitFullscreen());

  // Until the picture has the focus, the page says how to give it.
  await page.focus('#start-demo');
  assert.equal(await page.$eval('#focus-hint', (e) => !e.hidden && e.textContent.trim()),
               'Click to play');
  await page.click('#stage');
  assert.equal(await page.$eval('#focus-hint', (e) => e.hidden), true);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('PrintScreen and the button download the exact picture', async () => {
  const downloads = path.join(scratch, 'downloads');
  // A page's second download waits for the user's leave: one page each.
  for (const how of ['PrintScreen', 'button']) {
    fs.rmSync(downloads, {recursive: true, force: true});
    fs.mkdirSync(downloads);
    const page = await openPage(web.server.url + '?test-clock=' + seed);
    await stoppedAfter(page, 0);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    if (how === 'PrintScreen') {
      await page.keyboard.press('PrintScreen');
    } else {
      await page.click('#screenshot-button');
    }
    let names = [];
    await until(() => {
      names = fs.readdirSync(downloads).filter((n) => n.endsWith('.png'));
      return names.length > 0;
    });
    assert.equal(names.length, 1, how + ': downloads ' + names.join(', '));
    assert.match(names[0], /^arkenta-\d{8}-\d{6}\.png$/);
    const png = fs.readFileSync(path.join(downloads, names[0]));
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [WIDTH, HEIGHT]);
    // Decoded by the browser, the picture is the program's, pixel for pixel.
    const decoded = await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return canvasBase64(canvas);
    }, png.toString('base64'));
    assertSamePicture(Buffer.from(decoded, 'base64'), 'start-up');
    await page.close();
  }
});

test('a flood of keys and taps reaches the program in order, 15 at most at once', async () => {
  const page = await openPage(web.server.url + '?test-clock=' + seed);
  let wait = await stoppedAfter(page, 0);
  // In one moment, as a key held down with a full buffer: Right and Left
  // seven times and Right, then Quit 25 times, which the full buffer drops.
  const burst = (inputs) => page.evaluate((list) => {
    const screen = document.getElementById('screen');
    const box = screen.getBoundingClientRect();
    for (const input of list) {
      if (typeof input === 'string') {
        screen.dispatchEvent(new KeyboardEvent('keydown', {key: input, code: input,
                                                           bubbles: true, cancelable: true}));
      } else {
        screen.dispatchEvent(new PointerEvent('pointerdown', {
          isPrimary: true, pointerType: 'mouse', button: 0, bubbles: true, cancelable: true,
          clientX: box.left + (input[0] + 0.5) * box.width / 640,
          clientY: box.top + (input[1] + 0.5) * box.height / 350,
        }));
      }
    }
  }, inputs);
  const flood = [];
  for (let i = 0; i < 7; i++) flood.push('ArrowRight', 'ArrowLeft');
  flood.push('ArrowRight');
  for (let i = 0; i < 25; i++) flood.push('q');
  await burst(flood);
  wait = await stoppedAfter(page, wait);
  assertSamePicture(await canvasPixels(page, 'picture'), 'menu-switch');
  assert.equal(await page.evaluate(() => window.arkentaPage.state), 'running');
  // Back to Control, then twenty taps at once on its Demonstration: the
  // first starts it, the rest meet the screen it left and are passed over.
  await burst(['ArrowLeft']);
  wait = await stoppedAfter(page, wait);
  await burst(Array(20).fill([100, 54]));
  wait = await stoppedAfter(page, wait);
  await page.evaluate(() => window.arkentaPage.letWaitsPass(3));
  await stoppedAfter(page, wait + 2);
  assertSamePicture(await canvasPixels(page, 'picture'), 'quiz-first');
  assert.deepEqual(page.problems, []);
  await page.close();
});


test('a key already held when the program starts is no command', async () => {
  const page = await openPage(web.server.url + '?test-clock=' + seed);
  let wait = await stoppedAfter(page, 0);
  // Events in one moment, then the program standing still again (or ended).
  const keys = async (list) => {
    await page.evaluate((events) => {
      const screen = document.getElementById('screen');
      for (const [type, key, code, repeat] of events) {
        screen.dispatchEvent(new KeyboardEvent(type, {key, code, repeat, bubbles: true,
                                                      cancelable: true}));
      }
    }, list);
    await page.waitForFunction((w) => window.arkentaPage.stoppedAtWait > w ||
                               window.arkentaPage.state === 'ended', {}, wait);
    wait = await page.evaluate(() => window.arkentaPage.stoppedAtWait);
  };
  // Keys down before the page saw them send only their repeats: a q held
  // would quit, a Right held would switch the menus on and on. Then one
  // press of Right is one step.
  const held = [];
  for (let i = 0; i < 20; i++) held.push(['keydown', 'q', 'KeyQ', true]);
  for (let i = 0; i < 3; i++) held.push(['keydown', 'ArrowRight', 'ArrowRight', true]);
  held.push(['keydown', 'ArrowRight', 'ArrowRight', false]);
  await keys(held);
  assert.equal(await page.evaluate(() => window.arkentaPage.state), 'running');
  assertSamePicture(await canvasPixels(page, 'picture'), 'menu-switch');
  // A key held after a press the page saw repeats as ever: Left, Right and
  // its repeat, is one step right of the start.
  await keys([['keyup', 'ArrowRight', 'ArrowRight', false],
              ['keydown', 'ArrowLeft', 'ArrowLeft', false],
              ['keyup', 'ArrowLeft', 'ArrowLeft', false],
              ['keydown', 'ArrowLeft', 'ArrowLeft', false],
              ['keyup', 'ArrowLeft', 'ArrowLeft', false],
              ['keydown', 'ArrowRight', 'ArrowRight', false],
              ['keydown', 'ArrowRight', 'ArrowRight', true]]);
  assertSamePicture(await canvasPixels(page, 'picture'), 'menu-switch');
  assert.deepEqual(page.problems, []);
  await page.close();
});
