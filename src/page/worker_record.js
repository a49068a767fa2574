// The record of results, as the program's BrowserRecord asks for it: each
// step(op, args) answers with a promise. The texts are kept by name
// ('arkenta-results', and the damaged, old and archived texts beside it).
//
// In IndexedDB (database 'arkenta', object store 'texts') a text is the
// chunks under the keys [name, 0], [name, 1] ... in that order: a replace
// leaves one, an append adds one, each in a transaction of its own that is
// durable when it completes, so that either is all or nothing. The record
// in local storage of earlier visits is moved over the first time: its
// keys are removed once the transaction that stored them has completed.
// Where IndexedDB is missing or refuses (or the page says why not: opened
// from the file), the page's local storage keeps the texts, each step a
// request to the page (page_storage.js, recordStorage).
//
// askPage(op, args): a request to the page; told(where, reason): where the
// record is kept, once known; localReason: why the page wants local
// storage, or null.
'use strict';

/* exported arkentaRecordStorage */
/* global pageTextMarker */
const RECORD_NAME = 'arkenta-results';
const RECORD_DATABASE = 'arkenta';
const RECORD_TEXTS = 'texts';
// Past this many chunks an append joins them into one, in the same
// transaction, so that a read stays one quick step.
const RECORD_MOST_CHUNKS = 1024;
// A UTF-16 code unit of a surrogate pair without its other half.
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

