#include "support/temp_folder.h"

#include <unistd.h>

#include <stdexcept>

#include "support/file_contents.h"

namespace arkenta {

TempFolder::TempFolder(const std::string& purpose, Enter enter) {
  std::string pattern = "/tmp/arkenta-" + purpose + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder like " + pattern);
  }
  path_ = pattern;
  if (enter == Enter::YES) {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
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
