// Typed text on a touch screen. While the program reads typed text (a
// player's name), a finger's or a pen's tap on the picture's text field (the
// whole picture when the program names none) gives the focus to a text field
// of the page's own, which brings up the system's keyboard (at the release:
// a touch's press may not). What is typed there goes to the program as keys,
// the field's text against what it held before (so that suggestions and
// corrections arrive as typing and Backspace); Enter and Esc as themselves.
// A mouse's click means what it always did.
'use strict';

/* exported arkentaPageTextEntry */
function arkentaPageTextEntry(app) {
  const {screen} = app;
  const textEntry = document.getElementById('text-entry');
  let readingText = false;
  let sentText = [];              // the field's characters, as last sent
  let keyboardAtRelease = null;   // the pointerId whose release focuses the field
  let textField = null;           // the picture's field, {x, y, w, h}

  function inTextField(event) {
    if (!textField || !(textField.w > 0 && textField.h > 0)) return true;
    const {x, y} = app.picturePoint(event);
    return x >= textField.x && x < textField.x + textField.w &&
        y >= textField.y && y < textField.y + textField.h;
  }

  // The program starts or stops reading text, in the field given.
  function readText(on, field = null) {
    readingText = on;
    textField = field;
    textEntry.value = '';
    sentText = [];
    if (!on && document.activeElement === textEntry) screen.focus({preventScroll: true});
    app.updateFocusHint();
  }

  // A press on the picture (the primary pointer's): true when it is the
  // page's, a tap whose release brings up the keyboard.
  function tapBringsKeyboard(event) {
    if (!(readingText && event.pointerType !== 'mouse' && inTextField(event))) return false;
    keyboardAtRelease = event.pointerId;
    return true;
  }
  function releaseBringsKeyboard(event) {
    if (event.pointerId !== keyboardAtRelease) return false;
    keyboardAtRelease = null;
    if (readingText) textEntry.focus({preventScroll: true});
    return true;
  }
  function keyboardTapCancelled(event) {
    if (event.pointerId === keyboardAtRelease) keyboardAtRelease = null;
  }

  textEntry.addEventListener('input', (event) => {
    const text = [...textEntry.value];
    let same = 0;
    while (same < text.length && same < sentText.length && text[same] === sentText[same]) same++;
    if (readingText && app.running) {
      for (let i = same; i < sentText.length; i++) {
        app.keyDown('Backspace', 'Backspace', 0, event.timeStamp);
      }
      for (const c of text.slice(same)) app.keyDown(c, '', 0, event.timeStamp);
    }
    sentText = text;
  });
  textEntry.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== 'Escape') return;
    event.preventDefault();
    if (app.heldFromBefore(event)) return;
    if (app.running) app.keyDown(event.key, event.code, 0, event.timeStamp);
  });
  textEntry.addEventListener('focus', () => app.updateFocusHint());
  textEntry.addEventListener('blur', () => app.updateFocusHint());

  Object.assign(app, {
    textEntry, readText, tapBringsKeyboard, releaseBringsKeyboard, keyboardTapCancelled,
    readingText: () => readingText,
  });
}
