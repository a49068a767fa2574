// The page's input: key events on the picture, the primary pointer's taps
// and drags on it, the on-screen keys of a touch screen, and the hint that
// says how to give the picture the focus. All of it goes to the program's
// side as inputs, in the order the page saw them.
'use strict';

/* exported arkentaPageInput */
/* global pageText */
function arkentaPageInput(app) {
  const {WIDTH, HEIGHT, screen, stage, arrowKeys, actionKeys, focusHint, typeHint} = app;
  // What arkenta_web_key_down returns (DomKeyAction).
  const KEY_PASS = 0;
  const KEY_QUEUE = 1;
  const KEY_QUEUE_AND_PASS = 2;
  const KEY_FULLSCREEN = 3;
  const KEY_SCREENSHOT = 4;

  // The inputs of one moment go to the program together, so that it reads a
  // burst of them as the keyboard delivers one: in order, at its next wait.
  // Moves of the pointer in a row are one move to the last point.
  let inputs = [];
  function sendInput(input) {
    if (!app.running) return;
    if (inputs.length === 0) {
      queueMicrotask(() => {
        const batch = inputs;
        inputs = [];
        app.send({kind: 'input', inputs: batch});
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
    if (!event.repeat && app.running) keysDown.add(keyName(event));
  }, true);
  window.addEventListener('keyup', (event) => keysDown.delete(keyName(event)), true);
  window.addEventListener('blur', () => keysDown.clear());
  function heldFromBefore(event) {
    return event.repeat && !keysDown.has(keyName(event));
  }

  let printScreenDown = false;
  screen.addEventListener('keydown', (event) => {
    if (!app.running) return;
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
      case KEY_FULLSCREEN:
        event.preventDefault();
        if (!event.repeat) app.toggleFullscreen();
        break;
      case KEY_SCREENSHOT:
        event.preventDefault();
        printScreenDown = true;
        if (!event.repeat) app.saveScreenshot();
        break;
      default:  // KEY_PASS, KEY_QUEUE_AND_PASS: the browser's too
        break;
    }
  });

  // Some systems keep the PrintScreen press for themselves and let the page
  // see only its release.
  screen.addEventListener('keyup', (event) => {
    if (event.key !== 'PrintScreen') return;
    if (!printScreenDown && app.running) app.saveScreenshot();
    printScreenDown = false;
  });

  // The primary pointer (the left button, the first finger, a pen) on the
  // picture goes to the program at its picture points: its press, its moves
  // while pressed (the picture keeps it while it is down, on the picture or
  // not), its release, or the browser taking it over (a cancel). The program
  // reads a press as a tap, the keys the screen expects, or where a drag
  // turns something, as the start of a drag. A second finger and other
  // buttons do nothing. A finger's tap that brings up the system's keyboard
  // (page_text_entry.js) is the page's own.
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
    if (!app.running || !event.isPrimary) return;
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    event.preventDefault();
    if (app.tapBringsKeyboard(event)) return;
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
    if (app.releaseBringsKeyboard(event)) return;
    if (event.pointerId !== screenPointer) return;
    screenPointer = null;
    sendInput({pointer: 'up', ...picturePoint(event)});
  });
  for (const name of ['pointercancel', 'lostpointercapture']) {
    screen.addEventListener(name, (event) => {
      if (name === 'pointercancel') app.keyboardTapCancelled(event);
      if (event.pointerId !== screenPointer) return;
      screenPointer = null;
      sendInput({pointer: 'cancel'});
    });
  }

  function showTouchKeys() {
    if (!arrowKeys.hidden) return;
    arrowKeys.hidden = actionKeys.hidden = false;
    app.layout();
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
      if (!app.running) return;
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

  // Until the picture has the focus, the page says how to give it; while
  // the program asks for a name on a touch screen, how to bring up the
  // system's keyboard (until it is up).
  function updateFocusHint() {
    const focused = document.hasFocus() &&
        (document.activeElement === screen || document.activeElement === app.textEntry);
    focusHint.firstElementChild.textContent = touchInput() ? pageText('Tap to play') : pageText('Click to play');
    focusHint.hidden = focused || !app.running;
    typeHint.hidden = !(app.running && app.readingText() && touchInput() &&
                        document.activeElement !== app.textEntry);
  }
  stage.addEventListener('mousedown', (event) => {
    if (app.running) {
      screen.focus({preventScroll: true});
      event.preventDefault();
    }
  });
  screen.addEventListener('focus', updateFocusHint);
  screen.addEventListener('blur', updateFocusHint);
  window.addEventListener('focus', updateFocusHint);
  window.addEventListener('blur', updateFocusHint);

  Object.assign(app, {
    keyDown, heldFromBefore, picturePoint, touchInput, updateFocusHint,
    clearKeys: () => keysDown.clear(),
  });
}
