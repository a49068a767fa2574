// The browser edition in Debian's headless Chromium: the page's canvas must
// show exactly the frames the scripted host presents for the same session
// and seed, keys must reach the program only when meant to, and the end of
// the program (Quit, a missing data file) must show on the page.
//
// Run by ctest (web_browser) with:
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
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {serve} from '../../tools/web/serve.mjs';
import {browserForTests, newPage, until} from '../../tools/web/chromium.mjs';
import {seedRecord, storedTexts} from './stored_record.mjs';

// What the page holds that the tests call in it (page.evaluate).
/* global canvasBase64, arkentaRecordStorage */

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SOURCE = path.resolve(HERE, '../..');
const WIDTH = 640;
const HEIGHT = 350;

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + ' is not set (ctest sets it: make test)');
  return value;
}

const webDir = required('ARKENTA_WEB_DIR');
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

const demonstration = readSession('session.txt');
const completeEdition = readSession('complete_session.txt');
const recordKept = readSession('record_session.txt');
const seed = demonstration.seed;

const sessions = [demonstration, completeEdition, recordKept];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-web-test-'));
for (const session of sessions) {
  session.referenceDir = path.join(scratch, session.name);
  fs.mkdirSync(session.referenceDir);
}
const referenceDir = demonstration.referenceDir;
// The reference frames are played first.
const web = browserForTests({before, after}, webDir, scratch, () => {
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
async function openPage(url, viewport = {width: 1320, height: 1100}, record = '', prepare = null,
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
function dispatchKey(page, key) {
  return page.evaluate((name) => {
    document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', {
      key: name, code: name.length === 1 ? 'Key' + name.toUpperCase() : name,
      bubbles: true, cancelable: true}));
  }, key);
}

