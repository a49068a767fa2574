/*
 * Moves whole files in and out of memory in binary mode, so no byte is translated; read_bytes goes
 * through read_file and shares its empty result on failure.
 */
#include "support/file_contents.h"

#include <fstream>
#include <iterator>

namespace arkenta {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
  const std::string text = read_file(path);
  return {text.begin(), text.end()};
}

void write_bytes(const std::filesystem::path& path,
                 const std::vector<uint8_t>& bytes) {
  // Truncating keeps no old tail when the new contents are shorter.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace arkenta
