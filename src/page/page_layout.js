// The page's layout: the stage (the picture's box) fitted into the viewport
// beside or below the on-screen keys, the screen canvas's size in device
// pixels, and full screen.
'use strict';

/* exported arkentaPageLayout */
function arkentaPageLayout(app) {
  const {WIDTH, HEIGHT, play, stage, arrowKeys, actionKeys, screen, menuButton,
    sidewaysNotice} = app;
  const SMALLEST_WIDTH = 160;
  // A phone either way up, as page.css has it: the header folds into the
  // menu button and the picture takes the whole height (or width).
  const smallScreen = matchMedia('(max-width: 480px), (max-height: 480px)');
  // The screen canvas's size in device pixels: the program's side sets it.
  const screenSize = {width: WIDTH, height: HEIGHT};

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
    app.send({kind: 'resize', width: screenSize.width, height: screenSize.height});
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().then(() => {
        // A phone plays best sideways; where the browser lets the page turn
        // it, full screen does.
        const orientation = window.screen.orientation;
        if (smallScreen.matches && app.touchInput() && orientation && orientation.lock) {
          return orientation.lock('landscape');
        }
        return undefined;
      }).catch(() => {});
    }
    screen.focus({preventScroll: true});
  }

  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('resize', layout);
  Object.assign(app, {screenSize, layout, toggleFullscreen});
}
