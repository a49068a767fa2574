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
// URL parameters: "complete" starts the complete edition. For the browser
// tests only, "test-clock=N" runs the program on the test clock (virtual
// time that stands still at every wait until the test lets it go on; the
// calendar starts at N seconds, which seeds the random generator).
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 350;
  // What arkenta_web_key_down returns (DomKeyAction).
  const KEY_PASS = 0;
  const KEY_QUEUE = 1;
  const KEY_QUEUE_AND_PASS = 2;
  const KEY_FULLSCREEN = 3;
  const KEY_SCREENSHOT = 4;
  const MODE_GRAPHICS = 0x10;

  const params = new URLSearchParams(location.search);
  const testClock = params.has('test-clock')
      ? Number(params.get('test-clock')) : undefined;
  const complete = params.has('complete');
  const args = complete ? ['/complete'] : [];
  document.getElementById(complete ? 'start-complete' : 'start-demo')
      .setAttribute('aria-current', 'page');
  if (complete) document.title = 'Arkenta Polyfoldometric';

  const play = document.getElementById('play');
  const stage = document.getElementById('stage');
  const arrowKeys = document.getElementById('arrow-keys');
  const actionKeys = document.getElementById('action-keys');
  const screen = document.getElementById('screen');
  const focusHint = document.getElementById('focus-hint');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const endedTitle = document.getElementById('ended-title');
  const endedMessage = document.getElementById('ended-message');
  const menuButton = document.getElementById('menu-button');
  const pageMenu = document.getElementById('page-menu');
  const sidewaysNotice = document.getElementById('sideways-notice');
  const typeHint = document.getElementById('type-hint');
  const downloadButton = document.getElementById('download-results-button');
  // The demonstration keeps no results.
  downloadButton.hidden = !complete;

  // The program's side: a worker (worker) or, failing that, the same code on
  // this thread (side); send() reaches either.
  let worker = null;
  let side = null;
  let running = false;
  let output = [];         // what the program wrote, for its messages

  function send(message, transfer) {
    if (worker) {
      worker.postMessage(message, transfer || []);
    } else if (side) {
      side(message);
    }
  }

  // In the worker path, copies of the exact picture and of the screen kept
  // on this page, for the tests that read them: kept only once read (and
  // always on the test clock), since each frame costs this thread a draw.
  const copies = {picture: null, screen: null};
  function copyCanvas(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    return canvas;
  }
  function copiedCanvas(name) {
    if (!worker) return name === 'picture' ? (side ? side.picture : null) : screen;
    if (!copies.picture) {
      copies.picture = copyCanvas(WIDTH, HEIGHT);
      copies.screen = copyCanvas(screen.width, screen.height);
      send({kind: 'mirror'});
    }
    return copies[name];
  }
  function takeCopies(m) {
    if (!copies.picture) return;
    if (copies.screen.width !== m.screenWidth || copies.screen.height !== m.screenHeight) {
      copies.screen.width = m.screenWidth;
      copies.screen.height = m.screenHeight;
    }
    const sx = m.screenWidth / WIDTH;
    const sy = m.screenHeight / HEIGHT;
    copies.picture.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(m.picture), m.w, m.h), m.x, m.y);
    copies.screen.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(m.screen), m.w * sx, m.h * sy), m.x * sx, m.y * sy);
  }

  let nextFigures = 1;
  const figureRequests = new Map();

  // What the tests and the measurements read.
  const page = {
    get picture() {
      return copiedCanvas('picture');
    },
    get screen() {
      return copiedCanvas('screen');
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
      if (running) send({kind: 'let-waits-pass', n});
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

  // --- Presenting --------------------------------------------------------

  const SMALLEST_WIDTH = 160;
  // A phone either way up, as page.css has it: the header folds into the
  // menu button and the picture takes the whole height (or width).
  const smallScreen = matchMedia('(max-width: 480px), (max-height: 480px)');

  // The stage: the largest 4:3 box that lies wholly in the viewport below
  // what stands above it, with the on-screen keys (when shown) beside it in
  // a wide viewport and below it in a tall one. On a small screen held
  // sideways it leaves the menu button its corner.
  function fitStage() {
    const keys = !arrowKeys.hidden;
    const wide = window.innerWidth > window.innerHeight;
    const small = smallScreen.matches;
    play.classList.toggle('keys-beside', keys && wide);
    play.classList.toggle('keys-below', keys && !wide);
    // Upright, a phone's picture is small: the page says how it plays best.
    sidewaysNotice.hidden = !(small && !wide && keys);
    if (document.fullscreenElement === stage) {
      stage.style.width = stage.style.height = '';
      return;
    }
    const main = play.parentNode;
    const padding = parseFloat(getComputedStyle(main).paddingLeft) +
        parseFloat(getComputedStyle(main).paddingRight);
    const gap = parseFloat(getComputedStyle(play).columnGap) || 0;
    const viewportWidth = document.documentElement.clientWidth;
    let width = viewportWidth - padding;
    let height = window.innerHeight - (play.getBoundingClientRect().top + window.scrollY) -
        (small ? 0 : 8);
    if (keys && wide) width -= arrowKeys.offsetWidth + actionKeys.offsetWidth + 2 * gap;
    if (keys && !wide) height -= arrowKeys.offsetHeight + gap;
    if (small && wide) width = Math.min(width, viewportWidth - 2 * (menuButton.offsetWidth + 8));
    const w = Math.max(SMALLEST_WIDTH, Math.floor(Math.min(width, height * 4 / 3)));
    stage.style.width = w + 'px';
    stage.style.height = Math.floor(w * 3 / 4) + 'px';
  }

  // The picture at 4:3 fills the stage. As in the window host, it is first
  // scaled up by whole numbers of device pixels without smoothing, and the
  // browser scales the rest of the way smoothly: at whole-number sizes the
  // 16 colours stay crisp.
  function layout() {
    fitStage();
    const box = stage.getBoundingClientRect();
    let w = box.width;
    let h = w * 3 / 4;
    if (h > box.height) {
      h = box.height;
      w = h * 4 / 3;
    }
    const ratio = window.devicePixelRatio || 1;
    const deviceWidth = Math.max(1, Math.round(w * ratio));
    const deviceHeight = Math.max(1, Math.round(h * ratio));
    const scaleX = Math.max(1, Math.floor(deviceWidth / WIDTH));
    const scaleY = Math.max(1, Math.floor(deviceHeight / HEIGHT));
    screenSize.width = WIDTH * scaleX;
    screenSize.height = HEIGHT * scaleY;
    screen.style.width = deviceWidth / ratio + 'px';
    screen.style.height = deviceHeight / ratio + 'px';
    screen.style.left = (box.width - deviceWidth / ratio) / 2 + 'px';
    screen.style.top = (box.height - deviceHeight / ratio) / 2 + 'px';
    send({kind: 'resize', width: screenSize.width, height: screenSize.height});
  }
  // The screen canvas's size in device pixels: the program's side sets it.
  const screenSize = {width: WIDTH, height: HEIGHT};

  // --- Keys ----------------------------------------------------------------

  // The inputs of one moment go to the program together, so that it reads a
  // burst of them as the keyboard delivers one: in order, at its next wait.
  // Moves of the pointer in a row are one move to the last point.
  let inputs = [];
  function sendInput(input) {
    if (!running) return;
    if (inputs.length === 0) {
      queueMicrotask(() => {
        const batch = inputs;
        inputs = [];
        send({kind: 'input', inputs: batch});
      });
    }
    const last = inputs[inputs.length - 1];
    if (input.pointer === 'move' && last && last.pointer === 'move') {
      inputs[inputs.length - 1] = input;
      return;
    }
    inputs.push(input);
  }

  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
        (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
        (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  }

  let printScreenDown = false;

  // The DOM names of the keys without a character that the program reads
  // (the host's key map, dom_key_map.cpp, has the same).
  const NAMED_KEYS = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp',
    'PageDown', 'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9',
    'F10', 'F12', 'Enter', 'Escape', 'Backspace', 'Tab',
  ]);

  // What the page does with a keydown, decided here and now (the program
  // reads the key later, on its side), by the host's key map's rules: the
  // host's own keys (full screen, screenshot); the browser's shortcuts (with
  // Ctrl, Alt or Meta), the function keys and Tab go on to the browser; the
  // program's keys stay in the page.
  function keyAction(key, modifiers) {
    const altGraph = (modifiers & 16) !== 0;
    const ctrl = (modifiers & 2) !== 0 && !altGraph;
    const alt = (modifiers & 4) !== 0 && !altGraph;
    if (key === 'F11' || (alt && key === 'Enter')) return KEY_FULLSCREEN;
    if (key === 'PrintScreen') return KEY_SCREENSHOT;
    if ((modifiers & 8) !== 0) return KEY_PASS;
    if (ctrl || alt || /^F\d+$/.test(key) || key === 'Tab') return KEY_QUEUE_AND_PASS;
    if (NAMED_KEYS.has(key) || [...key].length === 1) return KEY_QUEUE;
    return KEY_PASS;
  }

  // A key as the host reads it: its DOM key and code, and modifier bits;
  // at: the event's time, for the latency figures.
  function keyDown(key, code, modifiers, at) {
    const action = keyAction(key, modifiers);
    if (action === KEY_QUEUE || action === KEY_QUEUE_AND_PASS) {
      sendInput({key, code, modifiers, at});
    }
    return action;
  }

  // The keys pressed while the program runs that are still down. A key
  // already held when the program started (or the page got the focus back)
  // sends only repeats: those are no commands (a q held at the start would
  // quit before anything shows).
  const keysDown = new Set();
  const keyName = (event) => event.code || event.key;
  window.addEventListener('keydown', (event) => {
    if (!event.repeat && running) keysDown.add(keyName(event));
  }, true);
  window.addEventListener('keyup', (event) => keysDown.delete(keyName(event)), true);
  window.addEventListener('blur', () => keysDown.clear());
  function heldFromBefore(event) {
    return event.repeat && !keysDown.has(keyName(event));
  }

  screen.addEventListener('keydown', (event) => {
    if (!running) return;
    if (heldFromBefore(event)) {
      if (keyAction(event.key, modifierBits(event)) === KEY_QUEUE) event.preventDefault();
      return;
    }
    // 32 marks an auto-repeat (the key held down).
    const bits = modifierBits(event) | (event.repeat ? 32 : 0);
    switch (keyDown(event.key, event.code, bits, event.timeStamp)) {
      case KEY_QUEUE:
        event.preventDefault();
        break;
      case KEY_QUEUE_AND_PASS:
        break;
      case KEY_FULLSCREEN:
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        break;
      case KEY_SCREENSHOT:
        event.preventDefault();
        printScreenDown = true;
        if (!event.repeat) saveScreenshot();
        break;
      case KEY_PASS:
      default:
        break;
    }
  });

  // Some systems keep the PrintScreen press for themselves and let the page
  // see only its release.
  screen.addEventListener('keyup', (event) => {
    if (event.key !== 'PrintScreen') return;
    if (!printScreenDown && running) saveScreenshot();
    printScreenDown = false;
  });

  // --- Taps and the on-screen keys --------------------------------------------

  // The primary pointer (the left button, the first finger, a pen) on the
  // picture goes to the program at its picture points: its press, its moves
  // while pressed (the picture keeps it while it is down, on the picture or
  // not), its release, or the browser taking it over (a cancel). The program
  // reads a press as a tap, the keys the screen expects, or where a drag
  // turns something, as the start of a drag. A second finger and other
  // buttons do nothing.
  let screenPointer = null;  // the pointerId of the press on the picture
  // What the user points with, as last seen anywhere on the page: the page
  // says "tap" to a finger or a pen and "click" to a mouse.
  let lastPointerType = null;
  window.addEventListener('pointerdown', (event) => {
    lastPointerType = event.pointerType;
    updateFocusHint();
  }, true);
  function touchInput() {
    if (lastPointerType) return lastPointerType !== 'mouse';
    return matchMedia('(pointer: coarse)').matches;
  }
  function picturePoint(event) {
    const box = screen.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * WIDTH / box.width),
      y: Math.floor((event.clientY - box.top) * HEIGHT / box.height),
    };
  }
  screen.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') showTouchKeys();
    if (!running || !event.isPrimary) return;
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    event.preventDefault();
    if (readingText && event.pointerType !== 'mouse' && inTextField(event)) {
      keyboardAtRelease = event.pointerId;
      return;
    }
    screen.focus({preventScroll: true});
    screenPointer = event.pointerId;
    if (screen.setPointerCapture) {
      try { screen.setPointerCapture(event.pointerId); } catch { /* gone */ }
    }
    const {x, y} = picturePoint(event);
    sendInput({x, y, at: event.timeStamp});
  });
  screen.addEventListener('pointermove', (event) => {
    if (event.pointerId !== screenPointer) return;
    sendInput({pointer: 'move', ...picturePoint(event)});
  });
  screen.addEventListener('pointerup', (event) => {
    if (event.pointerId === keyboardAtRelease) {
      keyboardAtRelease = null;
      if (readingText) textEntry.focus({preventScroll: true});
      return;
    }
    if (event.pointerId !== screenPointer) return;
    screenPointer = null;
    sendInput({pointer: 'up', ...picturePoint(event)});
  });
  for (const name of ['pointercancel', 'lostpointercapture']) {
    screen.addEventListener(name, (event) => {
      if (name === 'pointercancel' && event.pointerId === keyboardAtRelease) keyboardAtRelease = null;
      if (event.pointerId !== screenPointer) return;
      screenPointer = null;
      sendInput({pointer: 'cancel'});
    });
  }

  // --- Typed text on a touch screen ----------------------------------------

  // While the program reads typed text (a player's name), a finger's or a
  // pen's tap on the picture's text field (the whole picture when the
  // program names none) gives the focus to a text field of the page's own, which brings up the system's keyboard (at the release: a touch's
  // press may not). What is typed there goes to the program as keys, the
  // field's text against what it held before (so that suggestions and
  // corrections arrive as typing and Backspace); Enter and Esc as
  // themselves. A mouse's click means what it always did.
  const textEntry = document.getElementById('text-entry');
  let readingText = false;
  let sentText = [];              // the field's characters, as last sent
  let keyboardAtRelease = null;   // the pointerId whose release focuses the field
  let textField = null;           // the picture's field, {x, y, w, h}
  function inTextField(event) {
    if (!textField || !(textField.w > 0 && textField.h > 0)) return true;
    const {x, y} = picturePoint(event);
    return x >= textField.x && x < textField.x + textField.w &&
        y >= textField.y && y < textField.y + textField.h;
  }
  function readText(on, field = null) {
    readingText = on;
    textField = field;
    textEntry.value = '';
    sentText = [];
    if (!on && document.activeElement === textEntry) screen.focus({preventScroll: true});
    updateFocusHint();
  }
  textEntry.addEventListener('input', (event) => {
    const text = [...textEntry.value];
    let same = 0;
    while (same < text.length && same < sentText.length && text[same] === sentText[same]) same++;
    if (readingText && running) {
      for (let i = same; i < sentText.length; i++) keyDown('Backspace', 'Backspace', 0, event.timeStamp);
      for (const c of text.slice(same)) keyDown(c, '', 0, event.timeStamp);
    }
    sentText = text;
  });
  textEntry.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== 'Escape') return;
    event.preventDefault();
    if (heldFromBefore(event)) return;
    if (running) keyDown(event.key, event.code, 0, event.timeStamp);
  });
  textEntry.addEventListener('focus', updateFocusHint);
  textEntry.addEventListener('blur', updateFocusHint);

  function showTouchKeys() {
    if (!arrowKeys.hidden) return;
    arrowKeys.hidden = actionKeys.hidden = false;
    layout();
  }

  // Each on-screen key sends what its keyboard key sends, once a press; it
  // looks pressed while the finger is on it. The picture keeps the focus.
  for (const button of document.querySelectorAll('.touch-keys button')) {
    const release = () => button.classList.remove('pressed');
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (!event.isPrimary && event.pointerType !== 'touch') return;
      button.classList.add('pressed');
      if (button.setPointerCapture) {
        try { button.setPointerCapture(event.pointerId); } catch { /* gone */ }
      }
      if (!running) return;
      keyDown(button.dataset.key, button.dataset.code, 0, event.timeStamp);
    });
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture', 'pointerleave']) {
      button.addEventListener(name, release);
    }
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) {
    arrowKeys.hidden = actionKeys.hidden = false;
  }

  // --- Focus -------------------------------------------------------------

  // Until the picture has the focus, the page says how to give it; while
  // the program asks for a name on a touch screen, how to bring up the
  // system's keyboard (until it is up).
  function updateFocusHint() {
    const focused = document.hasFocus() &&
        (document.activeElement === screen || document.activeElement === textEntry);
    focusHint.firstElementChild.textContent = touchInput() ? 'Tap to play' : 'Click to play';
    focusHint.hidden = focused || !running;
    typeHint.hidden = !(running && readingText && touchInput() &&
                        document.activeElement !== textEntry);
  }
  stage.addEventListener('mousedown', (event) => {
    if (running) {
      screen.focus({preventScroll: true});
      event.preventDefault();
    }
  });
  screen.addEventListener('focus', updateFocusHint);
  screen.addEventListener('blur', updateFocusHint);
  window.addEventListener('focus', updateFocusHint);
  window.addEventListener('blur', updateFocusHint);

  // --- Full screen and screenshots ------------------------------------------

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().then(() => {
        // A phone plays best sideways; where the browser lets the page turn
        // it, full screen does.
        const orientation = window.screen.orientation;
        if (smallScreen.matches && touchInput() && orientation && orientation.lock) {
          return orientation.lock('landscape');
        }
        return undefined;
      }).catch(() => {});
    }
    screen.focus({preventScroll: true});
  }

  function two(n) {
    return String(n).padStart(2, '0');
  }

  // Named as the window host names its screenshots, after the local time.
  function screenshotName(when) {
    return 'arkenta-' + when.getFullYear() + two(when.getMonth() + 1) +
        two(when.getDate()) + '-' + two(when.getHours()) +
        two(when.getMinutes()) + two(when.getSeconds()) + '.png';
  }

  // The program's side makes the PNG of the exact picture (screenshot
  // message), and the page saves it.
  function saveScreenshot() {
    if (page.presents === 0) return;
    send({kind: 'screenshot'});
  }

  function downloadScreenshot(blob) {
    if (!(blob instanceof Blob)) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = screenshotName(new Date());
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A damaged record with no room beside it in the storage: the page keeps
  // it and offers it for download above the screen until the page goes.
  function offerDownload(name, text) {
    const notice = document.createElement('p');
    notice.className = 'download-offer';
    notice.textContent = 'The saved results could not be read in full and ' +
        'there is no room to keep them aside in this browser: ';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
    link.download = name;
    link.textContent = 'download ' + name;
    notice.appendChild(link);
    stage.parentNode.insertBefore(notice, stage);
    page.downloadOffers.push(name);
  }

  // The record of results the program keeps in local storage, cut to the
  // player who plays now (the last one named): the version line, that
  // player's lines, and each line of version 1 (which were Player's).
  function playersRecord(text) {
    const lines = text.split('\n').filter((line) => line !== '');
    let player = 'Player';
    for (const line of lines) {
      if (line.startsWith('player ')) player = line.slice('player '.length);
    }
    const version1 = lines.length > 0 && lines[0] === 'arkenta results 1';
    const kept = lines.filter((line, i) => i === 0 || version1 ||
        line === 'player ' + player || line.endsWith(', player ' + player));
    return {player: player, text: kept.join('\n') + '\n'};
  }

  let nextRecordText = 1;
  const recordTextRequests = new Map();

  // The program's side reads the record where it keeps it.
  function downloadResults() {
    const id = nextRecordText++;
    recordTextRequests.set(id, (stored) => {
      if (typeof stored !== 'string') {
        window.alert('No results are saved in this browser yet: they are ' +
            'saved as you answer in the complete edition.');
        return;
      }
      const record = playersRecord(stored);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([record.text], {type: 'text/plain'}));
      link.download = 'arkenta-results-' +
          record.player.replace(/[^A-Za-z0-9_-]+/g, '_') + '.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
    send({kind: 'read-record', id});
  }
  downloadButton.addEventListener('click', () => {
    closeMenu();
    downloadResults();
    screen.focus({preventScroll: true});
  });

  document.getElementById('fullscreen-button').addEventListener('click', () => {
    closeMenu();
    toggleFullscreen();
  });
  document.getElementById('screenshot-button').addEventListener('click', () => {
    closeMenu();
    saveScreenshot();
    screen.focus({preventScroll: true});
  });

  // The header folded into the menu button (a small screen): the button
  // opens and closes it; a choice in it, or a press anywhere else, closes it.
  function closeMenu() {
    document.body.classList.remove('menu-open');
    menuButton.setAttribute('aria-expanded', 'false');
  }
  menuButton.addEventListener('click', () => {
    const open = document.body.classList.toggle('menu-open');
    menuButton.setAttribute('aria-expanded', String(open));
  });
  document.addEventListener('pointerdown', (event) => {
    if (!pageMenu.contains(event.target) && !menuButton.contains(event.target)) closeMenu();
  }, true);
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('resize', layout);

  // --- The program's life --------------------------------------------------

  function showEnd(status, message) {
    if (!running && page.state === 'ended') return;
    running = false;
    readText(false);
    page.state = 'ended';
    page.exitStatus = status;
    loading.hidden = true;
    focusHint.hidden = true;
    ended.hidden = false;
    if (status === 0 && !message) {
      endedTitle.textContent = 'The program has ended.';
      endedMessage.hidden = true;
    } else {
      endedTitle.textContent = 'The program has stopped.';
      endedMessage.textContent =
          message || output.join('\n').trim() || 'Exit status ' + status + '.';
      endedMessage.hidden = false;
    }
    document.getElementById('restart-button').focus();
  }

  // The record of results in local storage, for the program's side where
  // IndexedDB cannot keep it: each step as the record's storage asks it,
  // answered at once. read: the text, null when there is none, false when
  // the storage cannot be read. write: true when stored (the text is
  // replaced whole in one step). append: the lines added in one step, true
  // when stored, null when there is no text to add to. copy (the text
  // under one key to another) and create (a text under a new key): 1 when
  // done, 0 when the other key is taken, -1 when the storage refuses.
  // offerDownload: true when the page offers the text under the key;
  // offerText: the same for a text the side read elsewhere. list: every
  // text under the key or a key that starts with it and "-" ({key: text}),
  // false when the storage cannot be read; forget: removes the keys (once
  // moved to IndexedDB).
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
      offerDownload(name, text);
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

  // Where the record of results is kept, as the program's side found: in
  // local storage the page says so, and why.
  function recordKept(where, reason) {
    page.recordKept = where;
    if (where !== 'local storage') return;
    const notice = document.createElement('p');
    notice.className = 'download-offer record-notice';
    notice.textContent = 'Results are kept in this browser\'s local storage, which has ' +
        'room for about 50,000 answers, not in its IndexedDB (' + reason + ').';
    stage.parentNode.insertBefore(notice, stage);
  }

  // Why the record cannot be kept in IndexedDB here, or null when it can.
  function localRecordReason() {
    if (location.protocol === 'file:') return 'the page was opened from the file';
    if (typeof indexedDB === 'undefined' || !indexedDB) return 'this browser has no IndexedDB';
    return null;
  }

  // The complete edition keeps a record: the browser is asked not to clear
  // the page's storage when it runs short of room.
  function askToPersist() {
    if (!complete || !navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then((persisted) => {
      page.persisted = persisted;
    }, () => {
      page.persisted = false;
    });
  }

  function storageStep(op, args) {
    if (!Object.hasOwn(recordStorage, op) || !Array.isArray(args) ||
        !args.every((a) => typeof a === 'string')) {
      return false;
    }
    return recordStorage[op](...args);
  }

  // What the program's side tells the page.
  function fromProgram(message) {
    if (!message || typeof message !== 'object') return;
    switch (message.kind) {
      case 'mode':
        if (message.mode === MODE_GRAPHICS) {
          loading.hidden = true;
          screen.focus({preventScroll: true});
          updateFocusHint();
        }
        break;
      case 'read-text':
        readText(message.on === true, message.field);
        break;
      case 'presented':
        page.presents = Math.max(page.presents, message.count);
        if (page.firstPresentAt === null) page.firstPresentAt = message.at;
        handOver();
        break;
      case 'mirror':
        takeCopies(message);
        page.presents = Math.max(page.presents, message.presents);
        break;
      case 'stopped':
        page.stoppedAtWait = message.wait;
        page.stops++;
        break;
      case 'print':
        output.push(message.line);
        if (message.error) console.warn(message.line); else console.log(message.line);
        break;
      case 'ended':
        showEnd(message.status, message.message);
        break;
      case 'storage':
        send({kind: 'storage-reply', id: message.id, result: storageStep(message.op, message.args)});
        break;
      case 'screenshot':
        downloadScreenshot(message.blob);
        break;
      case 'record-kept':
        recordKept(message.where, message.reason);
        break;
      case 'record-text': {
        const resolve = recordTextRequests.get(message.id);
        recordTextRequests.delete(message.id);
        if (resolve) resolve(message.text);
        break;
      }
      case 'figures': {
        const resolve = figureRequests.get(message.id);
        figureRequests.delete(message.id);
        if (resolve) resolve(message.figures);
        break;
      }
      default:
        break;
    }
  }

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
      worker = early ? early.worker : new Worker('worker.js');
      // The page's head fetches the program for its worker; this one
      // fetches it itself.
      if (!early) worker.postMessage({kind: 'load', from: 'worker'});
      offscreen = screen.transferControlToOffscreen();
    } catch {
      if (worker) worker.terminate();
      worker = null;
      return false;
    }
    const onError = (event) => {
      event.preventDefault();
      const reason = event.message || 'the program\'s worker (worker.js) could not be loaded';
      workerGone('The program stopped: ' + reason);
    };
    worker.addEventListener('message', (event) => fromProgram(event.data));
    worker.addEventListener('error', onError);
    if (early) {
      worker.removeEventListener('message', early.keep);
      worker.removeEventListener('error', early.keep);
      for (const event of early.said) {
        if (event.type === 'message') fromProgram(event.data);
        else onError(event);
      }
    }
    page.path = 'worker';
    start(offscreen);
    return true;
  }

  function workerGone(message) {
    if (worker) worker.terminate();
    crashed = true;
    running = true;
    showEnd(1, message);
  }
  let crashed = false;

  // On this page's thread: the program, its data and its side as scripts of
  // the page, loaded in order.
  function startOnPage() {
    page.path = 'page';
    // From the file the WebAssembly comes as a script too.
    const names = ['arkenta-data.js', 'arkenta.js', 'worker.js'];
    if (location.protocol === 'file:') names.unshift('arkenta-wasm.js');
    let loaded = 0;
    for (const name of names) {
      const script = document.createElement('script');
      script.src = name;
      script.async = false;
      script.addEventListener('load', () => {
        if (++loaded < names.length) return;
        side = arkentaProgramSide((message) => fromProgram(message), arkentaCompileProgram());
        start(screen);
      });
      script.addEventListener('error', () => {
        running = true;
        showEnd(1, 'The program (' + name + ') could not be loaded.');
      });
      document.body.appendChild(script);
    }
  }

  // screenCanvas: the screen, handed to the program's side at its first start.
  function start(screenCanvas) {
    if (crashed) {
      location.reload();
      return;
    }
    output = [];
    keysDown.clear();
    page.state = 'running';
    page.exitStatus = null;
    page.presents = 0;
    page.stoppedAtWait = 0;
    ended.hidden = true;
    loading.hidden = false;
    running = true;
    const message = {
      kind: 'start', width: screenSize.width, height: screenSize.height, args,
      testClock, timeOrigin: performance.timeOrigin, mirror: testClock !== undefined,
      localRecord: localRecordReason(),
    };
    if (message.mirror && worker) copiedCanvas('picture');
    if (screenCanvas) message.screen = screenCanvas;
    send(message, screenCanvas && worker ? [screenCanvas] : []);
  }

  document.getElementById('restart-button').addEventListener('click', () => start(null));

  // After one visit the page starts again without the network. A page
  // opened from the file runs without it. The browser looks for a new
  // release (sw.js, past its HTTP cache) on each visit; one found fills its
  // cache while this page runs and waits, and the page says that it starts
  // next time. Once the program has shown its first frame (all it loads is
  // in), the page hands over to it: the next start is the new release's.
  const updateNotice = document.getElementById('update-notice');
  updateNotice.addEventListener('click', () => {
    updateNotice.hidden = true;
  });
  let waitingRelease = null;
  function handOver() {
    if (waitingRelease && page.presents > 0) {
      waitingRelease.postMessage({kind: 'take-over'});
      waitingRelease = null;
    }
  }
  function releaseWaits(worker) {
    if (!navigator.serviceWorker.controller) return;
    updateNotice.hidden = false;
    waitingRelease = worker;
    handOver();
  }
  function watchForRelease(registration) {
    if (registration.waiting) releaseWaits(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') releaseWaits(worker);
      });
    });
  }
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(watchForRelease)
        .catch((error) => console.warn('The page cannot be kept for offline use: ' + error));
  }

  layout();
  askToPersist();
  if (!startWorker()) startOnPage();
})();
