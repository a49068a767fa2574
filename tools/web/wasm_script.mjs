// Writes the program's WebAssembly as a script, for the page opened straight
// from the file: there the browser fetches nothing, but it loads scripts.
//
//   node tools/web/wasm_script.mjs arkenta.wasm arkenta-wasm.js
import fs from 'node:fs';

const [wasmFile, scriptFile] = process.argv.slice(2);
if (!wasmFile || !scriptFile) {
  console.error('usage: wasm_script.mjs WASM SCRIPT');
  process.exit(2);
}
const bytes = fs.readFileSync(wasmFile);
fs.writeFileSync(scriptFile,
                 '// The program\'s WebAssembly (arkenta.wasm), base64, for a page opened from the file.\n' +
                 'var ARKENTA_WASM = "' + bytes.toString('base64') + '";\n');
