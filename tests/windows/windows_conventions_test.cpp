// The Windows edition's own conventions, run under wine: file names in
// UTF-8 with spaces and letters beyond ASCII, the one file writer with the
// Windows replace call, the record in %APPDATA%\Arkenta and its lock, the
// data beside the exe, and the keys of Windows' key messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/file_writer.h"
#include "files/save_fault_hook.h"
#include "files/wide_path.h"
#include "hosts/win32/win32_keys.h"
#include "pc/key_codes.h"
#include "record/record_file.h"
#include "shapes/data_folder.h"
#include "support/data_files.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

// A folder whose name has a space and a letter beyond ASCII, as a user
// named Zoë has.
std::string zoe_folder(const TempFolder& temp) {
  // The bytes C3 AB are ë in UTF-8. The space after them also ends the hex escape, which would
  // otherwise take in any hex digits that followed.
  const std::string folder =
      utf8_of(temp.path().wstring()) + "\\Zo\xC3\xAB s files";
  CreateDirectoryW(wide_of(folder).c_str(), nullptr);
  return folder;
}

// A file named in UTF-8, read whole.
std::string read_utf8(const std::string& path) {
  // The path is built from the wide name, so no conversion from narrow characters has a part in
  // finding the file.
  return read_file(std::filesystem::path(wide_of(path)));
}

