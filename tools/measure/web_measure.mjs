// Measures the browser edition in Debian's headless Chromium, on the real
// clock, served from 127.0.0.1:
// - start-up: from the start of the page's navigation to the first frame the
//   program presents (median of 5 loads);
// - CPU of Chromium's processes (renderer, GPU/compositor, browser) over 10 s
//   idle in the menu and 10 s of the quiz, from /proc/PID/stat, beside the
//   same for an empty page;
// - the quiz's frame intervals (the program paces at 20 Hz: 50 ms);
// - key to present in the menu: from the key event to the frame drawn on the
//   canvas, and to the next animation frame (the browser's paint);
// - the transfer size of the page's files, raw and gzipped;
// - the quiz's CPU beside the floor (floor/index.html: a worker and an
//   OffscreenCanvas showing a picture at the quiz's rate, canvas size and
//   changed rectangle, with no program), in interleaved rounds, and their
//   ratio (the goal: at most 1.25).
//
//   node tools/measure/web_measure.mjs WEB_DIR
//
// Chromium and puppeteer-core as the browser tests drive them (tools/web/chromium.mjs).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import {launchChromium} from '../web/chromium.mjs';
import {serve} from '../web/serve.mjs';

const FLOOR_DIR = path.join(path.dirname(fileURLToPath(import.meta.url)), 'floor');
const ROUNDS = Number(process.env.MEASURE_ROUNDS || 3);
const total = (shares) => Object.values(shares).reduce((a, b) => a + b, 0);

const webDir = process.argv[2];
if (!webDir || !fs.existsSync(path.join(webDir, 'index.html'))) {
  console.error('web_measure: no page in ' + webDir + ' (make web builds it)');
  process.exit(2);
}

const HZ = 100;  // USER_HZ, the unit of /proc/PID/stat times on Linux
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function childPids(pid) {
  const children = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync('/proc/' + entry + '/stat', 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[1]) === pid) children.push(Number(entry));
    } catch {
      // The process ended meanwhile.
    }
  }
  return children;
}

// Every process of the browser, by its kind (--type=renderer, gpu-process
// ...; "browser" for the main one).
function browserProcesses(rootPid) {
  const all = [];
  const queue = [rootPid];
  while (queue.length) {
    const pid = queue.shift();
    all.push(pid);
    queue.push(...childPids(pid));
  }
  return all.map((pid) => {
    let kind = 'browser';
    try {
      const cmdline = fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8');
      const match = cmdline.match(/--type=([a-z-]+)/);
      if (match) kind = match[1];
      if (/--utility-sub-type=([\w.]+)/.test(cmdline)) kind += ' ' + RegExp.$1;
    } catch {
      kind = 'gone';
    }
    return {pid, kind};
  });
}

function cpuTicks(pid) {
  try {
    const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[11]) + Number(fields[12]);  // utime + stime
  } catch {
    return 0;
  }
}

// Percent of one core per kind of process over the given seconds.
async function cpuShare(rootPid, seconds) {
  const processes = browserProcesses(rootPid);
  const before = processes.map((p) => cpuTicks(p.pid));
  await sleep(seconds * 1000);
  const shares = {};
  processes.forEach((p, i) => {
    const share = (cpuTicks(p.pid) - before[i]) * 100 / (HZ * seconds);
    shares[p.kind] = (shares[p.kind] || 0) + share;
  });
  return shares;
}

