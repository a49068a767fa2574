// The page around the program: it starts the program (arkenta.js, the C++
// code compiled to WebAssembly) with the six data files in its file system,
// draws the frames the web host hands it, passes key events to the host and
// shows when the program has ended.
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

  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const screenContext = screen.getContext('2d', {alpha: false});
  const focusHint = document.getElementById('focus-hint');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const endedTitle = document.getElementById('ended-title');
  const endedMessage = document.getElementById('ended-message');

  // The exact 640 x 350 picture; the screen canvas shows it scaled.
  const picture = document.createElement('canvas');
  picture.width = WIDTH;
  picture.height = HEIGHT;
  const pictureContext = picture.getContext('2d', {alpha: false});
  const imageData = pictureContext.createImageData(WIDTH, HEIGHT);

  let instance = null;     // the running program's module
  let running = false;
  let output = [];         // what the program wrote, for its messages
  let keyDownAt = null;    // time of the last key, for the latency figures

  // What the tests and the measurements read.
  const page = {
    picture: picture,
    screen: screen,
    state: 'loading',
    exitStatus: null,
    presents: 0,
    presentTimes: [],      // performance.now() of recent presents
    keyLatencies: [],      // key event to the next present, ms
    keyPaintLatencies: [], // key event to the animation frame after it, ms
    stoppedAtWait: 0,      // test clock: the wait the program stands at
    firstPresentAt: null,
    downloadOffers: [],    // names of the damaged records offered
    letWaitsPass(n) {
      if (!instance || !running) return;
      instance._arkenta_web_let_waits_pass(n);
      wake();
    },
  };
  window.arkentaPage = page;

  // --- Presenting --------------------------------------------------------

  // The picture at 4:3 fills the stage. As in the window host, it is first
  // scaled up by whole numbers of device pixels without smoothing, and the
  // browser scales the rest of the way smoothly: at whole-number sizes the
  // 16 colours stay crisp.
  function layout() {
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
    if (screen.width !== WIDTH * scaleX || screen.height !== HEIGHT * scaleY) {
      screen.width = WIDTH * scaleX;
      screen.height = HEIGHT * scaleY;
    }
    screen.style.width = deviceWidth / ratio + 'px';
    screen.style.height = deviceHeight / ratio + 'px';
    screen.style.left = (box.width - deviceWidth / ratio) / 2 + 'px';
    screen.style.top = (box.height - deviceHeight / ratio) / 2 + 'px';
    drawScreen();
  }

  function drawScreen() {
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, 0, 0, screen.width, screen.height);
  }

  // The figures are kept for the last thousand or so events only.
  function remember(list, value) {
    list.push(value);
    if (list.length > 2000) list.splice(0, 1000);
  }

  // rgba: the whole picture, of which the rectangle x, y, w, h changed.
  function present(rgba, x, y, w, h) {
    for (let row = y; row < y + h; row++) {
      const start = 4 * (row * WIDTH + x);
      imageData.data.set(rgba.subarray(start, start + 4 * w), start);
    }
    pictureContext.putImageData(imageData, 0, 0, x, y, w, h);
    const scaleX = screen.width / WIDTH;
    const scaleY = screen.height / HEIGHT;
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, x, y, w, h, x * scaleX, y * scaleY, w * scaleX,
                            h * scaleY);
    const now = performance.now();
    page.presents++;
    if (page.firstPresentAt === null) page.firstPresentAt = now;
    remember(page.presentTimes, now);
    if (keyDownAt !== null) {
      const keyAt = keyDownAt;
      remember(page.keyLatencies, now - keyAt);
      requestAnimationFrame(() => remember(page.keyPaintLatencies, performance.now() - keyAt));
      keyDownAt = null;
    }
  }

  // --- Keys ----------------------------------------------------------------

  function wake() {
    if (instance && instance.arkentaWake) instance.arkentaWake();
  }

  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
        (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
        (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  }

  let printScreenDown = false;

  screen.addEventListener('keydown', (event) => {
    if (!instance || !running) return;
    const bytes = instance._arkenta_web_key_text_bytes();
    instance.stringToUTF8(event.key, instance._arkenta_web_key_text(), bytes);
    instance.stringToUTF8(event.code, instance._arkenta_web_code_text(), bytes);
    const bits = modifierBits(event) | (event.repeat ? 32 : 0);
    switch (instance._arkenta_web_key_down(bits)) {
      case KEY_QUEUE:
        event.preventDefault();
        keyDownAt = event.timeStamp;
        wake();
        break;
      case KEY_QUEUE_AND_PASS:
        keyDownAt = event.timeStamp;
        wake();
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

  // --- Focus -------------------------------------------------------------

  function updateFocusHint() {
    const focused = document.hasFocus() && document.activeElement === screen;
    focusHint.hidden = focused || !running;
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
      stage.requestFullscreen().catch(() => {});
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

  function saveScreenshot() {
    if (page.presents === 0) return;
    const name = screenshotName(new Date());
    picture.toBlob((blob) => {
      if (!blob) return;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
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

  function downloadResults() {
    let stored = null;
    try {
      stored = window.localStorage.getItem('arkenta-results');
    } catch (error) {
      stored = null;
    }
    if (stored === null) {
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
  }
  document.getElementById('download-results-button')
      .addEventListener('click', downloadResults);

  document.getElementById('fullscreen-button')
      .addEventListener('click', toggleFullscreen);
  document.getElementById('screenshot-button').addEventListener('click', () => {
    saveScreenshot();
    screen.focus({preventScroll: true});
  });
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('resize', layout);

  // --- The program's life --------------------------------------------------

  function showEnd(status, message) {
    if (!running && page.state === 'ended') return;
    running = false;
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

  const pageForProgram = {
    present: present,
    setMode(mode) {
      if (mode === MODE_GRAPHICS) {
        loading.hidden = true;
        screen.focus({preventScroll: true});
        updateFocusHint();
      }
    },
    ended(status) {
      showEnd(status, null);
    },
    testClockStopped(wait) {
      page.stoppedAtWait = wait;
    },
    offerDownload: offerDownload,
  };

  // The six data files go into the program's file system, where it looks for
  // them in its current folder.
  function writeDataFiles(module) {
    const files = window.ARKENTA_DATA_FILES || {};
    for (const name of Object.keys(files)) {
      const text = atob(files[name]);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      module.FS.writeFile('/' + name, bytes);
    }
  }

  function start() {
    output = [];
    page.state = 'loading';
    page.exitStatus = null;
    page.presents = 0;
    page.stoppedAtWait = 0;
    ended.hidden = true;
    loading.hidden = false;
    running = true;
    const options = {
      arguments: args,
      arkentaPage: pageForProgram,
      print: (line) => {
        output.push(line);
        console.log(line);
      },
      printErr: (line) => {
        output.push(line);
        console.warn(line);
      },
      preRun: [(module) => {
        instance = module;
        writeDataFiles(module);
      }],
      onExit: (status) => showEnd(status, null),
      onAbort: (what) => showEnd(1, 'The program stopped: ' + what),
    };
    if (testClock !== undefined) options.arkentaTestClock = testClock;
    if (typeof createArkenta !== 'function') {
      showEnd(1, 'The program (arkenta.js) could not be loaded.');
      return;
    }
    page.state = 'running';
    createArkenta(options).catch((error) => showEnd(1, String(error)));
  }

  // The runtime ends the program by throwing its exit status through the
  // sleeping wait's promise: that is no error. Anything else that escapes
  // the program has stopped it.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') {
      event.preventDefault();
    } else if (running) {
      showEnd(1, 'The program stopped: ' + event.reason);
    }
  });

  document.getElementById('restart-button').addEventListener('click', start);

  layout();
  start();
})();
