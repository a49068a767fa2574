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

export default [
  {ignores: ['**/node_modules/**', 'build*/**']},
  js.configs.recommended,
  {
    // The page's own thread, and what the page loads beside it.
    files: ['src/page/page*.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.browser}},
    rules: RULES,
  },
  {
    // The program's side: in a dedicated worker, or loaded by the page.
    files: ['src/page/worker*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {...globals.browser, ...globals.worker},
    },
    rules: RULES,
  },
  {
    files: ['src/page/sw.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.serviceworker}},
    rules: RULES,
  },
  {
    // The measurements' floor: a page and its worker of their own.
    files: ['tools/measure/floor/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {...globals.browser, ...globals.worker},
    },
    rules: RULES,
  },
  {
    files: ['tools/**/*.mjs', 'tests/**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node}},
    rules: RULES,
  },
  {
    // What tests and tools run inside the page (page.evaluate) sees its globals.
    files: ['tools/**/*.mjs', 'tests/**/*.mjs'],
    languageOptions: {globals: {...globals.browser}},
  },
];
