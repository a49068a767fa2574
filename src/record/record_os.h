// What the record file asks of the operating system: folders, the lock, a
// second name for a file and where the user's data goes. One file for POSIX
// systems, its _win32 twin for Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_reader.h"
#include "record/results_record.h"

namespace arkenta {

#ifdef _WIN32
constexpr char RECORD_FOLDER_SEPARATOR = '\\';
#else
constexpr char RECORD_FOLDER_SEPARATOR = '/';
#endif

// The folder the convention names for the user's data, "" when none; and
// what location() says then.
std::string data_home_folder();
const char* no_data_home_message();

// Creates the folder and the missing folders above it, private to the user;
// false with errno set when it cannot.
bool make_folders(const std::string& folder);

// The lock file, opened (created if need be, never through a link): a
// handle, or -1 with *why set.
intptr_t open_lock(const std::string& path, std::string* why);
// Takes the lock if it is free: 0, EWOULDBLOCK while another program holds
// it, or the errno.
int try_lock(intptr_t lock);
// Closing releases the lock.
void close_lock(intptr_t lock);
// The pause between two tries of a lock another program holds.
void pause_for_lock();

// Gives the file (a link's target) a second name; false with errno set
// (EEXIST when the name is taken).
bool add_second_name(const std::string& existing, const std::string& name);

}  // namespace arkenta
