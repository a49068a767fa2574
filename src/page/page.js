// The page around the program: it starts the program's side (worker.js: the
// program, arkenta.js, in a dedicated worker that draws onto the screen
// canvas itself), passes key events and taps on the picture to it, offers
// on-screen keys on touch screens, keeps the record of results in local
// storage for it where IndexedDB cannot (the program's side keeps it in
// IndexedDB itself), shows when the program has ended, and registers the
// service worker that keeps the page for offline use. Where the browser has
// no OffscreenCanvas or workers (or the page is opened from the file, where
// workers are refused), the same side runs on the page's own thread.
//
// The page's scripts, each one job, which the packing joins before this one
// into the page.js of the page: page_texts.js (the page's words in the
// reader's language), page_layout.js (the stage, full screen), page_input.js (keys, taps, the on-screen keys, the focus hint),
// page_text_entry.js (a name typed on a touch screen), page_storage.js (the
// record in local storage), page_downloads.js (screenshots, results),
// page_copies.js (the tests' copies of the picture), page_release.js (the
// service worker), page_start.js (the program's side, in a worker or on the
// page); this one holds what they share and what the program says.
//
// URL parameters: "complete" starts the complete edition. For the browser
// tests only, "test-clock=N" runs the program on the test clock (virtual
// time that stands still at every wait until the test lets it go on; the
// calendar starts at N seconds, which seeds the random generator).
'use strict';

/* global arkentaPageTexts, pageText, fillPageText, arkentaPageLayout, arkentaPageInput, arkentaPageTextEntry, arkentaPageStorage,
   arkentaPageDownloads, arkentaPageCopies, arkentaPageRelease, arkentaPageStart */
