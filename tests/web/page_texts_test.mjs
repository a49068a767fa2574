// The page in the browser's language: Chromium started with German, French,
// Spanish, English or a language the page has no catalog of; the page's own
// words and <html lang> follow it, and so does the program's screen (its
// menu bar, in the complete edition, differs from the English one in each
// language the program has, and is the English one otherwise).
//
// Run by ctest (web_page_texts); ARKENTA_WEB_DIR names the built page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {launchChromium, newPage} from '../../tools/web/chromium.mjs';
import {serve} from '../../tools/web/serve.mjs';

const webDir = process.env.ARKENTA_WEB_DIR;
if (!webDir) throw new Error('ARKENTA_WEB_DIR is not set (ctest sets it)');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'arkenta-page-texts-'));
let server = null;
before(async () => {
  server = await serve(webDir);
});
after(() => {
  if (server) server.server.close();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// What each browser language shows: the page's language, some of its words,
// and the language the program's screen is in.
const CASES = [
  {browser: 'de-DE', lang: 'de', fullscreen: 'Vollbild', loading: 'Wird geladen …',
    enter: 'Enter', up: 'Pfeil nach oben', where: 'Wo', screen: 'de'},
  {browser: 'fr-FR', lang: 'fr', fullscreen: 'Plein écran', loading: 'Chargement …',
    enter: 'Entrée', up: 'Flèche haut', where: 'Où', screen: 'fr'},
  {browser: 'es-ES', lang: 'es', fullscreen: 'Pantalla completa', loading: 'Cargando …',
    enter: 'Intro', up: 'Flecha arriba', where: 'Dónde', screen: 'es'},
  // A region's language takes its language's catalog.
  {browser: 'de-AT', lang: 'de', fullscreen: 'Vollbild', loading: 'Wird geladen …',
    enter: 'Enter', up: 'Pfeil nach oben', where: 'Wo', screen: 'de'},
  {browser: 'en-US', lang: 'en', fullscreen: 'Full screen', loading: 'Loading …',
    enter: 'Enter', up: 'Up arrow', where: 'Where', screen: 'en'},
  // No catalog: English, the page and the program alike.
  {browser: 'pt-BR', lang: 'en', fullscreen: 'Full screen', loading: 'Loading …',
    enter: 'Enter', up: 'Up arrow', where: 'Where', screen: 'en'},
];

// The complete edition's menu bar (the picture's top rows) once it is drawn,
// and the page's words, in a browser started in the given language.
async function pageIn(language) {
  const browser = await launchChromium(path.join(scratch, language),
                                       ['--lang=' + language, '--accept-lang=' + language]);
  try {
    const page = await newPage(browser);
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.setViewport({width: 1320, height: 1100});
    // On the test clock the program stands still at its first wait.
    await page.goto(server.url + '?complete&test-clock=1000');
    const words = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      fullscreen: document.getElementById('fullscreen-button').textContent,
      loading: document.getElementById('loading').textContent,
      enter: document.getElementById('key-enter').textContent,
      up: document.getElementById('key-up').getAttribute('aria-label'),
      // The keys table, made from the README's.
      where: document.querySelector('#about th').textContent,
    }));
    await page.waitForFunction(() => window.arkentaPage.stoppedAtWait > 0, {polling: 20});
    // The copy of the picture fills once asked for: the menu bar is there
    // when its rows are no longer black.
    const bar = await (await page.waitForFunction(() => {
      const canvas = window.arkentaPage.picture;
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, 14).data;
      return data.some((value, i) => i % 4 !== 3 && value !== 0) && Array.from(data).join(',');
    }, {polling: 50})).jsonValue();
    assert.deepEqual(problems, [], language);
    return {words, bar};
  } finally {
    await browser.close();
  }
}

test('the page and the program speak the browser\'s language', async () => {
  const bars = {};
  for (const c of CASES) {
    const {words, bar} = await pageIn(c.browser);
    assert.deepEqual(words, {lang: c.lang, fullscreen: c.fullscreen, loading: c.loading,
      enter: c.enter, up: c.up, where: c.where}, c.browser);
    if (bars[c.screen] !== undefined) {
      assert.equal(bar, bars[c.screen], c.browser + ': the menu bar as in ' + c.screen);
    }
    bars[c.screen] = bar;
  }
  for (const language of ['de', 'fr', 'es']) {
    assert.notEqual(bars[language], bars.en, language + ': the menu bar is not the English one');
  }
  assert.notEqual(bars.de, bars.fr);
  assert.notEqual(bars.fr, bars.es);
});
