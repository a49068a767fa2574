// Writes the browser edition's page into a folder: index.html with the keys
// table of the README, the page's style and scripts, arkenta-data.js, the
// six data files as one script (a script loads from a web server and
// straight from the file alike, where a fetch would not), the web app
// manifest with its two icons, and the service worker with the list of
// every file it keeps. The page's own texts in each language of po/*.po go
// into page.js (its PAGE_CATALOGS), and the line shown without JavaScript
// into index.html in every language.
//
//   node make_page.mjs --page DIR --readme README.md --data DIR --po DIR
//                      --out DIR [--version V] [--icons DIR] [--leave-out NAME]
//
// --version names the release in the page's heading and, with a hash of
// every file the service worker keeps (the program's too, where it is in the
// folder already), in the service worker's cache: a release whose any file
// changed replaces what an older one kept, whatever its version.
// --icons is the folder of the program's icons (NxN/arkenta.png), drawn at
// build time by arkenta-make-icons; its 192 and 512 are the install icons.
//   node make_page.mjs --keys-texts FILE --readme README.md
//
// writes instead the cells of the page's keys table, each marked as the
// page's scripts mark a text, for xgettext to take into the template.
//
// --leave-out packs every data file but NAME: a broken package, for the test
// of the missing-file message.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// The six data files, then the object and bank files of the solids beyond
// the five (the complete edition's Practice offers them).
const DATA_FILES = ['akshapes.dat', 'akobj04.dat', 'akobj06.dat',
                    'akobj08.dat', 'akobj12.dat', 'akobj20.dat',
                    'akobj05.dat', 'akbnk05.dat'];
// The page's folder holds these two, filled in here; its scripts are joined
// as JOINED_SCRIPTS says; every other file of it is copied as it is.
const FILLED_FILES = ['index.html', 'sw.js'];
// The scripts of the page's thread and those of the program's side, each
// split by job in the folder, are joined in this order into the one script
// the page loads (page.js) and the one the worker runs (worker.js): one
// request each at the start, where a script a job would cost the worker's
// start one request after the other.
const JOINED_SCRIPTS = {
  'page.js': ['page_texts.js', 'page_layout.js', 'page_input.js', 'page_text_entry.js', 'page_storage.js',
              'page_downloads.js', 'page_copies.js', 'page_release.js', 'page_start.js',
              'page.js'],
  'worker.js': ['worker_loading.js', 'worker_record.js', 'worker_screen.js', 'worker_side.js',
                'worker.js'],
};
const ICON_SIZES = [192, 512];
// Beside the page's own files: what the build writes into the folder.
const BUILT_FILES = ['arkenta.js', 'arkenta.wasm', 'arkenta-data.js', 'icon-192.png',
                     'icon-512.png'];

// Marks a text of the page for the template (xgettext takes it from here);
// the page shows it in the reader's language.
const pageTextMarker = (english) => english;

// Shown where the browser runs no scripts, in every language at once: the
// page cannot know which one its reader wants.
const NOSCRIPT = pageTextMarker('The program runs in the page: it needs JavaScript.');
// Where the page's texts are: their entries of the catalogs go into it.
const PAGE_TEXT_SOURCES = ['src/page/', 'tools/web/', 'README.md'];

// The README's keys that are the window's own, and the page's instead.
const WINDOW_ONLY_PLACE = 'Anywhere';
const PAGE_ROWS = [
  ['Anywhere', 'Alt+Enter or F11',
    pageTextMarker('full screen on / off (or the button above the picture)')],
  ['Anywhere', 'PrintScreen',
    pageTextMarker('save the screen as `arkenta-YYYYMMDD-HHMMSS.png` (a download; or the button)')],
];

function fail(message) {
  console.error('make_page: ' + message);
  process.exit(1);
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i];
    if (!name.startsWith('--') || i + 1 >= argv.length) {
      fail('usage: --page DIR --readme FILE --data DIR --po DIR --out DIR [--version V] [--icons DIR] [--leave-out NAME]');
    }
    options[name.slice(2)] = argv[i + 1];
  }
  for (const required of ['page', 'readme', 'data', 'po', 'out']) {
    if (!options[required]) fail('--' + required + ' is missing');
  }
  return options;
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// One cell of a Markdown table: `code` spans, the rest as text.
function cellHtml(text) {
  return text.split('`').map((part, i) =>
    i % 2 === 1 ? '<code>' + escapeHtml(part) + '</code>' : escapeHtml(part)).join('');
}

function tableCells(line) {
  return line.trim().replace(/^\|/, '').replace(/\|$/, '').split('|').map((c) => c.trim());
}

