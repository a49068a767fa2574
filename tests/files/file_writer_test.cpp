// The one file writer: a save that fails at any step, or is killed at any
// step, leaves the old file whole and no temporary file after the next
// save; names that are links, FIFOs, devices or folders; a full disk; a
// folder the user may not write; the never-replace mode.
#include "files/file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "files/save_fault_hook.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

// Writes directly, without save_file, so a test can set up an old file while faults are armed. The
// temporary stream closes at the end of the statement, so the bytes are in the file on return.
void write_plain(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The hook's orders: fail (or kill the process) at one step.
const char* fault_step = nullptr;
// Has no effect when kill_at_step is set, because SIGKILL ends the process before fault_at
// returns.
int fault_errno = 0;
bool kill_at_step = false;
// Returning 0 lets the step go ahead; any other value is the errno that the step then fails with.
// While fault_step is null every step passes, so the hook can be installed before a step is
// chosen.
int fault_at(const char* step) {
  if (fault_step == nullptr || std::strcmp(step, fault_step) != 0) return 0;
  if (kill_at_step) raise(SIGKILL);
  return fault_errno;
}

// Runs f in a child process (as an ordinary user, if asked, when this is
// root) and returns its exit status, or -signal.
template <typename F>
int in_child(F f, bool ordinary_user = false) {
  // The child works on a copy of memory: a hook or failure record it sets never reaches the
  // parent, so its result must travel in the exit status.
  const pid_t child = fork();
  if (child == 0) {
    if (ordinary_user && geteuid() == 0) {
      const uid_t nobody = 65534;
      // The group goes first, since a process that has given up root may no longer change it.
      // Status 99 is one that no test body here returns.
      if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(99);
    }
    // Leaves without running destructors or exit handlers, so the child does not tear down the
    // fixture it shares with the parent.
    _exit(f());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Exit statuses are 0 to 255, so a negative result can only be a signal: SIGKILL gives -9, while
  // _exit(7) gives 7.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class FileWriter : public ::testing::Test {
 protected:
  void TearDown() override {
    // The hook and its orders are globals that outlive a test, so they are cleared here or later
    // saves would fail too. fault_errno may keep its value, as it is not read while fault_step is
    // null.
    save_fault_hook = nullptr;
    fault_step = nullptr;
    kill_at_step = false;
  }
  fs::path at(const std::string& name) const { return folder_.path() / name; }
  // Only the named files are in the folder.
  void expect_only(std::set<std::string> names) const {
    // Comparing whole sets catches both a leftover temporary file and a missing name. The listing
    // does not descend into subfolders, and it includes links that lead nowhere.
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(folder_.path()))
      found.insert(e.path().filename().string());
    EXPECT_EQ(found, names);
  }
  TempFolder folder_{"files", TempFolder::Enter::NO};
};

TEST_F(FileWriter, ANewFileAndAReplacedOneKeepingItsPermissions) {
  const fs::path file = at("out.bin");
  // The explicit length keeps the zero byte and what follows; without it the string would end
  // after "one".
  const std::string bytes("one\0two", 7);
  SaveFailure failure;
  ASSERT_TRUE(save_file(file.string(), bytes, &failure)) << failure.message;
  EXPECT_EQ(read_file(file), bytes);
  // A mode that a new file would not get under the common umask 022 (that gives 0644), so the
  // check below shows it was carried over.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(save_file(file.string(), "", &failure)) << failure.message;
  EXPECT_EQ(read_file(file), "");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read |
                                                fs::perms::owner_write |
                                                fs::perms::group_read);
  expect_only({"out.bin"});
}

TEST_F(FileWriter, AStepThatFailsLeavesTheOldFileAndNoTemporaryOne) {
  const fs::path file = at("out.txt");
  save_fault_hook = fault_at;
  // These steps come before the new file has the name. "folder-sync" is left out because by then
  // the rename is done and the old file is gone.
  for (const char* step : {"create", "write", "sync", "rename"}) {
    for (int number : {ENOSPC, EIO}) {
      write_plain(file, "old");
      fault_step = step;
      fault_errno = number;
      SaveFailure failure;
      EXPECT_FALSE(save_file(file.string(), "new bytes", &failure)) << step;
      EXPECT_EQ(failure.number, number) << step;
      EXPECT_EQ(failure.message, file.string() + ": " + std::strerror(number));
      EXPECT_EQ(read_file(file), "old") << step;
      expect_only({"out.txt"});
    }
  }
}

