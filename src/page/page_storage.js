// The record of results in the page's local storage, for the program's side
// where IndexedDB cannot keep it (local storage belongs to the page alone),
// where the record is kept as the page says it, and the browser asked to
// keep the page's storage for good.
'use strict';

/* exported arkentaPageStorage */
/* global pageText, pageTextMarker, fillPageText */
function arkentaPageStorage(app) {
  const {page, stage} = app;

  // Each step as the record's storage asks it, answered at once. read: the
  // text, null when there is none, false when the storage cannot be read.
  // write: true when stored (the text is replaced whole in one step).
  // append: the lines added in one step, true when stored, null when there
  // is no text to add to. copy (the text under one key to another) and
  // create (a text under a new key): 1 when done, 0 when the other key is
  // taken, -1 when the storage refuses. offerDownload: true when the page
  // offers the text under the key; offerText: the same for a text the side
  // read elsewhere. list: every text under the key or a key that starts
  // with it and "-" ({key: text}), false when the storage cannot be read;
  // forget: removes the keys (once moved to IndexedDB).
  function localStorageOrNull() {
    try {
      return window.localStorage;
    } catch {
      return null;
    }
  }
  const recordStorage = {
    read(key) {
      try {
        return window.localStorage.getItem(key);
      } catch {
        return false;
      }
    },
    write(key, text) {
      try {
        window.localStorage.setItem(key, text);
        return true;
      } catch {
        return false;
      }
    },
    append(key, lines) {
      try {
        const text = window.localStorage.getItem(key);
        if (text === null) return null;
        const joined = text === '' || text.endsWith('\n') ? text + lines : text + '\n' + lines;
        window.localStorage.setItem(key, joined);
        return true;
      } catch {
        return false;
      }
    },
    copy(from, to) {
      try {
        const text = window.localStorage.getItem(from);
        return text === null ? -1 : this.create(to, text);
      } catch {
        return -1;
      }
    },
    create(key, text) {
      try {
        const storage = window.localStorage;
        if (storage.getItem(key) !== null) return 0;
        storage.setItem(key, text);
        return 1;
      } catch {
        return -1;
      }
    },
    offerDownload(key, name) {
      try {
        const text = window.localStorage.getItem(key);
        if (text === null) return false;
        return this.offerText(name, text);
      } catch {
        return false;
      }
    },
    offerText(name, text) {
      app.offerDamagedRecord(name, text);
      return true;
    },
    list(key) {
      const storage = localStorageOrNull();
      if (!storage) return false;
      const texts = {};
      try {
        for (let i = 0; i < storage.length; i++) {
          const name = storage.key(i);
          if (name === key || name.startsWith(key + '-')) texts[name] = storage.getItem(name);
        }
      } catch {
        return false;
      }
      return texts;
    },
    forget(...keys) {
      const storage = localStorageOrNull();
      if (!storage) return false;
      for (const key of keys) storage.removeItem(key);
      return true;
    },
  };

  // One step the program's side asks for: its answer, false for a step
  // there is none of.
  function storageStep(op, args) {
    if (!Object.hasOwn(recordStorage, op) || !Array.isArray(args) ||
        !args.every((a) => typeof a === 'string')) {
      return false;
    }
    return recordStorage[op](...args);
  }

  // Where the record of results is kept, as the program's side found: in
  // local storage the page says so, and why.
  function recordKept(where, reason) {
    page.recordKept = where;
    if (where !== 'local storage') return;
    const notice = document.createElement('p');
    notice.className = 'download-offer record-notice';
    notice.textContent = fillPageText(pageText('Results are kept in this browser\'s local ' +
        'storage, which has room for about 50,000 answers, not in its IndexedDB ({reason}).'),
    {reason});
    stage.parentNode.insertBefore(notice, stage);
  }

  // Why the record cannot be kept in IndexedDB here, or null when it can.
  function localRecordReason() {
    // The program's side gives it back in the record-kept message, which the
    // page translates: these stay English here.
    if (location.protocol === 'file:') return pageTextMarker('the page was opened from the file');
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      return pageTextMarker('this browser has no IndexedDB');
    }
    return null;
  }

  // The complete edition keeps a record: the browser is asked not to clear
  // the page's storage when it runs short of room.
  function askToPersist() {
    if (!app.complete || !navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then((persisted) => {
      page.persisted = persisted;
    }, () => {
      page.persisted = false;
    });
  }

  Object.assign(app, {storageStep, recordKept, localRecordReason, askToPersist});
}