function arkentaRecordStorage(askPage, told, localReason) {
  let database = null;
  let opened = null;       // the promise of the choice, once made
  let where = null;        // 'IndexedDB' or 'local storage'
  let releaseLock = null;  // ends the hold on the record's lock

  const chunksOf = (name) => IDBKeyRange.bound([name, 0], [name, Infinity]);
  // A transaction's outcome: true when it completed (and is durable).
  const completed = (transaction) => new Promise((resolve) => {
    transaction.oncomplete = () => resolve(true);
    transaction.onabort = () => resolve(false);
  });
  const answer = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const writing = () => database.transaction(RECORD_TEXTS, 'readwrite', {durability: 'strict'});

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(RECORD_DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(RECORD_TEXTS);
      request.onsuccess = () => {
        const connection = request.result;
        // The site's data cleared (or a later version in another tab): the
        // next step opens it again.
        connection.onversionchange = () => {
          connection.close();
          if (database === connection) database = null;
        };
        resolve(connection);
      };
      request.onerror = () => reject(request.error || new Error('IndexedDB refused'));
    });
  }

  // The texts in local storage that IndexedDB does not hold yet go over in
  // one transaction; false when it refused them.
  async function moveFromLocalStorage() {
    const old = await askPage('list', [RECORD_NAME]);
    if (!old || typeof old !== 'object') return true;
    const names = Object.keys(old).filter((name) => typeof old[name] === 'string');
    if (names.length === 0) return true;
    const transaction = writing();
    const store = transaction.objectStore(RECORD_TEXTS);
    const moved = [];
    for (const name of names) {
      const count = store.count(chunksOf(name));
      count.onsuccess = () => {
        // Kept in both (a visit that fell back to local storage): neither
        // is lost, the local one stays where it is.
        if (count.result !== 0) return;
        store.put(old[name], [name, 0]);
        moved.push(name);
      };
    }
    if (!(await completed(transaction))) return false;
    if (moved.length > 0) await askPage('forget', moved);
    return true;
  }

  async function choose() {
    let reason = localReason;
    if (reason === null) {
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) {
          throw new Error(pageTextMarker('this browser has no IndexedDB'));
        }
        database = await openDatabase();
        if (!(await moveFromLocalStorage())) {
          throw new Error(pageTextMarker('IndexedDB has no room for the record'));
        }
        where = 'IndexedDB';
        told(where, null);
        return;
      } catch (error) {
        if (database) database.close();
        database = null;
        reason = (error && error.message) || String(error);
      }
    }
    where = 'local storage';
    told(where, reason);
  }

  // Stores under a new name, in one transaction, the text that textOf makes
  // of what readFirst(store) reads (null: nothing to store): 1 when done, 0
  // when the name is taken, -1 when there was nothing or the storage
  // refused.
  async function addText(name, readFirst, textOf) {
    const transaction = writing();
    const store = transaction.objectStore(RECORD_TEXTS);
    let outcome = -1;
    const put = (value) => {
      const text = textOf(value);
      if (text === null) return;
      store.put(text, [name, 0]);
      outcome = 1;
    };
    const taken = store.count(chunksOf(name));
    taken.onsuccess = () => {
      if (taken.result !== 0) {
        outcome = 0;
      } else if (!readFirst) {
        put(null);
      } else {
        const read = readFirst(store);
        read.onsuccess = () => put(read.result);
      }
    };
    return (await completed(transaction)) ? outcome : -1;
  }

  // IndexedDB's steps, as the page's local storage answers them.
  const inDatabase = {
    async read(name) {
      const chunks = await answer(database.transaction(RECORD_TEXTS, 'readonly')
          .objectStore(RECORD_TEXTS).getAll(chunksOf(name)));
      return chunks.length > 0 ? chunks.join('') : null;
    },
    async write(name, text) {
      const transaction = writing();
      const store = transaction.objectStore(RECORD_TEXTS);
      store.delete(chunksOf(name));
      store.put(text, [name, 0]);
      return completed(transaction);
    },
    // null when there is no text to add to.
    async append(name, lines) {
      const transaction = writing();
      const store = transaction.objectStore(RECORD_TEXTS);
      let found = false;
      const last = store.openCursor(chunksOf(name), 'prev');
      last.onsuccess = () => {
        const cursor = last.result;
        if (!cursor || lines === '') {
          found = cursor !== null;
          return;
        }
        found = true;
        // A last line without its newline ends before the new ones.
        const text = cursor.value === '' || cursor.value.endsWith('\n') ? lines : '\n' + lines;
        const next = cursor.key[1] + 1;
        if (next < RECORD_MOST_CHUNKS) {
          store.put(text, [name, next]);
          return;
        }
        const all = store.getAll(chunksOf(name));
        all.onsuccess = () => {
          store.delete(chunksOf(name));
          store.put(all.result.join('') + text, [name, 0]);
        };
      };
      if (!(await completed(transaction))) return false;
      return found ? true : null;
    },
    // 1 when done, 0 when `to` is taken, -1 when there is nothing to copy
    // or the storage refuses.
    copy(from, to) {
      return addText(to, (store) => store.getAll(chunksOf(from)),
                     (chunks) => chunks.length > 0 ? chunks.join('') : null);
    },
    create(name, text) {
      return addText(name, null, () => text);
    },
    async offerDownload(name, file) {
      const text = await this.read(name);
      return typeof text === 'string' && (await askPage('offerText', [file, text])) === true;
    },
  };

  async function step(op, args) {
    if (!opened) opened = choose();
    await opened;
    if (op === 'where') return where;
    if (op === 'lock') return lock();
    if (op === 'unlock') return unlock();
    let result;
    if (where === 'IndexedDB') {
      if (!Object.hasOwn(inDatabase, op)) return false;
      try {
        if (!database) database = await openDatabase();
        result = await inDatabase[op](...args);
      } catch {
        result = op === 'copy' || op === 'create' ? -1 : false;
      }
    } else {
      result = await askPage(op, args);
    }
    // The program reads UTF-8, which has no lone surrogates: one would
    // become a character that passes as part of a name. A control
    // character instead makes its line unreadable, and the record is kept
    // aside as damaged, as stored.
    if (op === 'read' && typeof result === 'string') {
      const wellFormed = typeof result.isWellFormed === 'function'
          ? result.isWellFormed() : !LONE_SURROGATE.test(result);
      if (!wellFormed) result = result.replace(new RegExp(LONE_SURROGATE.source, 'g'), '\u001a');
    }
    return result;
  }

  // Held from the save's re-read through its write, so that two tabs'
  // saves come one after the other and neither loses the other's answers.
  // A browser without Web Locks (or that refuses them here) has one tab's
  // saves only in mind: saving unlocked beats never saving.
  function lock() {
    unlock();
    if (typeof navigator === 'undefined' || !navigator.locks) return Promise.resolve(true);
    return new Promise((granted) => {
      navigator.locks.request(RECORD_NAME, {mode: 'exclusive'}, () => new Promise((release) => {
        releaseLock = release;
        granted(true);
      })).catch(() => granted(true));
    });
  }

  function unlock() {
    if (releaseLock) releaseLock();
    releaseLock = null;
    return true;
  }

  return {
    step,
    unlock,
    // The record's text as stored, for the page's download (null: none).
    async text() {
      if (!opened) opened = choose();
      await opened;
      if (where === 'IndexedDB') {
        try {
          if (!database) database = await openDatabase();
          return await inDatabase.read(RECORD_NAME);
        } catch {
          return null;
        }
      }
      const text = await askPage('read', [RECORD_NAME]);
      return typeof text === 'string' ? text : null;
    },
  };
}
