// The lint of the repository's JavaScript: the page and the program's side
// (classic scripts, in a page, a worker or both), the service worker, and the
// Node.js tools and tests (ES modules). Run from the top folder:
//   make lint-js
// Scripts of the page share their top-level functions by name: a file that
// offers one says /* exported name */, a file that uses one /* global name */.
import js from '@eslint/js';
import globals from 'globals';

const RULES = {
  'no-unused-vars': ['error', {args: 'after-used', caughtErrors: 'none'}],
  'no-undef': 'error',
  'eqeqeq': ['error', 'always'],
  'prefer-const': 'error',
  'no-var': 'error',
  'no-eval': ['error', {allowIndirect: true}],
  'no-throw-literal': 'error',
  'no-useless-concat': 'error',
  'object-shorthand': ['error', 'properties'],
  'curly': ['error', 'multi-line'],
};

// Where each kind of file runs, and so which globals it sees.
const PLACES = [
  // The page's own thread.
  {files: ['src/page/page*.js'], sourceType: 'script', globals: globals.browser},
  // The program's side: in a dedicated worker, or loaded by the page.
  {files: ['src/page/worker*.js'], sourceType: 'script',
    globals: {...globals.browser, ...globals.worker}},
  {files: ['src/page/sw.js'], sourceType: 'script', globals: globals.serviceworker},
  // The measurements' floor: a page and its worker of their own.
  {files: ['tools/measure/floor/*.js'], sourceType: 'script',
    globals: {...globals.browser, ...globals.worker}},
  // Node.js, and what the tools and tests run inside the page (page.evaluate).
  {files: ['tools/**/*.mjs', 'tests/**/*.mjs'], sourceType: 'module',
    globals: {...globals.node, ...globals.browser}},
];

export default [
  {ignores: ['**/node_modules/**', 'build*/**']},
  js.configs.recommended,
  ...PLACES.map(({files, sourceType, globals: seen}) => ({
    files, languageOptions: {sourceType, globals: {...seen}}, rules: RULES,
  })),
];