TEST_F(FileWriter, KilledAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const fs::path file = at("out.txt");
  // The two differ in both letter and length, so a mixed or cut-off file equals neither.
  const std::string old_bytes(10000, 'o'), new_bytes(20000, 'n');
  struct Case {
    const char* step;
    bool new_file;
  };
  // The hook runs before the step's own work: killed at "rename" the old file is still there,
  // killed at "folder-sync" the new one already has the name.
  for (const Case c :
       {Case{"create", false}, Case{"write", false}, Case{"sync", false},
        Case{"rename", false}, Case{"folder-sync", true}}) {
    write_plain(file, old_bytes);
    const int status = in_child([&] {
      save_fault_hook = fault_at;
      fault_step = c.step;
      kill_at_step = true;
      save_file(file.string(), new_bytes, nullptr);
      return 0;
    });
    // Also proves that the step was reached, since a save that never met it would let the child
    // return 0.
    EXPECT_EQ(status, -SIGKILL) << c.step;
    EXPECT_EQ(read_file(file), c.new_file ? new_bytes : old_bytes) << c.step;
    // The next save takes the place of what the killed one left.
    ASSERT_TRUE(save_file(file.string(), "later", nullptr)) << c.step;
    EXPECT_EQ(read_file(file), "later");
    expect_only({"out.txt"});
  }
}

TEST_F(FileWriter, ASignalHandlerRemovesTheTemporaryFile) {
  const fs::path file = at("out.txt");
  write_plain(file, "old");
  const int status = in_child([&] {
    // raise runs this handler before it returns, so the save is interrupted at "sync", ahead of
    // the rename. Status 7 shows that the handler ended the process.
    signal(SIGTERM, [](int) {
      remove_unfinished_save();
      _exit(7);
    });
    save_fault_hook = [](const char* step) {
      if (std::strcmp(step, "sync") == 0) raise(SIGTERM);
      return 0;
    };
    save_file(file.string(), "new", nullptr);
    return 0;
  });
  EXPECT_EQ(status, 7);
  EXPECT_EQ(read_file(file), "old");
  expect_only({"out.txt"});
}

TEST_F(FileWriter, AFullDeviceAndAFolderTheUserMayNotWriteGiveTheReason) {
  SaveFailure failure;
  EXPECT_FALSE(save_file("/dev/full", "bytes", &failure));
  EXPECT_EQ(failure.message, "/dev/full: No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  const fs::path file = at("out.txt");
  write_plain(file, "old");
  ASSERT_EQ(chmod(folder_.path().c_str(), 0755), 0);
  // The file itself is writable by everyone, so only the folder's mode can cause the refusal.
  // Under root, 0755 already shuts out the child's user; otherwise the user owns the folder and it
  // must become 0555.
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
  }
  // 0: refused for the folder's permissions, 1: saved, 2: another reason.
  const int status = in_child(
      [&] {
        // The message is compared inside the child because the parent's copy of failure stays
        // untouched.
        if (save_file(file.string(), "new", &failure)) return 1;
        return failure.message == file.string() + ": Permission denied" ? 0 : 2;
      },
      true);
  // Gives the owner write permission again, so that the folder's entries can be removed.
  chmod(folder_.path().c_str(), 0700);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(file), "old");
  expect_only({"out.txt"});
}

