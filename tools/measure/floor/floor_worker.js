// The floor page's worker: two pictures taken in turns, the rectangle of
// each put on the exact 640 x 350 picture and drawn once onto the screen
// canvas scaled by whole numbers, on a timer paced like the program's.
'use strict';
const WIDTH = 640;
const HEIGHT = 350;
const presentTimes = [];
let presents = 0;

self.addEventListener('message', (event) => {
  if (event.data === 'figures') {
    self.postMessage({presents, presentTimes});
    return;
  }
  const {screen, width, height, rect, interval} = event.data;
  screen.width = width;
  screen.height = height;
  const screenContext = screen.getContext('2d', {alpha: false});
  const picture = new OffscreenCanvas(WIDTH, HEIGHT);
  const pictureContext = picture.getContext('2d', {alpha: false});
  // Two pictures in the 16 colours' bytes, different everywhere.
  const frames = [0, 1].map((n) => {
    const data = new ImageData(WIDTH, HEIGHT);
    for (let i = 0; i < WIDTH * HEIGHT; i++) {
      const v = ((i * 7 + n * 3) >> 2) % 3 === 0 ? 0xAA : 0x55;
      data.data.set([v, n ? 0x55 : v, v, 0xFF], i * 4);
    }
    return data;
  });
  const [x, y, w, h] = rect;
  const scaleX = width / WIDTH;
  const scaleY = height / HEIGHT;
  let deadline = performance.now();
  const frame = () => {
    pictureContext.putImageData(frames[presents % 2], 0, 0, x, y, w, h);
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, x, y, w, h, x * scaleX, y * scaleY, w * scaleX, h * scaleY);
    presents++;
    presentTimes.push(performance.now());
    if (presentTimes.length > 2000) presentTimes.splice(0, 1000);
    deadline += interval;
    setTimeout(frame, Math.max(0, Math.ceil(deadline - performance.now())));
  };
  frame();
});
