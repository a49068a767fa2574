// A fresh folder under /tmp for one test or one process, removed with
// everything in it when the fixture goes. Entered, it is the current
// directory meanwhile (the program's readers open their files there) and
// the old one comes back afterwards. The only place a test makes a
// temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace arkenta {

class TempFolder {
 public:
  enum class Enter { YES, NO };

  // The folder is /tmp/arkenta-<purpose>-XXXXXX.
  explicit TempFolder(const std::string& purpose, Enter enter = Enter::YES);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, const std::vector<uint8_t>& bytes);
  void remove(const std::string& name);

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;  // empty when not entered
};

}  // namespace arkenta
