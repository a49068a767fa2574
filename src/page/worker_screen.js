// The program's side's screen: the exact picture the web host presents, the
// screen canvas that shows it scaled, the copies the page keeps for the
// tests (mirror), screenshots, and the figures of the presents.
'use strict';

/* exported arkentaProgramScreen */
// post(message, transfer): to the page.
function arkentaProgramScreen(post) {
  const WIDTH = 640;
  const HEIGHT = 350;
  let screen = null;         // the screen canvas, 640 x 350 scaled by whole numbers
  let screenContext = null;
  // The exact picture; the screen shows it scaled.
  const picture = typeof OffscreenCanvas === 'function'
      ? new OffscreenCanvas(WIDTH, HEIGHT) : document.createElement('canvas');
  picture.width = WIDTH;
  picture.height = HEIGHT;
  const pictureContext = picture.getContext('2d', {alpha: false});
  let imageData = null;      // over the program's picture in its memory
  let mirror = false;        // the page keeps a copy of the pictures
  let clockOffset = 0;       // this side's performance.now() to the page's
  let lastInputAt = null;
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

  function resize(width, height) {
    if (!screen || !(width >= WIDTH && height >= HEIGHT)) return;
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
    }
    drawScreen(0, 0, WIDTH, HEIGHT);
  }

  // A start of the program: the screen canvas (at the first), the page's
  // clock, whether the page keeps copies; no frame presented yet.
  function begin(message) {
    if (message.screen) {
      screen = message.screen;
      screenContext = screen.getContext('2d', {alpha: false});
    }
    if (Number.isFinite(message.timeOrigin)) {
      clockOffset = performance.timeOrigin - message.timeOrigin;
    }
    resize(message.width, message.height);
    mirror = mirror || message.mirror === true;
    figures.presents = 0;
    imageData = null;
  }

  // The page asks for copies from now on: the whole picture first.
  function startMirror() {
    if (!mirror && screen) {
      mirror = true;
      sendMirror(0, 0, WIDTH, HEIGHT);
    }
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

  return {
    picture, present, resize, begin, startMirror, screenshot,
    // An input's time (the page's clock), for the latency to the next present.
    inputAt(at) {
      lastInputAt = at;
    },
    figures() {
      return {...figures, screenWidth: screen ? screen.width : 0,
        screenHeight: screen ? screen.height : 0};
    },
  };
}
