// The program's code and data as the program's side loads them: the bytes of
// a base64 text, and the program's WebAssembly compiled.
'use strict';

/* exported arkentaBytesOfBase64, arkentaCompileProgram, pageTextMarker */
// A message for the page, marked: the page shows it in the reader's
// language (the program's side has no catalog of the page's texts).
function pageTextMarker(english) {
  return english;
}


// The bytes a base64 text holds (the data files' and, from the file, the
// WebAssembly's, as their scripts carry them).
function arkentaBytesOfBase64(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The program's WebAssembly, compiled while the scripts load (once: a
// start again instantiates the same module): fetched beside this script,
// or, in a page opened from the file, where nothing can be fetched, taken
// from arkenta-wasm.js, the same bytes as a script.
function arkentaCompileProgram() {
  if (typeof self.ARKENTA_WASM === 'string') {
    return WebAssembly.compile(arkentaBytesOfBase64(self.ARKENTA_WASM));
  }
  const program = fetch('arkenta.wasm').then((response) => {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const type = response.headers.get('Content-Type') || '';
    return WebAssembly.compileStreaming && type.startsWith('application/wasm')
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  // Its failure is told when the program starts.
  program.catch(() => {});
  return program;
}