// The rows of the first table after the "## Keys" heading.
function readmeKeysTable(readme) {
  const lines = readme.split('\n');
  const start = lines.findIndex((l) => l.trim() === '## Keys');
  if (start < 0) fail('the README has no "## Keys" section');
  let i = start + 1;
  while (i < lines.length && !lines[i].trim().startsWith('|')) i++;
  const table = [];
  while (i < lines.length && lines[i].trim().startsWith('|')) table.push(lines[i++]);
  if (table.length < 3) fail('the README\'s keys table is missing');
  return {header: tableCells(table[0]), rows: table.slice(2).map(tableCells)};
}

// The page's keys: the README's, the window's own put aside, and the page's.
function pageKeysTable(readme) {
  const {header, rows} = readmeKeysTable(readme);
  return {header, rows: rows.filter((r) => r[0] !== WINDOW_ONLY_PLACE).concat(PAGE_ROWS)};
}

// Each cell carries its English in data-text, which the page translates.
function keysTableHtml(readme) {
  const {header, rows} = pageKeysTable(readme);
  const cell = (tag, text) => '<' + tag + ' data-text="' + escapeHtml(text).replace(/"/g, '&quot;') +
      '">' + cellHtml(text) + '</' + tag + '>';
  const head = '<tr>' + header.map((h) => cell('th', h)).join('') + '</tr>';
  const body = rows.map((r) => '<tr>' + r.map((c) => cell('td', c)).join('') + '</tr>')
      .join('\n');
  return '<table>\n<thead>' + head + '</thead>\n<tbody>\n' + body + '\n</tbody>\n</table>';
}

function dataScript(dataDir, leaveOut) {
  const entries = [];
  for (const name of DATA_FILES) {
    if (name === leaveOut) continue;
    const file = path.join(dataDir, name);
    if (!fs.existsSync(file)) fail(file + ' is missing (the native build makes it)');
    entries.push('  ' + JSON.stringify(name) + ': "' + fs.readFileSync(file).toString('base64') + '"');
  }
  return '// The data files of the program, base64.\n' +
         'var ARKENTA_DATA_FILES = {\n' + entries.join(',\n') + '\n};\n';
}

// One quoted string of a .po file, its escapes undone.
function poString(quoted, where) {
  try {
    return JSON.parse(quoted.replace(/\\([^"\\nt])/g, '$1'));
  } catch {
    return fail(where + ': cannot read the string ' + quoted);
  }
}

// The entries of a .po file that the page shows: {English: translation},
// only those translated and not fuzzy, the header left out.
function pageCatalog(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const catalog = {};
  let entry = null;
  let field = null;
  const finish = () => {
    if (entry && entry.msgid && entry.msgstr && !entry.fuzzy && entry.plural === undefined &&
        PAGE_TEXT_SOURCES.some((source) => entry.where.includes(' ' + source))) {
      catalog[entry.msgid] = entry.msgstr;
    }
    entry = null;
    field = null;
  };
  lines.forEach((raw, index) => {
    const line = raw.trim();
    const where = file + ':' + (index + 1);
    if (line === '') {
      finish();
    } else if (line.startsWith('#~')) {
      // An old text the code no longer has.
    } else if (line.startsWith('#')) {
      if (field) finish();
      entry = entry || {where: '', msgid: '', msgstr: ''};
      if (line.startsWith('#:')) entry.where += ' ' + line.slice(2).trim().split(/\s+/).join(' ');
      if (line.startsWith('#,') && line.includes('fuzzy')) entry.fuzzy = true;
    } else {
      const match = /^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(".*")$/.exec(line);
      if (match) {
        entry = entry || {where: '', msgid: '', msgstr: ''};
        field = match[1] === 'msgid_plural' ? 'plural' : match[1].replace(/\[\d+\]/, '');
        entry[field] = (entry[field] || '') + poString(match[2], where);
      } else if (line.startsWith('"') && field) {
        entry[field] += poString(line, where);
      } else {
        fail(where + ': cannot read this line');
      }
    }
  });
  finish();
  return catalog;
}

// Every language's catalog of the page's texts, by its code.
function pageCatalogs(poDir) {
  const catalogs = {};
  for (const name of fs.readdirSync(poDir).filter((n) => n.endsWith('.po')).sort()) {
    catalogs[name.slice(0, -3)] = pageCatalog(path.join(poDir, name));
  }
  return catalogs;
}

function noscriptHtml(catalogs) {
  const lines = [['en', NOSCRIPT], ...Object.entries(catalogs).map(
      ([code, catalog]) => [code, catalog[NOSCRIPT] || NOSCRIPT])];
  return lines.map(([code, text]) => '<p lang="' + code + '">' + escapeHtml(text) + '</p>')
      .join('');
}

// Writes only what changed, so that a rebuild leaves the rest alone.
function write(file, content) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(content))) return;
  fs.writeFileSync(file, content);
}

if (process.argv[2] === '--keys-texts') {
  const [, file, readmeOption, readmeFile] = process.argv.slice(2);
  if (!file || readmeOption !== '--readme' || !readmeFile) {
    fail('usage: --keys-texts FILE --readme README.md');
  }
  const {header, rows} = pageKeysTable(fs.readFileSync(readmeFile, 'utf8'));
  const cells = [...new Set([...header, ...rows.flat()])];
  write(file, cells.map((text) =>
    '// TRANSLATORS: a cell of the page\'s Keys table; `code` stays as it is.\n' +
    'pageTextMarker(' + JSON.stringify(text) + ');\n').join(''));
  process.exit(0);
}
const options = parseArguments(process.argv.slice(2));
const joined = Object.values(JOINED_SCRIPTS).flat();
const folderFiles = fs.readdirSync(options.page);
for (const name of folderFiles) {
  if (name.endsWith('.js') && !joined.includes(name) && !FILLED_FILES.includes(name)) {
    fail(name + ' is in none of the joined scripts (JOINED_SCRIPTS of make_page.mjs)');
  }
}
const pageFiles = [...Object.keys(JOINED_SCRIPTS), ...folderFiles.filter(
    (name) => !FILLED_FILES.includes(name) && !joined.includes(name))].sort();
// What the service worker keeps (sw.js is given the list), the release's
// content.
const RELEASE_FILES = ['index.html', ...pageFiles, ...BUILT_FILES];
fs.mkdirSync(options.out, {recursive: true});
const template = fs.readFileSync(path.join(options.page, 'index.html'), 'utf8');
if (!template.includes('<!-- KEYS -->')) fail('index.html has no <!-- KEYS --> mark');
if (!template.includes('<!-- NOSCRIPT -->')) fail('index.html has no <!-- NOSCRIPT --> mark');
const readme = fs.readFileSync(options.readme, 'utf8');
const catalogs = pageCatalogs(options.po);
write(path.join(options.out, 'index.html'),
      template.replace('<!-- KEYS -->', keysTableHtml(readme))
          .replace('<!-- NOSCRIPT -->', noscriptHtml(catalogs))
          .replace('<!-- VERSION -->', options.version || ''));
const CATALOGS_MARK = '{/* CATALOGS */}';
const filled = {'page_texts.js': (text) => {
  if (!text.includes(CATALOGS_MARK)) fail('page_texts.js has no ' + CATALOGS_MARK + ' mark');
  return text.replace(CATALOGS_MARK, () => JSON.stringify(catalogs, null, 1));
}};
for (const name of pageFiles) {
  const parts = JOINED_SCRIPTS[name];
  write(path.join(options.out, name), parts
      ? parts.map((part) => '// --- ' + part + '\n' + (filled[part] || ((text) => text))(
          fs.readFileSync(path.join(options.page, part), 'utf8'))).join('\n')
      : fs.readFileSync(path.join(options.page, name)));
}
write(path.join(options.out, 'arkenta-data.js'), dataScript(options.data, options['leave-out']));
if (options.icons) {
  for (const size of ICON_SIZES) {
    const icon = path.join(options.icons, size + 'x' + size, 'arkenta.png');
    if (!fs.existsSync(icon)) fail(icon + ' is missing (the native build draws it)');
    write(path.join(options.out, 'icon-' + size + '.png'), fs.readFileSync(icon));
  }
}
// The cache name carries the release: its version and its content.
const hash = crypto.createHash('sha256');
for (const name of RELEASE_FILES) {
  const file = path.join(options.out, name);
  if (!fs.existsSync(file)) continue;
  hash.update(name + '\0' + fs.statSync(file).size + '\0');
  hash.update(fs.readFileSync(file));
}
const release = (options.version || 'unversioned') + '-' + hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(options.page, 'sw.js'), 'utf8');
for (const mark of ['@RELEASE@', "'@FILES@'"]) {
  if (!worker.includes(mark)) fail('sw.js has no ' + mark + ' mark');
}
write(path.join(options.out, 'sw.js'), worker.replace('@RELEASE@', release).replace(
    "'@FILES@'", RELEASE_FILES.map((name) => JSON.stringify(name)).join(', ')));
