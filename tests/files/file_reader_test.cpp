// The one file reader: only a regular file is read, whatever else is at the
// name (a folder, a FIFO with no writer, a device, a socket) is named and
// never read or waited on; at most the bytes asked for, from where asked.
#include "files/file_reader.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

TEST(FileReader, WhatIsNoRegularFileIsNamedAndNeverRead) {
  TempFolder temp("file_reader_kinds", TempFolder::Enter::NO);
  const fs::path folder = temp.path() / "folder";
  const fs::path fifo = temp.path() / "fifo";
  const fs::path socket_path = temp.path() / "socket";
  fs::create_directory(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address),
            0);
  const struct {
    std::string path;
    int number;
    const char* kind;
  } cases[] = {
      {folder.string(), EINVAL, "a folder"},
      // A FIFO without a writer: opening it must not wait for one.
      {fifo.string(), EINVAL, "a pipe"},
      {"/dev/zero", EINVAL, "a device"},
      // A socket does not open at all; it is named all the same.
      {socket_path.string(), EINVAL, "a socket"},
      {(temp.path() / "absent").string(), ENOENT, nullptr},
      {(temp.path() / "absent" / "below").string(), ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text = "left over";
    ReadFailure failure;
    EXPECT_FALSE(read_regular_file(c.path, 100, &text, &failure));
    EXPECT_EQ(failure.number, c.number);
    EXPECT_STREQ(failure.kind, c.kind);
    EXPECT_EQ(failure.message, c.path + ": " + std::strerror(c.number));
    EXPECT_EQ(text, "");
  }
  close(sock);
}

TEST(FileReader, ReadsAtMostTheBytesAskedForFromWhereAsked) {
  TempFolder temp("file_reader_bytes", TempFolder::Enter::NO);
  const fs::path path = temp.path() / "file";
  // Longer than one read, so that the limit falls inside a later one.
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('a' + i % 26);
  std::ofstream(path, std::ios::binary) << bytes;
  const struct {
    size_t max_bytes;
    uint64_t from;
    std::string expected;
  } cases[] = {
      {SIZE_MAX, 0, bytes},
      {bytes.size() + 1, 0, bytes},
      {100001, 0, bytes.substr(0, 100001)},
      {10, 199995, bytes.substr(199995)},
      {3, 27, "bcd"},
      {0, 0, ""},
      {5, bytes.size() + 10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.max_bytes) + " from " +
                 std::to_string(c.from));
    std::string text;
    FileIdentity identity;
    ASSERT_TRUE(read_regular_file(path.string(), c.max_bytes, &text, nullptr,
                                  &identity, c.from));
    EXPECT_EQ(text, c.expected);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(identity.number, static_cast<uint64_t>(info.st_ino));
    EXPECT_EQ(identity.size, bytes.size());
  }
}

}  // namespace
}  // namespace arkenta
