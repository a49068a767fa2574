// In the worker path, copies of the exact picture and of the screen kept on
// this page, for the tests that read them: kept only once read (and always
// on the test clock), since each frame costs this thread a draw. In the
// page path the canvases themselves are read.
'use strict';

/* exported arkentaPageCopies */
function arkentaPageCopies(app) {
  const {WIDTH, HEIGHT, screen} = app;
  const copies = {picture: null, screen: null};
  function copyCanvas(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    return canvas;
  }
  function copiedCanvas(name) {
    if (!app.worker) return name === 'picture' ? (app.side ? app.side.picture : null) : screen;
    if (!copies.picture) {
      copies.picture = copyCanvas(WIDTH, HEIGHT);
      copies.screen = copyCanvas(screen.width, screen.height);
      app.send({kind: 'mirror'});
    }
    return copies[name];
  }
  // The program's side's mirror message: a rectangle of both, as drawn.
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
  Object.assign(app, {copiedCanvas, takeCopies});
}
