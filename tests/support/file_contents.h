// A whole file's contents, read or written in one call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace arkenta {

// Empty where the file cannot be read.
std::string read_file(const std::filesystem::path& path);
std::vector<uint8_t> read_bytes(const std::filesystem::path& path);

void write_bytes(const std::filesystem::path& path,
                 const std::vector<uint8_t>& bytes);

}  // namespace arkenta
