// The page's own texts in the reader's language: the first of the browser's
// languages that has a catalog (de-AT reads German), English otherwise. The
// English is the text itself, marked with pageText() where it is shown; the
// packing fills PAGE_CATALOGS from po/*.po with the translations of the
// page's texts (those the template found in src/page/ and tools/web/). The
// words of the page's elements are one table here, set before the page is
// first drawn; index.html leaves those elements empty. The keys table, made
// from the README's by the packing, has each cell's English (Markdown, its
// `code` spans marked) in its data-text.
'use strict';

/* exported PAGE_LANGUAGE, pageText, pageTextMarker, fillPageText, arkentaPageTexts */

// {language: {English: translation}}, written by the packing.
const PAGE_CATALOGS = {/* CATALOGS */};

// The first of the browser's languages the page has (English is its own).
function pageLanguageOf(wanted) {
  for (const tag of wanted) {
    const code = String(tag).toLowerCase().split(/[-_]/)[0];
    if (code === 'en' || Object.prototype.hasOwnProperty.call(PAGE_CATALOGS, code)) return code;
  }
  return 'en';
}

const PAGE_LANGUAGE = pageLanguageOf(
    Array.isArray(navigator.languages) && navigator.languages.length > 0
      ? navigator.languages : [navigator.language || 'en']);

function pageText(english) {
  const catalog = PAGE_CATALOGS[PAGE_LANGUAGE];
  return (catalog && catalog[english]) || english;
}

// A text marked to be shown later, in the reader's language, by pageText().
function pageTextMarker(english) {
  return english;
}

// A text with its named values put in: "{reason}" becomes values.reason.
function fillPageText(text, values) {
  return text.replace(/\{(\w+)\}/g, (whole, name) =>
    values && Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole);
}

// Puts the words into the page and says its language.
function arkentaPageTexts() {
  // Each element's words: [id, the attribute (null: its text; 'html': its
  // HTML), the text].
  const PAGE_ELEMENT_TEXTS = [
    ['menu-button', 'aria-label', pageText('Menu')],
    ['start-demo', null, pageText('Demonstration')],
    ['start-complete', null, pageText('Complete edition')],
    // TRANSLATORS: a button above the picture, at most 14 characters.
    ['fullscreen-button', null, pageText('Full screen')],
    // TRANSLATORS: a button above the picture, at most 14 characters.
    ['screenshot-button', null, pageText('Screenshot')],
    // TRANSLATORS: a button above the picture, at most 24 characters.
    ['download-results-button', null, pageText('Download my results')],
    ['update-notice', null, pageText('A new version is ready; it starts next time.')],
    ['screen', 'aria-label',
      pageText('The program\'s screen: click or tap, then use the keyboard or tap')],
    ['text-entry', 'aria-label', pageText('Your name')],
    // TRANSLATORS: across the bottom of the picture, on one line of a phone's
    // narrow screen too: at most 32 characters.
    ['type-hint', null, pageText('Tap the box to type your name')],
    ['loading', null, pageText('Loading …')],
    ['restart-button', null, pageText('Start again')],
    ['sideways-notice', null, pageText('This plays best with the phone held sideways.')],
    // The on-screen keys: their names say what each key is called on a keyboard.
    ['key-up', 'aria-label', pageText('Up arrow')],
    ['key-left', 'aria-label', pageText('Left arrow')],
    ['key-down', 'aria-label', pageText('Down arrow')],
    ['key-right', 'aria-label', pageText('Right arrow')],
    ['key-pgup', 'aria-label', pageText('Page Up')],
    // TRANSLATORS: the Page Up key on a phone's on-screen key, at most 5 characters.
    ['key-pgup', null, pageText('PgUp')],
    ['key-pgdn', 'aria-label', pageText('Page Down')],
    // TRANSLATORS: the Page Down key on a phone's on-screen key, at most 5 characters.
    ['key-pgdn', null, pageText('PgDn')],
    // TRANSLATORS: the Esc key on a phone's on-screen key, at most 6 characters.
    ['key-esc', null, pageText('Esc')],
    // TRANSLATORS: the Enter key on a phone's on-screen key, at most 6 characters.
    ['key-enter', null, pageText('Enter')],
    // TRANSLATORS: the space bar on a phone's on-screen key, at most 7 characters.
    ['key-space', null, pageText('Space')],
    ['about-quiz', null, pageText('A spatial-reasoning quiz in the manner of a 1990 DOS ' +
        'program for the EGA adapter, 640 × 350 pixels in 16 colors. On the left of the screen ' +
        'is the flat net of one of the five regular polyhedra, its faces painted with colors ' +
        'and patches; on the right, three slowly turning solids of the same kind. Exactly one ' +
        'of them is what the net becomes when it is folded up. Move the light gray bar with ' +
        'the arrow keys and answer with Enter. A wrong answer plays an animation of the net ' +
        'folding up into its solid.')],
    // TRANSLATORS: HTML: keep the two links (<a href="...">...</a>) around the
    // words that name the two editions.
    ['about-editions', 'html', pageText('The <a href="?">demonstration</a> asks one question ' +
        'about each solid in turn. The <a href="?complete">complete edition</a> asks all 750: ' +
        'choose the solid and the level (Easy, Medium or Difficult), practice, or take a ' +
        'scored quiz; it keeps your results in this browser\'s storage.')],
    ['keys-heading', null, pageText('Keys')],
  ];

  function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // A cell of the keys table: its `code` spans, the rest as text.
  function keysCellHtml(text) {
    return text.split('`').map((part, i) =>
      i % 2 === 1 ? '<code>' + escapeHtml(part) + '</code>' : escapeHtml(part)).join('');
  }

  document.documentElement.lang = PAGE_LANGUAGE;
  for (const [id, attribute, text] of PAGE_ELEMENT_TEXTS) {
    const element = document.getElementById(id);
    if (!element) continue;
    if (attribute === 'html') element.innerHTML = text;
    else if (attribute) element.setAttribute(attribute, text);
    else if (element.firstElementChild) element.firstElementChild.textContent = text;
    else element.textContent = text;
  }
  for (const cell of document.querySelectorAll('#about [data-text]')) {
    const text = pageText(cell.dataset.text);
    if (text !== cell.dataset.text) cell.innerHTML = keysCellHtml(text);
  }
}
