// The one way the program and its tools save a file.
//
// A regular file (or a name not yet taken) is replaced whole or not at all:
// the bytes go to "<name>.new" beside it, created afresh (a stale one from
// an earlier save that was killed is removed first, and a link at that name
// is removed, never followed), flushed to the disk, renamed over the name,
// and the folder is flushed so that the rename lasts. A crash at any instant
// leaves the old file or the new one, whole, and at most a stale "<name>.new"
// that the next save of that name removes. A symbolic link is followed to
// its target, which is replaced beside itself; the link stays. A name that
// is neither (a FIFO, a device, the process's own standard output through
// /dev/stdout) is written in place, as a shell's redirection would.
//
// A file made read-only (no write permission at all, or none for this
// user; on Windows the read-only attribute) is never replaced: the save
// fails with EACCES, as writing into it would.
//
// Two saves of one name at the same moment are the caller's to keep apart
// (the record holds its lock); a save that finds its temporary file taken
// over by another fails rather than rename what it did not write.
#pragma once

#include <string>
#include <string_view>

namespace arkenta {

enum SaveMode : int {
  SAVE_REPLACING,  // an existing file is replaced
  SAVE_NEW_ONLY,   // an existing name of any kind fails the save (EEXIST)
};

struct SaveFailure {
  int number = 0;       // the errno of the step that failed
  std::string message;  // "<path>: <strerror>", one line
};

// Saves bytes as path. False on failure, which is described in *failure
// (may be nullptr); path is then as it was (in place: partly written).
bool save_file(const std::string& path, std::string_view bytes,
               SaveFailure* failure, SaveMode mode = SAVE_REPLACING);

// Adds bytes at the end of an existing regular file and flushes them to the
// disk before it returns, for a journal that grows a line at a time. A
// crash part way leaves at most the first part of the bytes at the file's
// end. A link is followed to its target. False, with *failure, when the
// file is not there (ENOENT), is no regular file (EINVAL), is read-only
// (EACCES) or cannot be written; the bytes may then be partly there.
bool append_to_file(const std::string& path, std::string_view bytes,
                    SaveFailure* failure);

// Flushes the folder that holds path, so that a link or rename made in it
// lasts (after link() of a second name, say).
void sync_folder_of(const std::string& path);

// Removes the temporary file of a save under way, if there is one. Safe in
// a signal handler: the program's handler of SIGINT and SIGTERM calls it
// before the process ends. Without it the file stays until the next save of
// the same name removes it.
void remove_unfinished_save();

}  // namespace arkenta
