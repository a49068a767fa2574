// The program's side: the program (arkenta.js, created with the compiled
// WebAssembly) with the six data files in its file system, the page's
// inputs handed to the web host, the record of results kept for it, and its
// end told to the page.
'use strict';

/* exported arkentaProgramSide */
/* global pageTextMarker, arkentaBytesOfBase64, arkentaRecordStorage, arkentaProgramScreen */
// post(message, transfer): to the page; program: the promise of the compiled
// WebAssembly. Returns the function that takes the page's messages.
function arkentaProgramSide(post, program) {
  const KEY_QUEUE = 1;
  const KEY_QUEUE_AND_PASS = 2;
  const screen = arkentaProgramScreen(post);
  let instance = null;
  let running = false;
  // The program as it last ran (ended or not), for the player's results.
  let lastInstance = null;
  let nextRequest = 1;
  const requests = new Map();
  let record = null;         // the record of results, from the first start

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
      if (Number.isFinite(input.at)) screen.inputAt(input.at);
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

  // What of the stored record is the player's, as the program reads it:
  // {file, text}, or null when nothing is stored (or no program has run).
  async function playersResults() {
    const stored = record ? await record.text() : null;
    const module = lastInstance;
    if (typeof stored !== 'string' || !module) return null;
    const size = module.lengthBytesUTF8(stored) + 1;
    const bytes = module._malloc(size);
    if (!bytes) return null;
    module.stringToUTF8(stored, bytes, size);
    const answer = module._arkenta_web_players_results(bytes);
    module._free(bytes);
    if (!answer) return null;
    const said = module.UTF8ToString(answer);
    module._free(answer);
    const end = said.indexOf('\n');
    return {file: said.slice(0, end), text: said.slice(end + 1)};
  }

  // The page shows the message in its language: it is its English, marked,
  // and the values to put into it.
  function ended(status, message, values) {
    if (!running) return;
    running = false;
    instance = null;
    // A program stopped in the middle of a save leaves the other tabs free.
    if (record) record.unlock();
    post({kind: 'ended', status, message: message || null, values: values || {}});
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
    present: screen.present,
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
    screen.begin(message);
    if (!record) {
      record = arkentaRecordStorage(askPage, (where, reason) => {
        post({kind: 'record-kept', where, reason});
      }, typeof message.localRecord === 'string' ? message.localRecord : null);
    }
    if (typeof self.createArkenta !== 'function') {
      running = true;
      ended(1, pageTextMarker('The program ({file}) could not be loaded.'), {file: 'arkenta.js'});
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
        instance = lastInstance = module;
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
              ended(1, pageTextMarker('The program ({file}) could not be loaded: {reason}'),
                  {file: 'arkenta.wasm', reason: error.message});
            });
        return {};
      },
      onExit: (status) => ended(status, null),
      onAbort: (what) => ended(1, pageTextMarker('The program stopped: {reason}'), {reason: what}),
    };
    if (Number.isFinite(message.testClock)) options.arkentaTestClock = message.testClock;
    self.createArkenta(options).catch((error) => ended(1, String(error)));
  }

  // The runtime ends the program by throwing its exit status through the
  // sleeping wait's promise: that is no error. Anything else that escapes
  // the program has stopped it.
  function onRejection(event) {
    if (event.reason && event.reason.name === 'ExitStatus') {
      event.preventDefault();
    } else if (running) {
      event.preventDefault();
      ended(1, pageTextMarker('The program stopped: {reason}'), {reason: String(event.reason)});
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
        screen.resize(message.width, message.height);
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
        screen.startMirror();
        break;
      case 'screenshot':
        screen.screenshot();
        break;
      case 'figures':
        post({kind: 'figures', id: message.id, figures: screen.figures()});
        break;
      case 'read-results':
        playersResults().catch(() => null)
            .then((results) => post({kind: 'results', id: message.id, results}));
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
  side.picture = screen.picture;
  return side;
}