(function () {
  arkentaPageTexts();
  const MODE_GRAPHICS = 0x10;
  const params = new URLSearchParams(location.search);
  const complete = params.has('complete');
  document.getElementById(complete ? 'start-complete' : 'start-demo')
      .setAttribute('aria-current', 'page');
  if (complete) document.title = 'Arkenta Polyfoldometric';

  const byId = (id) => document.getElementById(id);
  // What the page's parts share: its elements, the program's side (a worker,
  // or failing that the same code on this thread, side; send() reaches
  // either), and what each part adds.
  const app = {
    WIDTH: 640,
    HEIGHT: 350,
    complete,
    args: complete ? ['/complete'] : [],
    testClock: params.has('test-clock') ? Number(params.get('test-clock')) : undefined,
    play: byId('play'),
    stage: byId('stage'),
    arrowKeys: byId('arrow-keys'),
    actionKeys: byId('action-keys'),
    screen: byId('screen'),
    focusHint: byId('focus-hint'),
    typeHint: byId('type-hint'),
    menuButton: byId('menu-button'),
    sidewaysNotice: byId('sideways-notice'),
    worker: null,
    side: null,
    running: false,
    output: [],            // what the program wrote, for its messages
    send(message, transfer) {
      if (app.worker) {
        app.worker.postMessage(message, transfer || []);
      } else if (app.side) {
        app.side(message);
      }
    },
  };
  const {screen, send} = app;
  const loading = byId('loading');
  const ended = byId('ended');
  const pageMenu = byId('page-menu');
  const downloadButton = byId('download-results-button');
  // The demonstration keeps no results.
  downloadButton.hidden = !complete;
  
  let nextFigures = 1;
  const figureRequests = new Map();

  // What the tests and the measurements read.
  const page = {
    get picture() {
      return app.copiedCanvas('picture');
    },
    get screen() {
      return app.copiedCanvas('screen');
    },
    path: 'loading',       // 'worker' or 'page': where the program runs
    state: 'loading',
    exitStatus: null,
    presents: 0,           // frames presented (in the worker path: as last told)
    stoppedAtWait: 0,      // test clock: the wait the program stands at
    stops: 0,              // test clock: how often the program has stood still
    firstPresentAt: null,
    downloadOffers: [],    // names of the damaged records offered
    recordKept: null,      // 'IndexedDB' or 'local storage', once the program's side knows
    persisted: null,       // whether the browser keeps the page's storage for good
    letWaitsPass(n) {
      if (app.running) send({kind: 'let-waits-pass', n});
    },
    // The program side's figures: {presents, presentTimes (performance.now()
    // of recent presents), keyLatencies (key or tap event to the next
    // present, ms), keyPaintLatencies (to the animation frame after it, ms)}.
    figures() {
      return new Promise((resolve) => {
        const id = nextFigures++;
        figureRequests.set(id, resolve);
        send({kind: 'figures', id});
      });
    },
  };
  window.arkentaPage = page;
  app.page = page;

  for (const part of [arkentaPageLayout, arkentaPageInput, arkentaPageTextEntry,
    arkentaPageStorage, arkentaPageDownloads, arkentaPageCopies, arkentaPageRelease]) {
    part(app);
  }

  // The header folded into the menu button (a small screen): the button
  // opens and closes it; a choice in it, or a press anywhere else, closes it.
  function closeMenu() {
    document.body.classList.remove('menu-open');
    app.menuButton.setAttribute('aria-expanded', 'false');
  }
  app.menuButton.addEventListener('click', () => {
    const open = document.body.classList.toggle('menu-open');
    app.menuButton.setAttribute('aria-expanded', String(open));
  });
  document.addEventListener('pointerdown', (event) => {
    if (!pageMenu.contains(event.target) && !app.menuButton.contains(event.target)) closeMenu();
  }, true);
  // The menu's buttons: each closes the menu first.
  const BUTTONS = [
    ['download-results-button', () => app.downloadResults(), true],
    ['fullscreen-button', () => app.toggleFullscreen(), false],
    ['screenshot-button', () => app.saveScreenshot(), true],
  ];
  for (const [id, act, focusPicture] of BUTTONS) {
    byId(id).addEventListener('click', () => {
      closeMenu();
      act();
      if (focusPicture) screen.focus({preventScroll: true});
    });
  }

  // --- The program's life --------------------------------------------------

  function showEnd(status, message) {
    if (!app.running && page.state === 'ended') return;
    app.running = false;
    app.readText(false);
    page.state = 'ended';
    page.exitStatus = status;
    loading.hidden = true;
    app.focusHint.hidden = true;
    ended.hidden = false;
    const endedMessage = byId('ended-message');
    if (status === 0 && !message) {
      byId('ended-title').textContent = pageText('The program has ended.');
      endedMessage.hidden = true;
    } else {
      byId('ended-title').textContent = pageText('The program has stopped.');
      endedMessage.textContent = message || app.output.join('\n').trim() ||
          fillPageText(pageText('Exit status {status}.'), {status});
      endedMessage.hidden = false;
    }
    byId('restart-button').focus();
  }

  // The answer to a request of the page's, by its id.
  function answer(requests, message, value) {
    const resolve = requests.get(message.id);
    requests.delete(message.id);
    if (resolve) resolve(value);
  }

  // What the program's side tells the page.
  function fromProgram(message) {
    if (!message || typeof message !== 'object') return;
    switch (message.kind) {
      case 'mode':
        if (message.mode === MODE_GRAPHICS) {
          loading.hidden = true;
          screen.focus({preventScroll: true});
          app.updateFocusHint();
        }
        break;
      case 'read-text':
        app.readText(message.on === true, message.field);
        break;
      case 'presented':
        page.presents = Math.max(page.presents, message.count);
        if (page.firstPresentAt === null) page.firstPresentAt = message.at;
        app.handOver();
        break;
      case 'mirror':
        app.takeCopies(message);
        page.presents = Math.max(page.presents, message.presents);
        break;
      case 'stopped':
        page.stoppedAtWait = message.wait;
        page.stops++;
        break;
      case 'print':
        app.output.push(message.line);
        if (message.error) console.warn(message.line); else console.log(message.line);
        break;
      case 'ended':
        // The program's side says it in English, its values apart.
        showEnd(message.status, typeof message.message === 'string'
          ? fillPageText(pageText(message.message), message.values) : null);
        break;
      case 'storage':
        send({kind: 'storage-reply', id: message.id,
          result: app.storageStep(message.op, message.args)});
        break;
      case 'screenshot':
        app.screenshotMade(message.blob);
        break;
      case 'record-kept':
        app.recordKept(message.where,
            typeof message.reason === 'string' ? pageText(message.reason) : message.reason);
        break;
      case 'results':
        app.resultsRead(message);
        break;
      case 'figures':
        answer(figureRequests, message, message.figures);
        break;
      default:
        break;
    }
  }

  Object.assign(app, {fromProgram, showEnd});
  arkentaPageStart(app);
  app.layout();
  app.askToPersist();
  app.startProgram();
})();