function formatShares(shares) {
  const total = Object.values(shares).reduce((a, b) => a + b, 0);
  const parts = Object.entries(shares)
      .filter(([, v]) => v > 0)
      .sort((a, b) => b[1] - a[1])
      .map(([k, v]) => k + ' ' + v.toFixed(2) + ' %');
  return 'total ' + total.toFixed(2) + ' % of a core (' + (parts.join(', ') || 'nothing') + ')';
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function distribution(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(1);
  return 'n ' + sorted.length + ', min ' + f(sorted[0]) + ', p5 ' + f(quantile(sorted, 0.05)) +
         ', median ' + f(quantile(sorted, 0.5)) + ', p95 ' + f(quantile(sorted, 0.95)) +
         ', max ' + f(sorted[sorted.length - 1]) + ' ms';
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-web-measure-'));
const {server, url} = await serve(webDir);
const browser = await launchChromium(path.join(scratch, 'profile'));
try {
  console.log('web_measure: ' + path.resolve(webDir) + ' in headless ' +
              (await browser.version()) + ', ' + os.cpus().length + ' cores');

  // --- Transfer sizes ------------------------------------------------------
  // What a visit over the network loads: every file but the WebAssembly's
  // copy as a script, which only a page opened from the file reads; the
  // icons apart (the browser fetches them for the tab and the install).
  console.log('  transfer sizes (bytes, raw / gzip -9):');
  const sums = {page: [0, 0], icons: [0, 0]};
  for (const name of fs.readdirSync(webDir).sort()) {
    const data = fs.readFileSync(path.join(webDir, name));
    const gz = zlib.gzipSync(data, {level: 9}).length;
    const sum = name === 'arkenta-wasm.js' ? null : name.endsWith('.png') ? sums.icons : sums.page;
    if (sum) {
      sum[0] += data.length;
      sum[1] += gz;
    }
    console.log('    ' + name.padEnd(16) + String(data.length).padStart(8) + ' / ' +
                String(gz).padStart(7) + (sum ? '' : '  (from the file only)'));
  }
  for (const [what, [raw, gz]] of [['the page', sums.page], ['its icons', sums.icons]]) {
    console.log('    ' + what.padEnd(16) + String(raw).padStart(8) + ' / ' + String(gz).padStart(7));
  }

  // --- Start-up --------------------------------------------------------------
  const startups = [];
  for (let i = 0; i < 5; i++) {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 1024});
    await page.goto(url);
    await page.waitForFunction(() => window.arkentaPage.firstPresentAt !== null);
    startups.push(await page.evaluate(() => window.arkentaPage.firstPresentAt));
    await page.close();
  }
  startups.sort((a, b) => a - b);
  console.log('  navigation start to first presented frame, median of 5: ' +
              startups[2].toFixed(1) + ' ms (runs ' +
              startups.map((v) => v.toFixed(0)).join(', ') + ')');

  // --- CPU, frame pace and latency ------------------------------------------
  // What the browser costs with an empty page, to set the figures against.
  const rootPid = browser.process().pid;
  const blank = await browser.newPage();
  await blank.goto('about:blank');
  await sleep(1000);
  console.log('  CPU with an empty page over 10 s: ' + formatShares(await cpuShare(rootPid, 10)));
  await blank.close();

  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 1024});
  await page.goto(url);
  await page.waitForFunction(() => window.arkentaPage.presents > 0);
  await page.focus('#screen');
  await sleep(1000);

  const menu = await cpuShare(rootPid, 10);
  console.log('  CPU idle in the menu over 10 s: ' + formatShares(menu));

  for (let i = 0; i < 20; i++) {
    await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await sleep(100);
  }
  console.log('  the program runs ' + (await page.evaluate(() => window.arkentaPage.path) === 'worker'
    ? 'in a worker' : 'on the page\'s thread'));
  const menuFigures = await page.evaluate(() => window.arkentaPage.figures());
  const latency = {present: menuFigures.keyLatencies, paint: menuFigures.keyPaintLatencies};
  console.log('  menu key to present on the canvas: ' + distribution(latency.present));
  console.log('  menu key to the next animation frame: ' + distribution(latency.paint));

  await page.keyboard.press('d');  // Control > Demonstration
  await sleep(2000);
  const quiz = await cpuShare(rootPid, 10);
  const quizFigures = await page.evaluate(() => window.arkentaPage.figures());
  const times = quizFigures.presentTimes;
  console.log('  CPU in the quiz over 10 s: ' + formatShares(quiz));
  const intervals = [];
  for (let i = 1; i < times.length; i++) {
    intervals.push(times[i] - times[i - 1]);
  }
  const recent = intervals.slice(-180);
  console.log('  quiz frame intervals (last ' + recent.length + '): ' + distribution(recent));
  const within = recent.filter((v) => v >= 45 && v <= 55).length;
  console.log('  intervals within 45-55 ms: ' + within + ' of ' + recent.length);

  // --- The quiz beside the floor, in interleaved rounds --------------------
  // The rectangle the quiz draws again most often, and its canvas.
  const counts = new Map();
  for (const r of quizFigures.presentRects.slice(-180)) {
    counts.set(r.join(','), (counts.get(r.join(',')) || 0) + 1);
  }
  const rect = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
  const box = await page.$eval('#screen', (e) => {
    const r = e.getBoundingClientRect();
    return {width: r.width, height: r.height};
  });
  const floorServer = await serve(FLOOR_DIR);
  const floorUrl = floorServer.url + '?width=' + quizFigures.screenWidth + '&height=' +
      quizFigures.screenHeight + '&cssWidth=' + box.width + '&cssHeight=' + box.height +
      '&rect=' + rect + '&interval=50';
  console.log('  the floor: canvas ' + quizFigures.screenWidth + ' x ' + quizFigures.screenHeight +
              ', rectangle ' + rect + ' drawn again every 50 ms');
  await page.close();
  const quizTotals = [];
  const floorTotals = [];
  // One page at a time, each new: the quiz, then the floor.
  for (let round = 0; round < ROUNDS; round++) {
    const quizPage = await browser.newPage();
    await quizPage.setViewport({width: 1280, height: 1024});
    await quizPage.goto(url);
    await quizPage.waitForFunction(() => window.arkentaPage.presents > 0);
    await quizPage.focus('#screen');
    await quizPage.keyboard.press('d');
    await sleep(2000);
    const q = await cpuShare(rootPid, 10);
    const quizFrames = (await quizPage.evaluate(() => window.arkentaPage.figures())).presentTimes
        .filter((t, i, all) => t > all[all.length - 1] - 10000).length;
    await quizPage.close();
    const floor = await browser.newPage();
    await floor.setViewport({width: 1280, height: 1024});
    await floor.goto(floorUrl);
    await sleep(1000);
    const f = await cpuShare(rootPid, 10);
    const floorFrames = (await floor.evaluate(() => window.floorFigures())).presentTimes
        .filter((t, i, all) => t > all[all.length - 1] - 10000).length;
    await floor.close();
    quizTotals.push(total(q));
    floorTotals.push(total(f));
    console.log('  round ' + (round + 1) + ': quiz  ' + formatShares(q) + ', ' + quizFrames +
                ' frames in the last 10 s');
    console.log('           floor ' + formatShares(f) + ', ' + floorFrames + ' frames in the last 10 s');
    console.log('           ratio ' + (total(q) / total(f)).toFixed(2));
  }
  const sum = (list) => list.reduce((a, b) => a + b, 0);
  console.log('  quiz / floor over ' + ROUNDS + ' rounds: ' +
              (sum(quizTotals) / sum(floorTotals)).toFixed(2) + ' (goal at most 1.25; rounds ' +
              quizTotals.map((v, i) => (v / floorTotals[i]).toFixed(2)).join(', ') + ')');
  floorServer.server.close();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(scratch, {recursive: true, force: true});
}