TEST_F(FileWriter, NamesThatAreNoRegularFile) {
  const fs::path elsewhere = at("elsewhere");
  fs::create_directory(elsewhere);
  struct Case {
    const char* what;
    // Run inside the loop, not while the table is built, so each case starts with "target" free
    // and "elsewhere" empty.
    std::function<void()> make;  // makes "target" (and what it points to)
    bool saved;
    const char* reason;            // when not saved
    std::function<void()> check;   // afterwards
    bool temporary_stays = false;  // what is at "target.new" stays
  };
  const fs::path target = at("target");
  const fs::path inside = elsewhere / "file";
  const Case cases[] = {
      {"a link to a file",
       [&] {
         write_plain(inside, "old");
         // A relative link counts from the folder that holds it, not from the working directory.
         fs::create_symlink("elsewhere/file", target);
       },
       true, "",
       [&] {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_EQ(read_file(inside), "new");
       }},
      {"a dangling link", [&] { fs::create_symlink(inside, target); }, true, "",
       [&] {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_EQ(read_file(inside), "new");
       }},
      // Made read-only, even for root: neither replaced nor its mode lost.
      {"a read-only file",
       [&] {
         write_plain(target, "old");
         fs::permissions(target, fs::perms::owner_read);
       },
       false, "Permission denied",
       [&] {
         EXPECT_EQ(read_file(target), "old");
         EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read);
       }},
      {"a folder", [&] { fs::create_directory(target); }, false,
       "Is a directory", [&] { EXPECT_TRUE(fs::is_directory(target)); }},
      {"a link loop", [&] { fs::create_symlink("target", target); }, false,
       "Too many levels of symbolic links", [] {}},
      {"a link at the temporary name",
       [&] {
         write_plain(inside, "keep");
         fs::create_symlink(inside, at("target.new"));
       },
       true, "",
       [&] {
         EXPECT_EQ(read_file(target), "new");
         // Writing through the link would have overwritten "keep"; the link itself must be gone
         // afterwards, as expect_only checks.
         EXPECT_EQ(read_file(inside), "keep");
       }},
      {"a dangling link at the temporary name",
       [&] { fs::create_symlink(inside, at("target.new")); }, true, "",
       [&] {
         EXPECT_EQ(read_file(target), "new");
         // Following the dangling link would have created this file.
         EXPECT_FALSE(fs::exists(inside));
       }},
      {"a folder at the temporary name",
       [&] { fs::create_directory(at("target.new")); }, false, "File exists",
       [&] { EXPECT_FALSE(fs::exists(target)); }, true},
  };
  for (const Case& c : cases) {
    c.make();
    SaveFailure failure;
    EXPECT_EQ(save_file(target.string(), "new", &failure), c.saved) << c.what;
    if (!c.saved) {
      EXPECT_EQ(failure.message, target.string() + ": " + c.reason) << c.what;
    }
    c.check();
    expect_only(c.temporary_stays
                    ? std::set<std::string>{"target.new", "elsewhere"}
                    : std::set<std::string>{"target", "elsewhere"});
    // remove_all deletes a link itself and not what it points to, so "elsewhere" is emptied
    // separately. It accepts names that do not exist.
    fs::remove_all(target);
    fs::remove_all(elsewhere);
    fs::remove_all(at("target.new"));
    fs::create_directory(elsewhere);
  }
}

TEST_F(FileWriter, AFifoAndADeviceAreWrittenInPlace) {
  const fs::path fifo = at("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  // Opening a FIFO for writing waits for a reader, so the reading needs its own thread. It ends
  // when the writer closes, and got may be read only after the join.
  std::thread reader([&] { got = read_file(fifo); });
  SaveFailure failure;
  EXPECT_TRUE(save_file(fifo.string(), "through the pipe", &failure))
      << failure.message;
  reader.join();
  EXPECT_EQ(got, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // Creating a device node takes root, so other users skip this part.
  if (geteuid() == 0) {
    const fs::path null = at("null");
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    EXPECT_TRUE(save_file(null.string(), "gone", &failure)) << failure.message;
    EXPECT_TRUE(fs::is_character_file(null));
  }
  expect_only(geteuid() == 0 ? std::set<std::string>{"fifo", "null"}
                             : std::set<std::string>{"fifo"});
}

TEST_F(FileWriter, NeverReplacingRefusesEveryExistingName) {
  const fs::path file = at("shot.png");
  SaveFailure failure;
  ASSERT_TRUE(save_file(file.string(), "first", &failure, SAVE_NEW_ONLY));
  EXPECT_FALSE(save_file(file.string(), "second", &failure, SAVE_NEW_ONLY));
  EXPECT_EQ(failure.number, EEXIST);
  EXPECT_EQ(read_file(file), "first");
  // The link's destination does not exist, so a check that followed links would find the name
  // free. The refusal must rest on the link itself, and "nowhere" must not appear.
  fs::create_symlink(at("nowhere"), at("link.png"));
  EXPECT_FALSE(
      save_file(at("link.png").string(), "x", &failure, SAVE_NEW_ONLY));
  EXPECT_EQ(failure.number, EEXIST);
  expect_only({"shot.png", "link.png"});
}

}  // namespace
}  // namespace arkenta
