// The record of results as the page's origin stores it, for the browser
// tests: in IndexedDB (database 'arkenta', object store 'texts', a text as
// its chunks under [name, 0], [name, 1] ...) and in local storage.

// Run in the page: the texts of the record, {indexedDb: {name: text},
// local: {key: text}} (local storage's keys of the record only).
async function storedTextsInPage() {
  const database = await new Promise((resolve, reject) => {
    const request = (window.arkentaTestIndexedDB || indexedDB).open('arkenta', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('texts');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const indexedDb = {};
  await new Promise((resolve, reject) => {
    const cursor = database.transaction('texts').objectStore('texts').openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) {
        resolve();
        return;
      }
      indexedDb[at.key[0]] = (indexedDb[at.key[0]] || '') + at.value;
      at.continue();
    };
    cursor.onerror = () => reject(cursor.error);
  });
  database.close();
  const local = {};
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key.startsWith('arkenta-results')) local[key] = localStorage.getItem(key);
  }
  return {indexedDb, local};
}

// Run in the page: no record anywhere; then local storage's texts
// ({key: text}) and IndexedDB's ({name: text}, each one chunk).
async function seedInPage(local, indexedDb) {
  for (const key of Object.keys(localStorage)) {
    if (key.startsWith('arkenta-results')) localStorage.removeItem(key);
  }
  for (const key of Object.keys(local)) localStorage.setItem(key, local[key]);
  const database = await new Promise((resolve, reject) => {
    const request = (window.arkentaTestIndexedDB || indexedDB).open('arkenta', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('texts');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  await new Promise((resolve, reject) => {
    const transaction = database.transaction('texts', 'readwrite');
    const store = transaction.objectStore('texts');
    store.clear();
    for (const name of Object.keys(indexedDb)) store.put(indexedDb[name], [name, 0]);
    transaction.oncomplete = resolve;
    transaction.onabort = () => reject(transaction.error);
  });
  database.close();
}

export function storedTexts(page) {
  return page.evaluate(storedTextsInPage);
}

// A page of the origin that does not run the program holds the record
// while no program reads it.
export function seedRecord(page, local = {}, indexedDb = {}) {
  return page.evaluate(seedInPage, local, indexedDb);
}
