// The program's side of the page: it runs the program (arkenta.js, the C++
// code compiled to WebAssembly) with the six data files in its file system,
// draws the frames the web host presents onto the screen canvas, hands the
// program the keys and taps the page sends, and keeps the record of results
// for it: in IndexedDB, opened here, or where that is missing or refuses,
// in the page's local storage, which it asks the page to keep (local
// storage belongs to the page alone).
//
// It runs in a dedicated worker that owns the screen canvas (an
// OffscreenCanvas the page transferred), so that the page's own thread only
// forwards input; where the browser cannot do that, the page loads this
// script beside arkenta.js and runs the same side on its own thread, with
// its own canvas. Either way the two talk in messages of one form,
// {kind, ...}; a message of a kind the other does not know is ignored.
//
// Page to program: start {screen?, width, height, args, testClock,
// timeOrigin, mirror, localRecord (why the record is kept in local storage,
// or null for IndexedDB)}, resize {width, height}, input {inputs: [{key,
// code, modifiers, at} | {x, y, at} (the pointer pressed) | {pointer: 'move'
// | 'up', x, y} | {pointer: 'cancel'}]}, let-waits-pass {n}, mirror,
// screenshot, figures {id}, storage-reply {id, result}, read-record {id}.
// Program to page: mode {mode}, read-text {on}, presented {count, at}, mirror {...},
// stopped {wait}, print {line, error}, ended {status, message}, storage {id,
// op, args}, screenshot {blob}, figures {id, figures}, record-kept {where,
// reason}, record-text {id, text}.
'use strict';

