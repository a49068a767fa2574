// The program's side started: in a dedicated worker that owns the screen
// canvas (worker.js), or where there can be none, its scripts loaded into
// this page and run on its thread; and started again after it has ended.
'use strict';

/* exported arkentaPageStart */
/* global arkentaProgramSide, arkentaCompileProgram, pageText, fillPageText */
function arkentaPageStart(app) {
  const {page, screen, send, args, testClock} = app;
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');

  // The program in a worker that owns the screen canvas, where the browser
  // can: from the file, Chromium refuses workers, and without OffscreenCanvas
  // the worker could not draw. A worker that cannot start or stops ends the
  // program with its reason.
  function startWorker() {
    if (!/^https?:$/.test(location.protocol) || typeof Worker !== 'function' ||
        typeof OffscreenCanvas !== 'function' || !screen.transferControlToOffscreen) {
      return false;
    }
    let offscreen;
    // The worker the page's head started, if it could.
    const early = window.arkentaEarlyWorker;
    try {
      app.worker = early ? early.worker : new Worker('worker.js');
      // The page's head fetches the program for its worker; this one
      // fetches it itself.
      if (!early) app.worker.postMessage({kind: 'load', from: 'worker'});
      offscreen = screen.transferControlToOffscreen();
    } catch {
      if (app.worker) app.worker.terminate();
      app.worker = null;
      return false;
    }
    const worker = app.worker;
    const onError = (event) => {
      event.preventDefault();
      const reason = event.message ||
          pageText('the program\'s worker (worker.js) could not be loaded');
      workerGone(fillPageText(pageText('The program stopped: {reason}'), {reason}));
    };
    worker.addEventListener('message', (event) => app.fromProgram(event.data));
    worker.addEventListener('error', onError);
    if (early) {
      worker.removeEventListener('message', early.keep);
      worker.removeEventListener('error', early.keep);
      for (const event of early.said) {
        if (event.type === 'message') app.fromProgram(event.data);
        else onError(event);
      }
    }
    page.path = 'worker';
    start(offscreen);
    return true;
  }

  let crashed = false;
  function workerGone(message) {
    if (app.worker) app.worker.terminate();
    crashed = true;
    app.running = true;
    app.showEnd(1, message);
  }

  // Scripts of the page, loaded in order; then done().
  function loadScripts(names, done) {
    let loaded = 0;
    for (const name of names) {
      const script = document.createElement('script');
      script.src = name;
      script.async = false;
      script.addEventListener('load', () => {
        if (++loaded === names.length) done();
      });
      script.addEventListener('error', () => {
        app.running = true;
        app.showEnd(1, fillPageText(pageText('The program ({file}) could not be loaded.'),
            {file: name}));
      });
      document.body.appendChild(script);
    }
  }

  // On this page's thread: the program, its data and its side as scripts of
  // the page, loaded in order.
  function startOnPage() {
    page.path = 'page';
    const names = ['arkenta-data.js', 'arkenta.js', 'worker.js'];
    // From the file the WebAssembly comes as a script too.
    if (location.protocol === 'file:') names.unshift('arkenta-wasm.js');
    loadScripts(names, () => {
      app.side = arkentaProgramSide((message) => app.fromProgram(message), arkentaCompileProgram());
      start(screen);
    });
  }

  // screenCanvas: the screen, handed to the program's side at its first start.
  function start(screenCanvas) {
    if (crashed) {
      location.reload();
      return;
    }
    app.output = [];
    app.clearKeys();
    page.state = 'running';
    page.exitStatus = null;
    page.presents = 0;
    page.stoppedAtWait = 0;
    ended.hidden = true;
    loading.hidden = false;
    app.running = true;
    const message = {
      kind: 'start', width: app.screenSize.width, height: app.screenSize.height, args,
      testClock, timeOrigin: performance.timeOrigin, mirror: testClock !== undefined,
      localRecord: app.localRecordReason(),
    };
    if (message.mirror && app.worker) app.copiedCanvas('picture');
    if (screenCanvas) message.screen = screenCanvas;
    send(message, screenCanvas && app.worker ? [screenCanvas] : []);
  }

  document.getElementById('restart-button').addEventListener('click', () => start(null));
  app.startProgram = () => {
    if (!startWorker()) startOnPage();
  };
}
