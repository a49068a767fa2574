// What the browser tests of the page share: the sessions, played natively
// for the reference frames; one Chromium and the page's server for the test
// file that imports this (a test file runs as a process of its own); opening
// the page, its test clock, and comparing its picture with the scripted
// host's.
//
// Run by ctest (web_browser, web_input, web_record, web_record_storage) with:
//   ARKENTA_WEB_DIR           the built page (make web)
//   ARKENTA_REFERENCE_FRAMES  the web_reference_frames tool
//   ARKENTA_DATA_DIR          the six data files
// and optionally CHROMIUM, the browser to drive (default: chromium on the
// PATH, or /usr/bin/chromium).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {browserForTests, newPage} from '../../tools/web/chromium.mjs';
import {seedRecord} from './stored_record.mjs';

// What the page holds that the tests call in it (page.evaluate).
/* global canvasBase64 */

const HERE = path.dirname(fileURLToPath(import.meta.url));
export const SOURCE = path.resolve(HERE, '../..');
export const WIDTH = 640;
export const HEIGHT = 350;

export function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + ' is not set (ctest sets it: make test)');
  return value;
}

export const webDir = required('ARKENTA_WEB_DIR');
if (!fs.existsSync(path.join(webDir, 'index.html'))) {
  throw new Error(webDir + '/index.html is missing: build the page first (make web)');
}

// --- The sessions, played natively for the reference frames ---------------

// A session file: its seed, its edition, the stored record of results at
// start, and its steps (key, run, frame).
function readSession(name) {
  const file = path.join(HERE, name);
  const session = {file, name, seed: 0, complete: false, record: '', steps: []};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    if (!words[0] || words[0].startsWith('#')) continue;
    if (words[0] === 'seed') {
      session.seed = Number(words[1]);
    } else if (words[0] === 'edition') {
      session.complete = words[1] === 'complete';
    } else if (words[0] === 'record') {
      session.record += line.trim().slice('record'.length).trim() + '\n';
    } else {
      session.steps.push(words);
    }
  }
  session.url = '?test-clock=' + session.seed + (session.complete ? '&complete' : '');
  return session;
}

export const demonstration = readSession('session.txt');
export const completeEdition = readSession('complete_session.txt');
export const recordKept = readSession('record_session.txt');
export const seed = demonstration.seed;

const sessions = [demonstration, completeEdition, recordKept];
export const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-web-test-'));
for (const session of sessions) {
  session.referenceDir = path.join(scratch, session.name);
  fs.mkdirSync(session.referenceDir);
}
const referenceDir = demonstration.referenceDir;
// The reference frames are played first.
export const web = browserForTests({before, after}, webDir, scratch, () => {
  for (const session of sessions) {
    execFileSync(required('ARKENTA_REFERENCE_FRAMES'),
                 [session.file, required('ARKENTA_DATA_DIR'), session.referenceDir]);
  }
});

// --- Helpers ---------------------------------------------------------------

// record: the text the page's local storage holds before the program starts
// (from a visit before the record moved to IndexedDB); on the test server,
// the origin holds no other record. prepare: a script run in the page
// before its own, with prepareArgument.
export async function openPage(url, viewport = {width: 1320, height: 1100}, record = '', prepare = null,
                        prepareArgument = null) {
  const page = await newPage(web.browser);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.setViewport(viewport);
  if (url.startsWith(web.server.url)) {
    await page.goto(web.server.url + 'page.css');
    await seedRecord(page, record ? {'arkenta-results': record} : {});
  }
  await page.evaluateOnNewDocument(canvasBase64InPage);
  if (prepare) await page.evaluateOnNewDocument(prepare, prepareArgument);
  await page.goto(url);
  page.problems = problems;
  return page;
}

// A keydown on the screen, as the page's handler takes it.
export function dispatchKey(page, key) {
  return page.evaluate((name) => {
    document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', {
      key: name, code: name.length === 1 ? 'Key' + name.toUpperCase() : name,
      bubbles: true, cancelable: true}));
  }, key);
}

