// What the page hands the user as files: the screenshot (the exact picture,
// made a PNG by the program's side), the player's results (cut from the
// record by the program), and a damaged record that the storage had no room
// to keep aside. Each is a link to the bytes with the file's name.
'use strict';

/* exported arkentaPageDownloads */
/* global pageText, fillPageText */
function arkentaPageDownloads(app) {
  const {page, stage} = app;

  function downloadLink(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    return link;
  }

  // Saves the bytes under the name, as a click on a download link does.
  function download(blob, name) {
    const link = downloadLink(blob, name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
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

  // The program's side makes the PNG of the exact picture (its screenshot
  // message), and the page saves it.
  function saveScreenshot() {
    if (page.presents === 0) return;
    app.send({kind: 'screenshot'});
  }
  function screenshotMade(blob) {
    if (blob instanceof Blob) download(blob, screenshotName(new Date()));
  }

  // A damaged record with no room beside it in the storage: the page keeps
  // it and offers it for download above the screen until the page goes.
  function offerDamagedRecord(name, text) {
    const notice = document.createElement('p');
    notice.className = 'download-offer';
    notice.textContent = pageText('The saved results could not be read in full and ' +
        'there is no room to keep them aside in this browser: ');
    const link = downloadLink(new Blob([text], {type: 'text/plain'}), name);
    link.textContent = fillPageText(pageText('download {file}'), {file: name});
    notice.appendChild(link);
    stage.parentNode.insertBefore(notice, stage);
    page.downloadOffers.push(name);
  }

  // The player's results: the program reads the record where it is kept and
  // says what of it is the player's, and under what name.
  let nextRequest = 1;
  const requests = new Map();
  function downloadResults() {
    const id = nextRequest++;
    requests.set(id, (results) => {
      if (!results || typeof results.text !== 'string' || typeof results.file !== 'string') {
        window.alert(pageText('No results are saved in this browser yet: they are ' +
            'saved as you answer in the complete edition.'));
        return;
      }
      download(new Blob([results.text], {type: 'text/plain'}), results.file);
    });
    app.send({kind: 'read-results', id});
  }
  function resultsRead(message) {
    const resolve = requests.get(message.id);
    requests.delete(message.id);
    if (resolve) resolve(message.results);
  }

  Object.assign(app, {
    saveScreenshot, screenshotMade, offerDamagedRecord, downloadResults, resultsRead,
  });
}