// The bytes a base64 text holds (the data files' and, from the file, the
// WebAssembly's, as their scripts carry them).
function arkentaBytesOfBase64(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The program's WebAssembly, compiled while the scripts load (once: a
// start again instantiates the same module): fetched beside this script,
// or, in a page opened from the file, where nothing can be fetched, taken
// from arkenta-wasm.js, the same bytes as a script.
function arkentaCompileProgram() {
  if (typeof self.ARKENTA_WASM === 'string') {
    return WebAssembly.compile(arkentaBytesOfBase64(self.ARKENTA_WASM));
  }
  const program = fetch('arkenta.wasm').then((response) => {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const type = response.headers.get('Content-Type') || '';
    return WebAssembly.compileStreaming && type.startsWith('application/wasm')
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  // Its failure is told when the program starts.
  program.catch(() => {});
  return program;
}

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
// request to the page (page.js, recordStorage).
//
// askPage(op, args): a request to the page; told(where, reason): where the
// record is kept, once known; localReason: why the page wants local
// storage, or null.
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
          throw new Error('this browser has no IndexedDB');
        }
        database = await openDatabase();
        if (!(await moveFromLocalStorage())) {
          throw new Error('IndexedDB has no room for the record');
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

// post(message, transfer): to the page; program: the promise of the compiled
// WebAssembly. Returns the function that takes the page's messages.
// eslint-disable-next-line no-unused-vars
function arkentaProgramSide(post, program) {
  const WIDTH = 640;
  const HEIGHT = 350;
  const KEY_QUEUE = 1;
  const KEY_QUEUE_AND_PASS = 2;

  let screen = null;         // the screen canvas, 640 x 350 scaled by whole numbers
  let screenContext = null;
  // The exact picture; the screen shows it scaled.
  const picture = typeof OffscreenCanvas === 'function'
      ? new OffscreenCanvas(WIDTH, HEIGHT) : document.createElement('canvas');
  picture.width = WIDTH;
  picture.height = HEIGHT;
  const pictureContext = picture.getContext('2d', {alpha: false});
  let imageData = null;      // over the program's picture in its memory
  let instance = null;
  let running = false;
  let mirror = false;        // the page keeps a copy of the pictures
  let clockOffset = 0;       // this side's performance.now() to the page's
  let lastInputAt = null;
  let nextRequest = 1;
  const requests = new Map();
  let record = null;         // the record of results, from the first start
  const figures = {
    presents: 0,
    presentTimes: [],      // the page's performance.now() of recent presents
    keyLatencies: [],      // key or tap event to the next present, ms
    keyPaintLatencies: [], // key or tap event to the animation frame after it, ms
    presentRects: [],      // [x, y, w, h] of the picture drawn again, recent presents
  };

  const pageNow = () => performance.now() + clockOffset;

  // The figures are kept for the last thousand or so events only.
  function remember(list, value) {
    list.push(value);
    if (list.length > 2000) list.splice(0, 1000);
  }

  // Scaled by whole numbers without smoothing: at whole-number sizes the 16
  // colours stay crisp, and the page's box scales the rest of the way.
  function drawScreen(x, y, w, h) {
    if (!screenContext) return;
    const scaleX = screen.width / WIDTH;
    const scaleY = screen.height / HEIGHT;
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, x, y, w, h, x * scaleX, y * scaleY, w * scaleX,
                            h * scaleY);
    if (mirror) sendMirror(x, y, w, h);
  }

  // The rectangle's pixels of the picture and of the screen, for the page's
  // copies (the tests read them there).
  function sendMirror(x, y, w, h) {
    if (w <= 0 || h <= 0) return;
    const scaleX = screen.width / WIDTH;
    const scaleY = screen.height / HEIGHT;
    const pictureBytes = pictureContext.getImageData(x, y, w, h).data.buffer;
    const screenBytes = screenContext.getImageData(x * scaleX, y * scaleY, w * scaleX,
                                                   h * scaleY).data.buffer;
    post({kind: 'mirror', x, y, w, h, screenWidth: screen.width, screenHeight: screen.height,
          picture: pictureBytes, screen: screenBytes, presents: figures.presents},
         [pictureBytes, screenBytes]);
  }

  // rgba: the whole picture in the program's memory, of which the rectangle
  // x, y, w, h changed.
  function present(rgba, x, y, w, h) {
    if (!imageData || imageData.data.buffer !== rgba.buffer ||
        imageData.data.byteOffset !== rgba.byteOffset) {
      imageData = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset,
                                                      rgba.length), WIDTH, HEIGHT);
    }
    pictureContext.putImageData(imageData, 0, 0, x, y, w, h);
    drawScreen(x, y, w, h);
    const now = pageNow();
    figures.presents++;
    remember(figures.presentTimes, now);
    remember(figures.presentRects, [x, y, w, h]);
    if (figures.presents === 1 || mirror) {
      post({kind: 'presented', count: figures.presents, at: now});
    }
    if (lastInputAt !== null) {
      const inputAt = lastInputAt;
      remember(figures.keyLatencies, now - inputAt);
      if (typeof requestAnimationFrame === 'function') {
        requestAnimationFrame(() => remember(figures.keyPaintLatencies, pageNow() - inputAt));
      }
      lastInputAt = null;
    }
  }

  function wake() {
    if (instance && instance.arkentaWake) instance.arkentaWake();
  }

  // A key as the host reads it: its DOM key and code, and modifier bits.
  function keyDown(key, code, modifiers) {
    const bytes = instance._arkenta_web_key_text_bytes();
    instance.stringToUTF8(String(key), instance._arkenta_web_key_text(), bytes);
    instance.stringToUTF8(String(code), instance._arkenta_web_code_text(), bytes);
    return instance._arkenta_web_key_down(modifiers | 0);
  }

  // All the page's inputs of one moment go to the host before the program
  // reads any, as the keyboard's do: the host delivers them in order at its
  // next wait, and the BIOS buffer keeps the first 15.
  function takeInputs(inputs) {
    if (!instance || !running || !Array.isArray(inputs)) return;
    let woken = false;
    for (const input of inputs) {
      if (!input) continue;
      if (typeof input.key === 'string') {
        const action = keyDown(input.key, input.code || '', input.modifiers);
        if (action !== KEY_QUEUE && action !== KEY_QUEUE_AND_PASS) continue;
      } else if (input.pointer === 'cancel') {
        instance._arkenta_web_pointer_cancel();
      } else if (Number.isFinite(input.x) && Number.isFinite(input.y)) {
        if (input.pointer === 'move') {
          instance._arkenta_web_pointer_move(input.x, input.y);
        } else if (input.pointer === 'up') {
          instance._arkenta_web_pointer_up(input.x, input.y);
        } else {
          instance._arkenta_web_pointer_down(input.x, input.y);
        }
      } else {
        continue;
      }
      if (Number.isFinite(input.at)) lastInputAt = input.at;
      woken = true;
    }
    if (woken) wake();
  }

  // The page keeps the record: each storage step is a request the program
  // waits for (asynchronously), answered by the page's storage-reply.
  function askPage(op, args) {
    return new Promise((resolve) => {
      const id = nextRequest++;
      requests.set(id, resolve);
      post({kind: 'storage', id, op, args});
    });
  }

  function ended(status, message) {
    if (!running) return;
    running = false;
    instance = null;
    // A program stopped in the middle of a save leaves the other tabs free.
    if (record) record.unlock();
    post({kind: 'ended', status, message: message || null});
  }

  // The six data files go into the program's file system, where it looks for
  // them in its current folder.
  function writeDataFiles(module) {
    const files = self.ARKENTA_DATA_FILES || {};
    for (const name of Object.keys(files)) {
      module.FS.writeFile('/' + name, arkentaBytesOfBase64(files[name]));
    }
  }

  const pageForProgram = {
    present: present,
    setMode(mode) {
      post({kind: 'mode', mode});
    },
    readText(on, field) {
      post({kind: 'read-text', on: on === true, field});
    },
    ended(status) {
      ended(status, null);
    },
    testClockStopped(wait) {
      post({kind: 'stopped', wait});
    },
  };

  function start(message) {
    if (running) return;
    if (message.screen) {
      screen = message.screen;
      screenContext = screen.getContext('2d', {alpha: false});
    }
    if (Number.isFinite(message.timeOrigin)) {
      clockOffset = performance.timeOrigin - message.timeOrigin;
    }
    resize(message.width, message.height);
    mirror = mirror || message.mirror === true;
    if (!record) {
      record = arkentaRecordStorage(askPage, (where, reason) => {
        post({kind: 'record-kept', where, reason});
      }, typeof message.localRecord === 'string' ? message.localRecord : null);
    }
    figures.presents = 0;
    imageData = null;
    if (typeof self.createArkenta !== 'function') {
      running = true;
      ended(1, 'The program (arkenta.js) could not be loaded.');
      return;
    }
    running = true;
    const options = {
      arguments: Array.isArray(message.args) ? message.args.map(String) : [],
      arkentaPage: pageForProgram,
      arkentaStorage: (op, args) => record.step(op, args),
      print: (line) => post({kind: 'print', line, error: false}),
      printErr: (line) => post({kind: 'print', line, error: true}),
      preRun: [(module) => {
        instance = module;
        writeDataFiles(module);
        // The runtime's LANG holds the browser's first language only; the
        // program reads the whole list from LANGUAGE, best first.
        const wanted = self.navigator && Array.isArray(self.navigator.languages)
          ? self.navigator.languages : [];
        if (wanted.length > 0 && module.ENV) {
          module.ENV.LANGUAGE = wanted.map((l) => String(l).replace(/-/g, '_')).join(':');
        }
      }],
      // The module compiled meanwhile, instantiated with the runtime's imports.
      instantiateWasm: (imports, receive) => {
        program.then((module) => WebAssembly.instantiate(module, imports))
            .then((wasm) => receive(wasm), (error) => {
              ended(1, 'The program (arkenta.wasm) could not be loaded: ' + error.message);
            });
        return {};
      },
      onExit: (status) => ended(status, null),
      onAbort: (what) => ended(1, 'The program stopped: ' + what),
    };
    if (Number.isFinite(message.testClock)) options.arkentaTestClock = message.testClock;
    self.createArkenta(options).catch((error) => ended(1, String(error)));
  }

  function resize(width, height) {
    if (!screen || !(width >= WIDTH && height >= HEIGHT)) return;
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
    }
    drawScreen(0, 0, WIDTH, HEIGHT);
  }

  function screenshot() {
    if (figures.presents === 0) return;
    const done = (blob) => {
      if (blob) post({kind: 'screenshot', blob});
    };
    if (picture.convertToBlob) {
      picture.convertToBlob({type: 'image/png'}).then(done, () => {});
    } else {
      picture.toBlob(done, 'image/png');
    }
  }

  // The runtime ends the program by throwing its exit status through the
  // sleeping wait's promise: that is no error. Anything else that escapes
  // the program has stopped it.
  function onRejection(event) {
    if (event.reason && event.reason.name === 'ExitStatus') {
      event.preventDefault();
    } else if (running) {
      event.preventDefault();
      ended(1, 'The program stopped: ' + event.reason);
    }
  }
  self.addEventListener('unhandledrejection', onRejection);

  const side = (message) => {
    if (!message || typeof message !== 'object') return;
    switch (message.kind) {
      case 'start':
        start(message);
        break;
      case 'resize':
        resize(message.width, message.height);
        break;
      case 'input':
        takeInputs(message.inputs);
        break;
      case 'let-waits-pass':
        if (instance && running && Number.isInteger(message.n)) {
          instance._arkenta_web_let_waits_pass(message.n);
          wake();
        }
        break;
      case 'mirror':
        if (!mirror && screen) {
          mirror = true;
          sendMirror(0, 0, WIDTH, HEIGHT);
        }
        break;
      case 'screenshot':
        screenshot();
        break;
      case 'figures':
        post({kind: 'figures', id: message.id, figures: {
          ...figures, screenWidth: screen ? screen.width : 0, screenHeight: screen ? screen.height : 0,
        }});
        break;
      case 'read-record':
        if (record) {
          record.text().then((text) => post({kind: 'record-text', id: message.id, text}));
        } else {
          post({kind: 'record-text', id: message.id, text: null});
        }
        break;
      case 'storage-reply': {
        const resolve = requests.get(message.id);
        requests.delete(message.id);
        if (resolve) resolve(message.result);
        break;
      }
      default:
        break;
    }
  };
  side.picture = picture;
  return side;
}