// Takes a path in UTF-8. A folder counts as existing too, and a failed query of any kind counts as
// absent.
bool exists(const std::string& path) {
  return GetFileAttributesW(wide_of(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Goes through the writer's outcomes on one path in turn: a first save, a replace, a refusal and a
// save under a free name. Each check builds on the file the step before left.
TEST(WindowsFileWriter, SavesReplacesAndRefusesUnderANameWithSpacesAndZoe) {
  TempFolder temp("writer");
  const std::string path = zoe_folder(temp) + "\\r\xC3\xA9sultats.txt";
  SaveFailure failure;
  ASSERT_TRUE(save_file(path, "one", &failure)) << failure.message;
  ASSERT_TRUE(save_file(path, "two", &failure)) << failure.message;
  EXPECT_EQ(read_utf8(path), "two");
  // The writer fills a file named with ".new" and then moves it into place, so a finished save
  // must leave none behind.
  EXPECT_FALSE(exists(path + ".new"));
  // SAVE_NEW_ONLY turns an existing name into the error EEXIST, and the contents from the last
  // replace must still be there afterwards.
  EXPECT_FALSE(save_file(path, "three", &failure, SAVE_NEW_ONLY));
  EXPECT_EQ(failure.number, EEXIST);
  EXPECT_EQ(read_utf8(path), "two");
  EXPECT_TRUE(save_file(path + ".2", "new", &failure, SAVE_NEW_ONLY));
  EXPECT_EQ(read_utf8(path + ".2"), "new");
}

// Fails the writer at four of its steps in turn through save_fault_hook, which is given a step's
// name and returns an error number, or 0 to let the step go on. Each round first saves the old
// text again, so no round depends on the one before.
TEST(WindowsFileWriter, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporary) {
  TempFolder temp("writer-faults");
  const std::string path = zoe_folder(temp) + "\\record.txt";
  for (const char* step : {"create", "write", "sync", "rename"}) {
    SaveFailure failure;
    ASSERT_TRUE(save_file(path, "old and whole", &failure)) << failure.message;
    // The hook's lambda captures nothing, so the step's name has to reach it through a static. It
    // is assigned on its own line because a static's initialiser would run in the first round
    // only.
    static const char* failing;
    failing = step;
    save_fault_hook = [](const char* at) {
      return std::string(at) == failing ? EIO : 0;
    };
    EXPECT_FALSE(save_file(path, "new", &failure)) << step;
    // The hook is global. Left in place, it would also fail the plain save that opens the next
    // round, and any save in a later test.
    save_fault_hook = nullptr;
    EXPECT_EQ(failure.number, EIO) << step;
    EXPECT_EQ(read_utf8(path), "old and whole") << step;
    EXPECT_FALSE(exists(path + ".new")) << step;
  }
}

// The message must be the path as given, in UTF-8, then a colon and the wording Linux has for
// ENOENT, whatever text Windows has for the error.
TEST(WindowsFileWriter, AMissingFolderIsReportedAsOnLinux) {
  TempFolder temp("writer-missing");
  const std::string path = utf8_of(temp.path().wstring()) + "\\no such\\x.txt";
  SaveFailure failure;
  EXPECT_FALSE(save_file(path, "x", &failure));
  EXPECT_EQ(failure.message, path + ": No such file or directory");
}

// The record's process ends in the middle of a save (as when Windows ends a
// program whose window was closed while it was busy): this test's program
// started again, ended from inside the writer before the file is put in
// place. The old record stays whole; the next save clears the leftover.
TEST(WindowsRecord, AProcessEndedDuringASaveLeavesTheOldRecordWhole) {
  // The same test body serves both processes. The variable is set just for the child, which takes
  // this branch and never starts a further process.
  if (const char* folder = std::getenv("ARKENTA_TEST_DIE_IN")) {
    RecordFile record(folder);
    save_fault_hook = [](const char* step) {
      // At this step the new text is already in the ".new" file but not yet under the record's
      // name. TerminateProcess runs no destructors or exit handlers, so nothing tidies that file
      // away.
      if (std::string(step) == "rename")
        TerminateProcess(GetCurrentProcess(), 3);
      return 0;
    };
    // This call is not expected to return. If it did, the child would end with a status other than
    // 3 and the parent's check would fail.
    record.replace_all("the new record\n");
    return;
  }
  TempFolder temp("record-death");
  const std::string folder = zoe_folder(temp);
  RecordFile record(folder);
  ASSERT_TRUE(record.replace_all("the old record\n")) << record.failure();
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // The program's path is quoted because it may hold spaces, and the filter makes the child run
  // this one test.
  std::wstring command = std::wstring(L"\"") + self +
                         L"\" --gtest_filter=WindowsRecord.AProcessEnded*";
  // The child gets a copy of this process's environment, as CreateProcessW is given none of its
  // own. The variable must therefore be set before the call, and can be cleared right after it
  // without touching the child.
  SetEnvironmentVariableW(L"ARKENTA_TEST_DIE_IN", wide_of(folder).c_str());
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION child{};
  // CreateProcessW may write into its command line, so it is given the string's own buffer and not
  // a constant.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                             0, nullptr, nullptr, &start, &child));
  SetEnvironmentVariableW(L"ARKENTA_TEST_DIE_IN", nullptr);
  // A child that hangs is waited for at most 60 seconds. Its exit code then reads as still active,
  // so the check for 3 fails and the test does not hang.
  WaitForSingleObject(child.hProcess, 60000);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EXPECT_EQ(status, 3u);
  std::string text;
  EXPECT_EQ(record.read_all(&text), READ_OK);
  EXPECT_EQ(text, "the old record\n");
  // The leftover ".new" file is still in the folder here, so this save also shows that it does not
  // stand in the way.
  ASSERT_TRUE(record.replace_all("the next record\n")) << record.failure();
  EXPECT_EQ(read_utf8(folder + "\\results.txt"), "the next record\n");
  EXPECT_FALSE(exists(folder + "\\results.txt.new"));
}

// Uses the default constructor, so the environment has to be set up before the RecordFile is made.
// The outer folder is the only one that exists at that point.
TEST(WindowsRecord, LivesInAppDataArkentaAndRoundTripsThere) {
  TempFolder temp("record-appdata");
  const std::string app_data = zoe_folder(temp) + "\\AppData\\Roaming";
  // The C runtime keeps its own copy of the environment, so the variable is set through _wputenv_s
  // as well as through the Windows call.
  SetEnvironmentVariableW(L"ARKENTA_DATA_HOME", nullptr);
  _wputenv_s(L"ARKENTA_DATA_HOME", L"");
  _wputenv_s(L"APPDATA", wide_of(app_data).c_str());
  EXPECT_EQ(default_record_folder(), app_data + "\\Arkenta");
  RecordFile record;
  EXPECT_EQ(record.location(), app_data + "\\Arkenta\\results.txt");
  // The folders on the way are made.
  ASSERT_TRUE(record.begin_update()) << record.failure();
  ASSERT_TRUE(record.replace_all("results\n")) << record.failure();
  record.end_update();
  std::string text;
  EXPECT_EQ(record.read_all(&text), READ_OK);
  EXPECT_EQ(text, "results\n");
}

// Answers are added to the record's end and flushed; a record made
// read-only is neither added to nor replaced (and keeps its attribute): the
// save fails and says so, as on every system.
TEST(WindowsRecord, AnswersAreAddedAndAReadOnlyRecordIsAFailedSave) {
  TempFolder temp("record-journal");
  const std::string folder = zoe_folder(temp);
  const std::string path = folder + "\\results.txt";
  RecordFile record(folder);
  ASSERT_TRUE(record.replace_all("arkenta results 2\n")) << record.failure();
  ASSERT_TRUE(record.append("player Zo\xC3\xAB\n")) << record.failure();
  std::string added;
  // What this object appended itself is not handed back as added, so the text is empty although
  // the file has just grown.
  ASSERT_TRUE(record.read_added(&added));
  EXPECT_EQ(added, "");
  ASSERT_TRUE(record.append("player Ann\n")) << record.failure();
  EXPECT_EQ(read_utf8(path),
            "arkenta results 2\nplayer Zo\xC3\xAB\nplayer Ann\n");

  // Both ways of writing are tried from here on: append opens the record itself, while replace_all
  // writes another file and moves it over the record.
  SetFileAttributesW(wide_of(path).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(record.append("player Ben\n"));
  EXPECT_EQ(record.failure(), path + ": Permission denied");
  EXPECT_FALSE(record.replace_all("arkenta results 2\n"));
  EXPECT_EQ(record.failure(), path + ": Permission denied");
  // The same refusal is now followed through the program's own record functions, with this
  // RecordFile as their storage. The last player line in the file, Ann's, gives the current
  // player.
  reset_record();
  install_record_storage(&record);
  read_record();
  EXPECT_EQ(current_player(), "Ann");
  choose_player("Ben");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save_record());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
  // The storage is a pointer to a local object, so it is taken out before that object goes out of
  // scope.
  install_record_storage(nullptr);
  reset_record();
  EXPECT_NE(GetFileAttributesW(wide_of(path).c_str()) & FILE_ATTRIBUTE_READONLY,
            0u);
  EXPECT_EQ(read_utf8(path),
            "arkenta results 2\nplayer Zo\xC3\xAB\nplayer Ann\n");
  // Windows does not delete read-only files, so the attribute comes off before the temporary
  // folder is removed.
  SetFileAttributesW(wide_of(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Two RecordFile objects in one process stand for two programs. The second is refused while the
// first holds results.lock and gets in once end_update lets it go.
TEST(WindowsRecord, TheLockKeepsASecondUpdateOut) {
  TempFolder temp("record-lock");
  const std::string folder = zoe_folder(temp);
  RecordFile first(folder), second(folder);
  ASSERT_TRUE(first.begin_update()) << first.failure();
  EXPECT_FALSE(second.begin_update());
  EXPECT_EQ(second.failure(),
            folder + "\\results.lock: held by another program");
  first.end_update();
  EXPECT_TRUE(second.begin_update()) << second.failure();
  second.end_update();
}

// An ordinary file stands where a folder is needed, so the record's folder can never be made below
// it.
TEST(WindowsRecord, AFolderThatCannotBeMadeIsReportedNotACrash) {
  TempFolder temp("record-blocked");
  const std::string blocker = zoe_folder(temp) + "\\a file";
  SaveFailure failure;
  ASSERT_TRUE(save_file(blocker, "not a folder", &failure));
  RecordFile record(blocker + "\\Arkenta");
  EXPECT_FALSE(record.replace_all("x\n"));
  // rfind with position 0 tests that the message starts with the folder's path. The reason that
  // follows is left open.
  EXPECT_EQ(record.failure().rfind(blocker + "\\Arkenta: ", 0), 0u)
      << record.failure();
  std::string text;
  EXPECT_EQ(record.read_all(&text), READ_ABSENT);
}

TEST(WindowsDataFolder, TheExesOwnFolderIsTheInstalledOne) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder = self;
  // Cuts at the last separator and drops it too: C:\a\test.exe becomes C:\a.
  folder.resize(folder.find_last_of(L"\\/"));
  EXPECT_EQ(installed_data_folder(), utf8_of(folder));
}

TEST(WindowsDataFolder, ReadOnlyFilesInAZoeFolderAreFound) {
  REQUIRE_DATA_FILES();
  TempFolder temp("data-zoe", TempFolder::Enter::NO);
  const std::string folder = zoe_folder(temp);
  for (const std::string& name : data_file_names()) {
    const std::wstring to = wide_of(folder + "\\" + name);
    ASSERT_TRUE(
        CopyFileW((run_folder() / name).wstring().c_str(), to.c_str(), FALSE));
    // The copies are made read-only so that a reader which asked for write access would fail here.
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  EXPECT_TRUE(folder_holds_data_files(folder));
  EXPECT_EQ(environment_folder_problem(folder), "");
  for (const std::string& name : data_file_names()) {
    SetFileAttributesW(wide_of(folder + "\\" + name).c_str(),
                       FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(WindowsKeys, KeyMessagesGiveThePcKeys) {
  struct Case {
    uint16_t virtual_key;
    Win32Modifiers modifiers;
    Win32KeyAction action;
    BiosKey key;
  };
  // Windows reports AltGr as Ctrl and Alt together, so altgr shares the second flag with ctrl and
  // the last with alt. The third flag, set for alt alone, tells the two apart.
  const Win32Modifiers none, shift{true, false, false, false},
      ctrl{false, true, false, false}, alt{false, false, true, true},
      altgr{false, true, false, true};
  // Ctrl with a letter gives its place in the alphabet, so B gives 2. Alt with a letter gives an
  // extended key with the letter's scan code, 45 for X. Q is ignored both plain and with AltGr,
  // since typed characters come through map_character.
  const Case cases[] = {
      {VK_UP, none, Win32KeyAction::queue, KEY_UP},
      {VK_NEXT, none, Win32KeyAction::queue, KEY_PGDN},
      {VK_F1, none, Win32KeyAction::queue, KEY_F1},
      {VK_RETURN, none, Win32KeyAction::queue, KEY_ENTER},
      {VK_ESCAPE, none, Win32KeyAction::queue, KEY_ESC},
      {VK_TAB, shift, Win32KeyAction::queue, BiosKey{true, SCAN_BACK_TAB}},
      {'B', ctrl, Win32KeyAction::queue, BiosKey{false, 2}},
      {'X', alt, Win32KeyAction::queue, BiosKey{true, 45}},
      {'Q', altgr, Win32KeyAction::ignore, {}},
      {'Q', none, Win32KeyAction::ignore, {}},
      {VK_F11, none, Win32KeyAction::toggle_fullscreen, {}},
      {VK_RETURN, alt, Win32KeyAction::toggle_fullscreen, {}},
      {VK_SNAPSHOT, none, Win32KeyAction::screenshot, {}},
  };
  for (const Case& c : cases) {
    const Win32KeyResult r = map_virtual_key(c.virtual_key, c.modifiers);
    EXPECT_EQ(r.action, c.action) << c.virtual_key;
    // A key has meaning just for the queue action, so it is not compared for the others.
    if (c.action == Win32KeyAction::queue) {
      EXPECT_EQ(r.key, c.key) << c.virtual_key;
    }
  }
}

// Each call sets text afresh, so an empty result also shows that the character before it is gone.
TEST(WindowsKeys, CharactersComeAsUtf8AndControlCharactersAsNothing) {
  const Win32Modifiers none, alt{false, false, true, true};
  // Holds the first half of a surrogate pair from one call to the next, so both halves must be
  // given the same variable.
  uint16_t high = 0;
  std::string text;
  map_character(0x00EB, none, &high, &text);  // ë
  EXPECT_EQ(text, "\xC3\xAB");
  map_character('a', alt, &high, &text);
  EXPECT_EQ(text, "");
  // Character 13 comes with the Enter key, which the key table above already queues. Passing it on
  // here would enter it twice.
  map_character(13, none, &high, &text);
  EXPECT_EQ(text, "");
  map_character(0xD83D, none, &high, &text);  // a pair: waits for its second
  EXPECT_EQ(text, "");
  // The halves D83D and DE00 join to U+1F600, which is the four bytes F0 9F 98 80 in UTF-8.
  map_character(0xDE00, none, &high, &text);
  EXPECT_EQ(text, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace arkenta
