// A temporary folder that becomes the current directory for one test, so
// that the readers find the files the test writes there.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arkenta {

class DataDir {
 public:
  DataDir() {
    char pattern[] = "/tmp/arkenta-shapes-XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~DataDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(path_);
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void remove(const std::string& name) {
    std::filesystem::remove(path_ / name);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

}  // namespace arkenta