// In a worker: the data files and the program come beside this script.
// The page's first message says where from: load {from: 'page'} when the
// page fetches them for this worker and hands them in (program {scripts,
// module}, the WebAssembly compiled, or program {} when it could not), else
// this worker fetches them,
// the two scripts and the WebAssembly side by side (a script loaded by
// importScripts would hold the thread, and the compiling with it, until it
// is in). The scripts then run in order. What the page says meanwhile waits
// for the program's side.
if (typeof WorkerGlobalScope === 'function' && self instanceof WorkerGlobalScope) {
  const SCRIPTS = ['arkenta-data.js', 'arkenta.js'];
  let side = null;
  let from = null;  // where the program comes from, once the page has said
  const waiting = [];

  const fetchScripts = () => Promise.all(SCRIPTS.map((name) => fetch(name).then((response) => {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response.text();
  })));
  // A script that cannot be loaded leaves the program missing, which its
  // start tells the page.
  const begin = (scripts, program) => {
    scripts.then((texts) => {
      texts.forEach((text, i) => (0, eval)(text + '\n//# sourceURL=' + SCRIPTS[i]));
    }).catch(() => {}).then(() => {
      side = arkentaProgramSide((message, transfer) => self.postMessage(message, transfer || []),
                                program);
      for (const message of waiting) side(message);
      waiting.length = 0;
    });
  };

  self.addEventListener('message', (event) => {
    const message = event.data;
    if (side) {
      side(message);
    } else if (from === null && message && message.kind === 'load') {
      from = message.from === 'page' ? 'page' : 'worker';
      if (from === 'worker') begin(fetchScripts(), arkentaCompileProgram());
    } else if (from === 'page' && message && message.kind === 'program') {
      from = 'given';
      const given = Array.isArray(message.scripts) && message.scripts.length === SCRIPTS.length &&
          message.scripts.every((text) => typeof text === 'string') &&
          message.module instanceof WebAssembly.Module;
      if (given) {
        begin(Promise.resolve(message.scripts), Promise.resolve(message.module));
      } else {
        begin(fetchScripts(), arkentaCompileProgram());
      }
    } else {
      waiting.push(message);
    }
  });
}
