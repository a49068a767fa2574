#include "record/local_storage_record.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace arkenta {

namespace {

// clang-format off
// Local storage is the page's: each step is asked of it through
// Module.arkentaStorage(op, args), which answers (asynchronously, from a
// worker) as the page's recordStorage does. The program waits for the
// answer without running on, so a save still goes from its read to its
// write with nothing of its own in between.

// The stored text (UTF-8, at most max_bytes of it, malloc'd, its length in
// *length), or null with *status 1 when there is none and 2 when the
// storage cannot be read.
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

// Stores the text; false when the storage refuses it (full, or disabled).
EM_ASYNC_JS(int, js_storage_write, (const char* key, const char* text), {
  const stored = await Module.arkentaStorage('write', [UTF8ToString(key), UTF8ToString(text)]);
  return stored === true ? 1 : 0;
});

// Copies the text under one key to another that is free: 1 when done, 0
// when the other key is taken, -1 when the storage refuses.
EM_ASYNC_JS(int, js_storage_copy, (const char* from, const char* to), {
  const copied = await Module.arkentaStorage('copy', [UTF8ToString(from), UTF8ToString(to)]);
  return copied === 1 || copied === 0 ? copied : -1;
});
// Has the page offer the text under the key for download under the file
// name: 1 when it could, else 0.
EM_ASYNC_JS(int, js_offer_download, (const char* key, const char* name), {
  const offered = await Module.arkentaStorage('offerDownload',
                                              [UTF8ToString(key), UTF8ToString(name)]);
  return offered === true ? 1 : 0;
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

ReadStatus LocalStorageRecord::read_all(std::string* text) {
  return read_key(LOCAL_STORAGE_RECORD_KEY, text);
}

bool LocalStorageRecord::keep_aside(std::string* kept_as) {
  const std::time_t now = now_();
  for (int n = 1; n < 1000; ++n) {
    const std::string name = damaged_record_key(now, n);
    const int copied = js_storage_copy(LOCAL_STORAGE_RECORD_KEY, name.c_str());
    if (copied > 0) {
      *kept_as = name;
      return true;
    }
    if (copied < 0) {
      // No room beside it: rather than never save again, the page keeps
      // the damaged text and offers it for download.
      const std::string file = name + ".txt";
      if (js_offer_download(LOCAL_STORAGE_RECORD_KEY, file.c_str()) == 0) {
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

bool LocalStorageRecord::keep_old_version(std::string* kept_as) {
  const std::string key = std::string(LOCAL_STORAGE_RECORD_KEY) + "-v1";
  // Kept already when a save that followed was lost (the tab closed).
  const int copied = js_storage_copy(LOCAL_STORAGE_RECORD_KEY, key.c_str());
  std::string record, kept;
  if (copied > 0 ||
      (copied == 0 && read_key(LOCAL_STORAGE_RECORD_KEY, &record) == READ_OK &&
       read_key(key.c_str(), &kept) == READ_OK && kept == record)) {
    *kept_as = key;
    return true;
  }
  // No room (or the key taken): kept as a damaged record would be.
  return keep_aside(kept_as);
}

bool LocalStorageRecord::archive(const std::string& text,
                                 std::string* archived_as) {
  const std::string key = archive_record_key(now_());
  if (js_storage_write(key.c_str(), text.c_str()) == 0) {
    failure_ = STORAGE_REFUSED;
    return false;
  }
  *archived_as = key;
  return true;
}

bool LocalStorageRecord::replace_all(const std::string& text) {
  if (js_storage_write(LOCAL_STORAGE_RECORD_KEY, text.c_str()) != 0)
    return true;
  failure_ = STORAGE_REFUSED;
  return false;
}

std::string LocalStorageRecord::location() {
  return std::string("the browser's local storage (") +
         LOCAL_STORAGE_RECORD_KEY + ")";
}

}  // namespace arkenta