// The program stands still at a wait later than the given one (test clock).
// Polled on a timer: a tab in the background has no animation frames.
// timeout: none given, the page's safety timeout; 0, as long as it takes.
export async function stoppedAfter(page, wait, timeout = undefined) {
  await page.waitForFunction(
      (w) => window.arkentaPage.stoppedAtWait > w,
      timeout === undefined ? {polling: 20} : {timeout, polling: 20}, wait);
  return page.evaluate(() => window.arkentaPage.stoppedAtWait);
}

// In the page: a canvas's RGBA bytes as base64, to carry them out of it.
function canvasBase64InPage() {
  window.canvasBase64 = (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
}

export async function canvasPixels(page, which) {
  const base64 = await page.evaluate((name) => canvasBase64(window.arkentaPage[name]), which);
  return Buffer.from(base64, 'base64');
}

function firstDifference(got, want) {
  let count = 0;
  let first = -1;
  for (let i = 0; i < want.length; i += 4) {
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2] ||
        got[i + 3] !== want[i + 3]) {
      if (first < 0) first = i / 4;
      count++;
    }
  }
  return {count, first};
}

export function assertSamePicture(got, name, dir = referenceDir) {
  const want = fs.readFileSync(path.join(dir, name + '.rgba'));
  assert.equal(got.length, want.length, name + ': picture size');
  const {count, first} = firstDifference(got, want);
  if (count > 0) {
    fs.writeFileSync(path.join(os.tmpdir(), 'arkenta-web-' + name + '.rgba'), got);
  }
  assert.equal(count, 0, name + ': ' + count + ' pixels differ from the scripted host\'s, ' +
               'the first at x ' + (first % WIDTH) + ', y ' + Math.floor(first / WIDTH));
}

// The screen canvas is the picture scaled by whole numbers without smoothing.
function assertCrispUpscale(screen, width, picture) {
  const scaleX = width / WIDTH;
  const scaleY = screen.length / 4 / width / HEIGHT;
  assert.ok(Number.isInteger(scaleX) && Number.isInteger(scaleY) && scaleX >= 2,
            'whole-number scales, got ' + scaleX + ' x ' + scaleY);
  for (let y = 0; y < HEIGHT * scaleY; y++) {
    for (let x = 0; x < width; x++) {
      const s = 4 * (y * width + x);
      const p = 4 * (Math.floor(y / scaleY) * WIDTH + Math.floor(x / scaleX));
      if (screen.readUInt32LE(s) !== picture.readUInt32LE(p)) {
        assert.fail('the screen differs from the picture scaled up at ' + x + ', ' + y);
      }
    }
  }
}

// Plays a session on the page, comparing each of its frames with the
// scripted host's.
export async function playSession(session, prepare = null) {
  const page = await openPage(web.server.url + session.url, undefined, session.record, prepare);
  await playSteps(page, session);
  assert.deepEqual(page.problems, []);
  return page;
}

// frames: false plays the keys only (the record at start differs from the
// session's); dispatch: the keys as events of the page's own, which reach a
// tab in the background too; timeout: for each step, as stoppedAfter's.
export async function playSteps(page, session,
                         {frames = true, steps = session.steps, dispatch = false, timeout} = {}) {
  const stopped = (p, w) => stoppedAfter(p, w, timeout);
  let wait = await stopped(page, 0);
  for (const [kind, arg] of steps) {
    if (kind === 'key') {
      if (dispatch) {
        await dispatchKey(page, arg);
      } else {
        await page.keyboard.press(arg);
      }
      wait = await stopped(page, wait);
    } else if (kind === 'run') {
      await page.evaluate((n) => window.arkentaPage.letWaitsPass(n), Number(arg));
      wait = await stopped(page, wait + Number(arg) - 1);
    } else if (kind === 'frame' && frames) {
      const picture = await canvasPixels(page, 'picture');
      assertSamePicture(picture, arg, session.referenceDir);
      if (arg === 'start-up') {
        const width = await page.evaluate(() => window.arkentaPage.screen.width);
        assertCrispUpscale(await canvasPixels(page, 'screen'), width, picture);
      }
    }
  }
}
