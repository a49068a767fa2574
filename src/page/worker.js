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
// its own canvas. The side's scripts, each one job, which the packing joins
// before this one into the worker.js of the page: worker_loading.js (the
// program's bytes), worker_record.js (the record of results),
// worker_screen.js (the picture and the screen), worker_side.js (the program
// and the page's messages). Either way the two talk in messages of one form,
// {kind, ...}; a message of a kind the other does not know is ignored.
//
// Page to program: start {screen?, width, height, args, testClock,
// timeOrigin, mirror, localRecord (why the record is kept in local storage,
// or null for IndexedDB)}, resize {width, height}, input {inputs: [{key,
// code, modifiers, at} | {x, y, at} (the pointer pressed) | {pointer: 'move'
// | 'up', x, y} | {pointer: 'cancel'}]}, let-waits-pass {n}, mirror,
// screenshot, figures {id}, storage-reply {id, result}, read-results {id}.
// Program to page: mode {mode}, read-text {on}, presented {count, at}, mirror {...},
// stopped {wait}, print {line, error}, ended {status, message}, storage {id,
// op, args}, screenshot {blob}, figures {id, figures}, record-kept {where,
// reason}, results {id, results: {file, text} (the player's results and
// the file's name, as the program reads the record) or null}.
'use strict';

/* global arkentaProgramSide, arkentaCompileProgram */

// In a worker: the data files and the program come beside this script.
// The page's first message says where from: load {from: 'page'} when the
// page fetches them for this worker and hands them in (program {scripts,
// module}, the WebAssembly compiled, or program {} when it could not), else
// this worker fetches them, the two scripts and the WebAssembly side by side
// (a script as large as the program, loaded by importScripts, would hold the
// thread, and the compiling with it, until it is in). The scripts then run
// in order. What the page says meanwhile waits for the program's side.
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
