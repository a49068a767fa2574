// Debian's headless Chromium, driven by puppeteer-core, for the browser tests,
// the measurements and the README's picture: CHROMIUM names another browser;
// otherwise chromium on the PATH, or /usr/bin/chromium. puppeteer-core comes
// from tests/web/node_modules (make web-test-deps), exactly as its lock file
// pins it; it downloads no browser of its own.
//
// The tests wait on the page's state (a pixel, the test clock's wait), never
// on a deadline that a loaded machine could miss: the one timeout below only
// ends a run that hangs, far above any loaded run.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from './serve.mjs';

export const SAFETY_TIMEOUT = 15 * 60 * 1000;

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

function loadPuppeteer() {
  try {
    return createRequire(path.join(ROOT, 'tests/web/package.json'))('puppeteer-core');
  } catch (error) {
    throw new Error('puppeteer-core is not installed in tests/web (make web-test-deps): ' +
                    error.message);
  }
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// Launches it with a profile of its own in profileDir; extraArgs go on its
// command line too.
export async function launchChromium(profileDir, extraArgs = []) {
  const args = [
    '--headless=new', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--user-data-dir=' + profileDir, ...extraArgs,
  ];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return loadPuppeteer().launch({
    executablePath: chromiumPath(), headless: true, args,
    timeout: SAFETY_TIMEOUT, protocolTimeout: SAFETY_TIMEOUT,
  });
}

// A new tab whose waits end only on the safety timeout.
export async function newPage(browser) {
  const page = await browser.newPage();
  page.setDefaultTimeout(SAFETY_TIMEOUT);
  page.setDefaultNavigationTimeout(SAFETY_TIMEOUT);
  return page;
}

// Resolves once the predicate holds; no deadline of its own.
export async function until(predicate) {
  while (!(await predicate())) await new Promise((resolve) => setTimeout(resolve, 50));
}

// A browser test file's Chromium and server: before its tests (after
// prepare, if given) Chromium with its profile in the scratch folder and the
// page served from webDir; after them all, both gone and the scratch folder
// removed. hooks: node:test's {before, after}. The fields of what it returns
// are set once the tests run.
export function browserForTests(hooks, webDir, scratch, prepare = null) {
  const web = {browser: null, server: null};
  hooks.before(async () => {
    if (prepare) await prepare();
    web.browser = await launchChromium(path.join(scratch, 'profile'));
    web.server = await serve(webDir);
  });
  hooks.after(async () => {
    if (web.browser) await web.browser.close();
    if (web.server) web.server.server.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  });
  return web;
}