// The program stands still at a wait later than the given one (test clock).
// Polled on a timer: a tab in the background has no animation frames.
// timeout: none given, the page's safety timeout; 0, as long as it takes.
async function stoppedAfter(page, wait, timeout = undefined) {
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

async function canvasPixels(page, which) {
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

function assertSamePicture(got, name, dir = referenceDir) {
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

// --- Tests -------------------------------------------------------------------

// Plays a session on the page, comparing each of its frames with the
// scripted host's.
async function playSession(session, prepare = null) {
  const page = await openPage(web.server.url + session.url, undefined, session.record, prepare);
  await playSteps(page, session);
  assert.deepEqual(page.problems, []);
  return page;
}

// frames: false plays the keys only (the record at start differs from the
// session's); dispatch: the keys as events of the page's own, which reach a
// tab in the background too; timeout: for each step, as stoppedAfter's.
async function playSteps(page, session,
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

test('the page shows the scripted host\'s frames for the same session', async () => {
  const page = await playSession(demonstration);
  await page.close();
});

test('the complete edition keeps its record of results in IndexedDB, moved from local storage',
     async () => {
  const page = await playSession(completeEdition);
  const {indexedDb: stored, local} = await storedTexts(page);
  const reference = (name) => fs.readFileSync(path.join(completeEdition.referenceDir, name), 'utf8');
  assert.equal(await page.evaluate(() => window.arkentaPage.recordKept), 'IndexedDB');
  assert.equal(await page.$('.record-notice'), null);
  // The same text the program writes to its record file.
  assert.equal(stored['arkenta-results'], reference('record.txt'));
  // The text that could not be read, kept before anything was written over it.
  const aside = Object.keys(stored).filter((k) => k.startsWith('arkenta-results-damaged-'));
  assert.equal(aside.length, 1, 'kept aside: ' + aside.join(', '));
  assert.equal(stored[aside[0]], completeEdition.record);
  // Local storage's record was moved over, then removed.
  assert.deepEqual(local, {});
  // The browser was asked to keep the storage (headless Chromium may say no).
  await page.waitForFunction(() => window.arkentaPage.persisted !== null);
  // "Download my results": the player's lines, read where the record is kept.
  const downloads = path.join(scratch, 'results-download');
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.click('#download-results-button');
  const file = path.join(downloads, 'arkenta-results-Player.txt');
  while (!fs.existsSync(file)) await new Promise((resolve) => setTimeout(resolve, 50));
  const answers = stored['arkenta-results'].split('\n').filter((l) => l.startsWith('answer '));
  assert.ok(answers.length > 0);
  assert.deepEqual(fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.startsWith('answer ')),
                   answers);
  await page.close();
});

test('"Download my results" saves the playing player\'s results, while it runs and after', async () => {
  // Ben plays now (named last); "ben" is Ben. Anna's answer stays out.
  const answer = (when, question, player) => 'answer 2026-12-23 19:' + when +
      ', hexahedron, easy, question ' + question + ', chose A, right, 2.5 s, practice, player ' +
      player + '\n';
  const record = 'arkenta results 2\nplayer Anna\n' + answer('50:12', 12, 'Anna') +
      'player Ben\n' + answer('51:12', 13, 'ben');
  const page = await openPage(web.server.url + '?complete&test-clock=' + seed, undefined, record);
  await stoppedAfter(page, 0);
  const downloads = path.join(scratch, 'players-download');
  const cdp = await page.createCDPSession();
  for (const when of ['running', 'ended']) {
    fs.rmSync(downloads, {recursive: true, force: true});
    fs.mkdirSync(downloads);
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.click('#download-results-button');
    const file = path.join(downloads, 'arkenta-results-Ben.txt');
    await until(() => fs.existsSync(file));
    assert.equal(fs.readFileSync(file, 'utf8'),
                 'arkenta results 2\nplayer Ben\n' + answer('51:12', 13, 'ben'), when);
    if (when === 'running') {
      await page.keyboard.press('q');  // Control > Quit
      await page.waitForFunction(() => window.arkentaPage.state === 'ended');
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the page opens straight from the file', async () => {
  const page = await openPage('file://' + path.resolve(webDir, 'index.html') +
                              '?test-clock=' + seed);
  await stoppedAfter(page, 0);
  assertSamePicture(await canvasPixels(page, 'picture'), 'start-up');
  assert.deepEqual(page.problems, []);
  await page.close();
});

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

test('Quit shows that the program has ended, and it starts again', async () => {
  const page = await openPage(web.server.url + '?test-clock=' + seed);
  await stoppedAfter(page, 0);
  await page.keyboard.press('q');  // Control > Quit
  await page.waitForFunction(() => window.arkentaPage.state === 'ended');
  assert.equal(await page.evaluate(() => window.arkentaPage.exitStatus), 0);
  assert.equal(await page.$eval('#ended', (e) => !e.hidden), true);
  assert.equal(await page.$eval('#ended-title', (e) => e.textContent), 'The program has ended.');

  await page.click('#restart-button');
  await page.waitForFunction(() => window.arkentaPage.state === 'running' &&
                             window.arkentaPage.stoppedAtWait > 0);
  assertSamePicture(await canvasPixels(page, 'picture'), 'start-up');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a missing or damaged data file shows the program\'s message on the page', async () => {
  const cases = [
    {
      name: 'missing',
      leaveOut: 'akobj08.dat',
      // The program's message, then the line that names the file and why.
      message: 'An Arkenta data file is missing.  Please check that Arkenta\n' +
               'has been installed in the current directory.\n' +
               'arkenta: akobj08.dat: No such file or directory',
    },
    {
      name: 'damaged',
      truncate: 'akshapes.dat',  // read at start-up: the error reaches the shell
      message: 'The Arkenta data file akshapes.dat is incomplete: ' +
               'it is shorter than its three sections.',
    },
  ];
  for (const c of cases) {
    const broken = path.join(scratch, 'broken-' + c.name);
    const data = path.join(broken, 'data');
    fs.mkdirSync(data, {recursive: true});
    fs.cpSync(required('ARKENTA_DATA_DIR'), data, {recursive: true,
      filter: (file) => !file.endsWith('.dat') || path.basename(file) !== c.truncate});
    if (c.truncate) {
      const whole = fs.readFileSync(path.join(required('ARKENTA_DATA_DIR'), c.truncate));
      fs.writeFileSync(path.join(data, c.truncate), whole.subarray(0, 100));
    }
    for (const name of ['arkenta.js', 'arkenta-wasm.js']) {
      fs.copyFileSync(path.join(webDir, name), path.join(broken, name));
    }
    execFileSync('node', [path.join(SOURCE, 'tools/web/make_page.mjs'),
                          '--page', path.join(SOURCE, 'src/page'),
                          '--readme', path.join(SOURCE, 'README.md'),
                          '--data', data, '--out', broken,
                          ...(c.leaveOut ? ['--leave-out', c.leaveOut] : [])]);
    const page = await openPage('file://' + path.join(broken, 'index.html'));
    await page.waitForFunction(() => window.arkentaPage.state === 'ended');
    assert.equal(await page.evaluate(() => window.arkentaPage.exitStatus), 1, c.name);
    const message = await page.$eval('#ended-message', (e) => !e.hidden && e.textContent);
    assert.equal(message, c.message, c.name);
    await page.close();
  }
});

// --- Where the program runs ---------------------------------------------------

test('the program runs in a worker, and without one on the page with the same frames', async () => {
  const page = await openPage(web.server.url + '?test-clock=' + seed);
  await stoppedAfter(page, 0);
  assert.equal(await page.evaluate(() => window.arkentaPage.path), 'worker');
  await page.close();
  // A browser without OffscreenCanvas.
  const fallback = await playSession(demonstration, () => {
    delete window.OffscreenCanvas;
  });
  assert.equal(await fallback.evaluate(() => window.arkentaPage.path), 'page');
  await fallback.close();
});

test('a worker that cannot run the program shows why the program ended', async () => {
  const cases = [
    {name: 'no-wasm', remove: 'arkenta.wasm', says: 'The program (arkenta.wasm) could not be loaded: HTTP 404'},
    {name: 'no-worker', remove: 'worker.js', says: 'The program stopped: the program\'s worker (worker.js) could not be loaded'},
    {name: 'throwing-worker', replace: ['worker.js', 'throw new Error(\'broken on purpose\');'],
     says: 'The program stopped: Uncaught Error: broken on purpose'},
  ];
  for (const c of cases) {
    const copy = path.join(scratch, 'worker-' + c.name);
    fs.cpSync(webDir, copy, {recursive: true});
    if (c.remove) fs.rmSync(path.join(copy, c.remove));
    if (c.replace) fs.writeFileSync(path.join(copy, c.replace[0]), c.replace[1]);
    const broken = await serve(copy);
    try {
      const page = await openPage(broken.url);
      await page.waitForFunction(() => window.arkentaPage.state === 'ended');
      assert.equal(await page.evaluate(() => window.arkentaPage.exitStatus), 1, c.name);
      const message = await page.$eval('#ended-message', (e) => !e.hidden && e.textContent);
      assert.equal(message, c.says, c.name);
      await page.close();
    } finally {
      broken.server.close();
    }
  }
});

test('without IndexedDB the record is kept in local storage, and saves cut short leave it whole',
     async () => {
  // The record is put in place once; every save of the record while the
  // page is first open is lost, as if the tab had gone before it landed.
  const page = await openPage(web.server.url + recordKept.url, undefined, '', (text) => {
    window.arkentaTestIndexedDB = window.indexedDB;
    Object.defineProperty(window, 'indexedDB', {value: undefined});
    const first = sessionStorage.getItem('seeded') === null;
    if (first) {
      sessionStorage.setItem('seeded', '1');
      localStorage.clear();
      localStorage.setItem('arkenta-results', text);
    }
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (first && this === localStorage && key === 'arkenta-results') {
        window.saveCut = true;
        return;
      }
      setItem.call(this, key, value);
    };
  }, recordKept.record);
  const stored = async () => {
    const texts = await storedTexts(page);
    assert.deepEqual(texts.indexedDb, {});
    return texts.local;
  };
  await playSteps(page, recordKept);
  assert.equal(await page.evaluate(() => window.saveCut), true, 'the saves were cut');
  assert.equal(await page.evaluate(() => window.arkentaPage.recordKept), 'local storage');
  assert.equal(await page.$eval('.record-notice', (e) => e.textContent),
               'Results are kept in this browser\'s local storage, which has room for about ' +
               '50,000 answers, not in its IndexedDB (this browser has no IndexedDB).');
  await page.reload();
  // The old record, whole, and its copy kept before the first save of the
  // new version.
  const before = {'arkenta-results': recordKept.record,
                  'arkenta-results-v1': recordKept.record};
  assert.deepEqual(await stored(), before);
  await playSteps(page, recordKept);
  const reference = fs.readFileSync(path.join(recordKept.referenceDir, 'record.txt'), 'utf8');
  assert.ok(reference.startsWith('arkenta results 2\n'));
  assert.deepEqual(await stored(), {...before, 'arkenta-results': reference});
  assert.deepEqual(page.problems, []);
  await page.close();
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

// --- The record of results in IndexedDB ----------------------------------------

const RECORD_MAX_BYTES = 16 * 1024 * 1024;
const countLines = (text, start) => (text || '').split('\n').filter((l) => l.startsWith(start)).length;

test('the record\'s storage appends, replaces, copies and locks as the program asks', async () => {
  const page = await newPage(web.browser);
  await page.goto(web.server.url + 'page.css');
  await seedRecord(page);
  await page.addScriptTag({url: 'worker_record.js'});
  const got = await page.evaluate(async () => {
    const told = [];
    const storage = arkentaRecordStorage(async () => false, (where) => told.push(where), null);
    const step = (op, ...args) => storage.step(op, args);
    const out = {told};
    out.appendToNone = await step('append', 'x', 'a\n');
    out.write = await step('write', 'x', 'v\n');
    let appended = 0;
    for (let i = 0; i < 1100; i++) appended += (await step('append', 'x', i + '\n')) === true;
    out.appended = appended;
    out.read = await step('read', 'x');
    // The chunks of a text, as the database holds them.
    const chunks = (name) => new Promise((resolve) => {
      indexedDB.open('arkenta').onsuccess = (event) => {
        const database = event.target.result;
        const all = database.transaction('texts').objectStore('texts')
            .getAll(IDBKeyRange.bound([name, 0], [name, Infinity]));
        all.onsuccess = () => {
          database.close();
          resolve(all.result);
        };
      };
    });
    out.chunks = (await chunks('x')).length;
    await step('write', 'y', 'a');
    await step('append', 'y', 'b\n');
    out.y = await step('read', 'y');
    out.create = [await step('create', 'z', 't'), await step('create', 'z', 'u'),
                  await step('read', 'z')];
    out.copy = [await step('copy', 'x', 'z'), await step('copy', 'none', 'w'),
                await step('copy', 'x', 'w'), (await step('read', 'w')) === out.read];
    out.replaced = [await step('write', 'x', 'new\n'), await step('read', 'x')];
    out.absent = await step('read', 'none');
    // A name with a lone surrogate reaches the program as a control
    // character, which makes its line unreadable; the stored text stays.
    await step('write', 'bad', 'player \uD800x\nplayer \uDC00\uD83D\uDE00\n');
    out.bad = await step('read', 'bad');
    out.badStored = await chunks('bad');
    out.where = await step('where');
    // The site's data cleared meanwhile: the next step opens the database again.
    await new Promise((resolve, reject) => {
      const deleting = indexedDB.deleteDatabase('arkenta');
      deleting.onsuccess = resolve;
      deleting.onerror = () => reject(deleting.error);
    });
    out.afterClearing = [await step('read', 'x'), await step('write', 'x', 'again\n'),
                         await step('read', 'x')];
    // A second tab's lock waits for the first's to go.
    const other = arkentaRecordStorage(async () => false, () => {}, null);
    const order = [];
    out.locked = await step('lock');
    const second = other.step('lock', []).then((locked) => order.push('second ' + locked));
    await new Promise((resolve) => setTimeout(resolve, 100));
    order.push('first unlocks');
    await step('unlock');
    await second;
    await other.step('unlock', []);
    out.order = order;
    // Local storage's record moves over in one transaction, and stays where
    // it is when that fails.
    const moving = async (failing) => {
      const asked = [];
      const told = [];
      const put = IDBObjectStore.prototype.put;
      if (failing) {
        IDBObjectStore.prototype.put = () => {
          throw new DOMException('full on purpose', 'QuotaExceededError');
        };
      }
      const storage = arkentaRecordStorage(async (op) => {
        asked.push(op);
        return op === 'list' ? {'arkenta-results': 'old\n', 'arkenta-results-v1': 'v1\n'} : true;
      }, (where, reason) => told.push(where + ': ' + reason), null);
      await storage.step('where', []);
      IDBObjectStore.prototype.put = put;
      return {asked, told, kept: (await chunks('arkenta-results')).join('')};
    };
    out.moveRefused = await moving(true);
    out.moved = await moving(false);
    // Where IndexedDB refuses, each step is the page's, in local storage.
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = () => {
      throw new DOMException('refused on purpose', 'InvalidStateError');
    };
    out.asked = [];
    out.refused = [];
    const local = arkentaRecordStorage(async (op, args) => {
      out.asked.push([op, ...args]);
      return op === 'read' ? 'stored \uDBFF' : true;
    }, (where, reason) => out.refused.push([where, reason]), null);
    out.localSteps = [await local.step('write', ['arkenta-results', 't\n']),
                      await local.step('read', ['arkenta-results']), await local.step('where', [])];
    IDBFactory.prototype.open = open;
    return out;
  });
  const numbers = Array.from({length: 1100}, (_, i) => i + '\n').join('');
  assert.deepEqual(got.told, ['IndexedDB']);
  assert.equal(got.appendToNone, null);
  assert.equal(got.write, true);
  assert.equal(got.appended, 1100);
  assert.equal(got.read, 'v\n' + numbers);
  assert.ok(got.chunks < 1024, got.chunks + ' chunks');
  assert.equal(got.y, 'a\nb\n');
  assert.deepEqual(got.create, [1, 0, 't']);
  assert.deepEqual(got.copy, [0, -1, 1, true]);
  assert.deepEqual(got.replaced, [true, 'new\n']);
  assert.equal(got.absent, null);
  assert.equal(got.bad, 'player \u001ax\nplayer \u001a\uD83D\uDE00\n');
  assert.deepEqual(got.badStored, ['player \uD800x\nplayer \uDC00\uD83D\uDE00\n']);
  assert.equal(got.where, 'IndexedDB');
  assert.deepEqual(got.afterClearing, [null, true, 'again\n']);
  assert.equal(got.locked, true);
  assert.deepEqual(got.order, ['first unlocks', 'second true']);
  assert.deepEqual(got.moveRefused, {asked: ['list'], kept: '',
                                     told: ['local storage: IndexedDB has no room for the record']});
  assert.deepEqual(got.moved, {asked: ['list', 'forget'], kept: 'old\n', told: ['IndexedDB: null']});
  assert.deepEqual(got.refused, [['local storage', 'refused on purpose']]);
  assert.deepEqual(got.asked, [['write', 'arkenta-results', 't\n'], ['read', 'arkenta-results']]);
  assert.deepEqual(got.localSteps, [true, 'stored \u001a', 'local storage']);
  await page.close();
});

test('a stored name that is not UTF-8 is read as damage and kept aside', async () => {
  const record = 'arkenta results 2\n' +
      'quiz level 2, 9 of 10 right, 95.0 s, 2026-12-20 10:00, player \uD800nna\n';
  const page = await openPage(web.server.url + completeEdition.url);
  await seedRecord(page, {}, {'arkenta-results': record});
  await page.reload();
  await playSteps(page, completeEdition, {frames: false});
  const {indexedDb: stored} = await storedTexts(page);
  const aside = Object.keys(stored).filter((k) => k.startsWith('arkenta-results-damaged-'));
  assert.equal(aside.length, 1, 'kept aside: ' + Object.keys(stored).join(', '));
  assert.equal(stored[aside[0]], record);
  assert.ok(stored['arkenta-results'].isWellFormed());
  assert.equal(countLines(stored['arkenta-results'], 'quiz '), 0);
  assert.equal(countLines(stored['arkenta-results'], 'answer '), 1);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('two tabs answering at once both keep their answers', async () => {
  // Both play the session up to its last key, which leaves Practice and
  // saves; then that key goes to both at once.
  const last = recordKept.steps.findLastIndex(([kind]) => kind === 'key');
  const tabs = [await openPage(web.server.url + recordKept.url, undefined, recordKept.record)];
  await stoppedAfter(tabs[0], 0);
  tabs.push(await newPage(web.browser));
  await tabs[1].goto(web.server.url + recordKept.url);
  await Promise.all(tabs.map((tab) => playSteps(tab, recordKept, {
    frames: false, steps: recordKept.steps.slice(0, last), dispatch: true})));
  const waits = await Promise.all(tabs.map((tab) => tab.evaluate(() => window.arkentaPage.stoppedAtWait)));
  await Promise.all(tabs.map((tab) => dispatchKey(tab, recordKept.steps[last][1])));
  await Promise.all(tabs.map((tab, i) => stoppedAfter(tab, waits[i])));
  await Promise.all(tabs.map((tab) => playSteps(tab, recordKept, {
    frames: false, steps: recordKept.steps.slice(last + 1)})));
  const {indexedDb: stored} = await storedTexts(tabs[0]);
  const record = stored['arkenta-results'];
  assert.equal(countLines(record, 'answer '), 2, record);
  assert.equal(countLines(record, 'practice '), 2, record);
  assert.equal(countLines(record, 'quiz '), 1, record);
  assert.equal(stored['arkenta-results-v1'], recordKept.record);
  for (const tab of tabs) await tab.close();
});

test('200,000 answers are kept in one profile, and a save past the limit archives the oldest',
     async () => {
  const line = (i) => 'answer 2026-12-' + String(1 + (i % 28)).padStart(2, '0') +
      ' 10:00:00, hexahedron, easy, question ' + (1 + (i % 50)) +
      ', chose B, wrong, 4.5 s, practice, player Anna\n';
  let record = 'arkenta results 2\nplayer Anna\n';
  let inRecord = 0;
  // Full but for less than the two lines a practice adds.
  while (record.length + line(inRecord).length < RECORD_MAX_BYTES - 50) record += line(inRecord++);
  let archived = 'arkenta results 2\n';
  for (let i = inRecord; i < 200000; i++) archived += line(i);
  const oldArchive = 'arkenta-results-archive-20261201-100000';
  const page = await openPage(web.server.url + recordKept.url);
  await seedRecord(page, {}, {'arkenta-results': record, [oldArchive]: archived});
  await page.reload();
  // Practice, one answer, and back: the save.
  await playSteps(page, recordKept, {frames: false, timeout: 0,
    steps: recordKept.steps.slice(recordKept.steps.findIndex(([, arg]) => arg === 'p'))});
  const {indexedDb: stored} = await storedTexts(page);
  const names = Object.keys(stored).sort();
  const newArchive = names.filter((n) => n.startsWith('arkenta-results-archive-') && n !== oldArchive);
  assert.equal(newArchive.length, 1, names.join(', '));
  assert.deepEqual(names, ['arkenta-results', oldArchive, newArchive[0]].sort());
  assert.equal(stored[oldArchive], archived);
  assert.ok(stored['arkenta-results'].length <= RECORD_MAX_BYTES);
  assert.match(stored['arkenta-results'], /, practice, player Anna\npractice .*, player Anna\n$/);
  const answers = names.reduce((sum, n) => sum + countLines(stored[n], 'answer '), 0);
  assert.equal(answers, 200001);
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
