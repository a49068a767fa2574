/*
 * Gives a test its own folder and takes it away again. The constructor makes the folder first and
 * then, if asked, remembers the current directory and moves in; the destructor goes back and
 * deletes. The current directory belongs to the whole process, so entered folders that overlap
 * must go in reverse order of making.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <random>
#include <stdexcept>

#include "support/file_contents.h"

namespace arkenta {

namespace {

#ifdef _WIN32
// Windows has no mkdtemp: a name not yet taken in the user's temporary
// folder, created (create_directory fails on one that exists).
std::filesystem::path make_temp_folder(const std::string& purpose) {
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("arkenta-" + purpose + "-" + std::to_string(random() % 1000000));
    // False means the name is taken, so another number is drawn; other errors throw at once.
    if (std::filesystem::create_directory(path)) return path;
  }
  throw std::runtime_error("cannot make a folder for " + purpose);
}
#else
std::filesystem::path make_temp_folder(const std::string& purpose) {
  std::string pattern = "/tmp/arkenta-" + purpose + "-XXXXXX";
  // mkdtemp writes the chosen letters over the X's, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder like " + pattern);
  }
  return pattern;
}
#endif

}  // namespace

TempFolder::TempFolder(const std::string& purpose, Enter enter) {
  path_ = make_temp_folder(purpose);
  if (enter == Enter::YES) {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Leave before deleting, since some systems refuse to remove a current directory.
  if (!old_.empty()) std::filesystem::current_path(old_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name,
                       const std::vector<uint8_t>& bytes) {
  write_bytes(path_ / name, bytes);
}

void TempFolder::remove(const std::string& name) {
  std::filesystem::remove(path_ / name);
}

}  // namespace arkenta
