// The record's storage steps of the program's side (worker.js), run in
// the page: append, replace, copy, create and lock in IndexedDB, the move
// from local storage, and local storage where IndexedDB refuses.
//
// Run by ctest (web_record_storage); what it needs is in page_driver.mjs.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {newPage} from '../../tools/web/chromium.mjs';
import {seedRecord} from './stored_record.mjs';
import {web} from './page_driver.mjs';

// What the page holds that the test calls in it (page.evaluate).
/* global arkentaRecordStorage */

test('the record\'s storage appends, replaces, copies and locks as the program asks', async () => {
  const page = await newPage(web.browser);
  await page.goto(web.server.url + 'page.css');
  await seedRecord(page);
  await page.addScriptTag({url: 'worker.js'});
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
