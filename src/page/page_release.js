// After one visit the page starts again without the network. A page opened
// from the file runs without it. The browser looks for a new release (sw.js,
// past its HTTP cache) on each visit; one found fills its cache while this
// page runs and waits, and the page says that it starts next time. Once the
// program has shown its first frame (all it loads is in), the page hands
// over to it: the next start is the new release's.
'use strict';

/* exported arkentaPageRelease */
function arkentaPageRelease(app) {
  const updateNotice = document.getElementById('update-notice');
  updateNotice.addEventListener('click', () => {
    updateNotice.hidden = true;
  });
  let waitingRelease = null;
  function handOver() {
    if (waitingRelease && app.page.presents > 0) {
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
  Object.assign(app, {handOver});
}
