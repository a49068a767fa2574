// A fresh folder under /tmp for one test or one process, removed with
// everything in it when the fixture goes. Entered, it is the current
// directory meanwhile (the program's readers open their files there) and
// the old one comes back afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace arkenta {

class TempFolder {
 public:
  enum class Enter { YES, NO };

  // The folder is /tmp/arkenta-<purpose>-XXXXXX.
  explicit TempFolder(const std::string& purpose, Enter enter = Enter::YES) {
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
  ~TempFolder() {
    std::error_code ignored;
    if (!old_.empty()) std::filesystem::current_path(old_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void remove(const std::string& name) {
    std::filesystem::remove(path_ / name);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;  // empty when not entered
};

}  // namespace arkenta
