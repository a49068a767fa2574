// Practice played with a finger: a drag turns the candidates without
// answering, and the on-screen PgUp tilts them.
//
// Run by ctest (web_touch_practice); what it needs is in touch_driver.mjs.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {seedRecord} from './stored_record.mjs';
import {
  shots, web, DARK_GREY, LIGHT_GREY, openTouchPage, settled, run, pixel, waitForPixel, pagePoint,
  tap, tapKey, MIDDLE_CANDIDATE
} from './touch_driver.mjs';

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
