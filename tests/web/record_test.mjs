// The complete edition's record of results in the browser, as the program
// keeps it: in IndexedDB, moved from local storage; in local storage where
// IndexedDB is missing, whole after saves cut short; damaged text kept aside;
// two tabs at once; hundreds of thousands of answers; the player's results
// downloaded.
//
// Run by ctest (web_record); what it needs is in page_driver.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {newPage, until} from '../../tools/web/chromium.mjs';
import {seedRecord, storedTexts} from './stored_record.mjs';
import {
  completeEdition, recordKept, seed, scratch, web, openPage, dispatchKey, stoppedAfter,
  playSession, playSteps
} from './page_driver.mjs';

const RECORD_MAX_BYTES = 16 * 1024 * 1024;
const countLines = (text, start) => (text || '').split('\n').filter((l) => l.startsWith(start)).length;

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
