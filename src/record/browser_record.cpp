#include "record/browser_record.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace arkenta {

namespace {

// clang-format off
// Each step is asked of the program's side through
// Module.arkentaStorage(op, args), which answers (asynchronously) as its
// record storage does (worker.js). The program waits for the answer
// without running on, so a save still goes from its read to its write with
// nothing of its own in between.

// The stored text (UTF-8, at most max_bytes of it, malloc'd, its length in
// *length), or null with *status 1 when there is none and 2 when the
// storage cannot be read. The side hands over only well-formed text: a
// lone surrogate comes as a control character, which no line may hold.
EM_ASYNC_JS(char*, js_storage_read, (const char* key, int max_bytes, int* status,
                                     int* length), {
  const text = await Module.arkentaStorage('read', [UTF8ToString(key)]);
  if (typeof text !== 'string') {
    HEAP32[status >> 2] = text === null ? 1 : 2;
    return 0;
  }
  const bytes = Math.min(lengthBytesUTF8(text), max_bytes);
  const buffer = _malloc(bytes + 1);
  HEAP32[length >> 2] = stringToUTF8(text, buffer, bytes + 1);
  HEAP32[status >> 2] = 0;
  return buffer;
});

// op 'write' (replaces the text) or 'append' (adds lines after it): 1 when
// stored, -1 when there is no text to append to, else 0 (full, or turned
// off).
EM_ASYNC_JS(int, js_storage_store, (const char* op, const char* key, const char* text), {
  const stored = await Module.arkentaStorage(UTF8ToString(op),
                                             [UTF8ToString(key), UTF8ToString(text)]);
  return stored === true ? 1 : stored === null ? -1 : 0;
});

// op 'copy' (the text under one name to another) or 'create' (a text under
// a new name): 1 when done, 0 when the name is taken, -1 when the storage
// refuses.
EM_ASYNC_JS(int, js_storage_new, (const char* op, const char* from, const char* to), {
  const done = await Module.arkentaStorage(UTF8ToString(op),
                                           [UTF8ToString(from), UTF8ToString(to)]);
  return done === 1 || done === 0 ? done : -1;
});

// Has the page offer the text under the key for download under the file
// name: 1 when it could, else 0.
EM_ASYNC_JS(int, js_offer_download, (const char* key, const char* name), {
  const offered = await Module.arkentaStorage('offerDownload',
                                              [UTF8ToString(key), UTF8ToString(name)]);
  return offered === true ? 1 : 0;
});

// op 'lock' (waits until no other tab holds the record's lock, then holds
// it) or 'unlock': 1 when done, else 0.
EM_ASYNC_JS(int, js_storage_lock, (const char* op), {
  const done = await Module.arkentaStorage(UTF8ToString(op), []);
  return done === true ? 1 : 0;
});

// Where the record is kept: "IndexedDB" or "local storage" (malloc'd).
EM_ASYNC_JS(char*, js_storage_where, (), {
  const where = String(await Module.arkentaStorage('where', []));
  const bytes = lengthBytesUTF8(where) + 1;
  const buffer = _malloc(bytes);
  stringToUTF8(where, buffer, bytes);
  return buffer;
});
// clang-format on

constexpr const char* STORAGE_REFUSED =
    "the browser's storage refused it (full, or turned off)";

// The text under the key, at most RECORD_MAX_BYTES + 1 bytes of it.
ReadStatus read_key(const char* key, std::string* text) {
  int status = 0, length = 0;
  char* stored = js_storage_read(key, static_cast<int>(RECORD_MAX_BYTES + 1),
                                 &status, &length);
  if (stored == nullptr) return status == 1 ? READ_ABSENT : READ_FAILED;
  text->assign(stored, static_cast<size_t>(length));
  std::free(stored);
  return READ_OK;
}

}  // namespace

bool BrowserRecord::begin_update() {
  if (js_storage_lock("lock") != 0) return true;
  failure_ = "the browser would not lock the record against its other tabs";
  return false;
}

void BrowserRecord::end_update() { js_storage_lock("unlock"); }

ReadStatus BrowserRecord::read_all(std::string* text) {
  return read_key(BROWSER_RECORD_NAME, text);
}

bool BrowserRecord::keep_aside(std::string* kept_as) {
  const std::time_t now = now_();
  for (int n = 1; n < 1000; ++n) {
    const std::string name = damaged_record_key(now, n);
    const int copied =
        js_storage_new("copy", BROWSER_RECORD_NAME, name.c_str());
    if (copied > 0) {
      *kept_as = name;
      return true;
    }
    if (copied < 0) {
      // No room beside it: rather than never save again, the page keeps
      // the damaged text and offers it for download.
      const std::string file = name + ".txt";
      if (js_offer_download(BROWSER_RECORD_NAME, file.c_str()) == 0) {
        failure_ = STORAGE_REFUSED;
        return false;
      }
      std::fprintf(stderr,
                   "arkenta: the damaged record of results does not fit "
                   "beside it in the browser's storage; the page offers it "
                   "for download as %s\n",
                   file.c_str());
      *kept_as = file + " (a download)";
      return true;
    }
  }
  failure_ = STORAGE_REFUSED;
  return false;
}

bool BrowserRecord::keep_old_version(std::string* kept_as) {
  const std::string key = std::string(BROWSER_RECORD_NAME) + "-v1";
  // Kept already when a save that followed was lost (the tab closed).
  const int copied = js_storage_new("copy", BROWSER_RECORD_NAME, key.c_str());
  std::string record, kept;
  if (copied > 0 ||
      (copied == 0 && read_key(BROWSER_RECORD_NAME, &record) == READ_OK &&
       read_key(key.c_str(), &kept) == READ_OK && kept == record)) {
    *kept_as = key;
    return true;
  }
  // No room (or the name taken): kept as a damaged record would be.
  return keep_aside(kept_as);
}

bool BrowserRecord::archive(const std::string& text, std::string* archived_as) {
  const std::time_t now = now_();
  for (int n = 1; n < 1000; ++n) {
    const std::string key = archive_record_key(now, n);
    const int created = js_storage_new("create", key.c_str(), text.c_str());
    if (created > 0) {
      *archived_as = key;
      return true;
    }
    if (created < 0) break;
  }
  failure_ = STORAGE_REFUSED;
  return false;
}

bool BrowserRecord::replace_all(const std::string& text) {
  if (js_storage_store("write", BROWSER_RECORD_NAME, text.c_str()) > 0)
    return true;
  failure_ = STORAGE_REFUSED;
  return false;
}

bool BrowserRecord::append(const std::string& lines) {
  const int stored =
      js_storage_store("append", BROWSER_RECORD_NAME, lines.c_str());
  if (stored > 0) return true;
  failure_ =
      stored < 0 ? location() + " holds no record to add to" : STORAGE_REFUSED;
  return false;
}

std::string BrowserRecord::location() {
  char* where = js_storage_where();
  const std::string text =
      std::string("the browser's ") + where + " (" + BROWSER_RECORD_NAME + ")";
  std::free(where);
  return text;
}

}  // namespace arkenta
