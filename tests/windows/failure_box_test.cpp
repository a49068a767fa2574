// The exe itself under wine, started as a double-click starts it (no
// console, no standard output) and as a script does (its output in files):
// a start that fails shows its text in a message box, the same text a
// redirected start writes; a redirected start shows no box; a start that
// ends well ("/?", the help) shows none either.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/wide_path.h"
#include "hosts/win32/win32_failure_box.h"
#include "support/data_files.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

// Generous: only a program that neither ends nor shows its box takes it.
constexpr DWORD LONGEST_MS = 120000;

struct Started {
  DWORD status = STILL_ACTIVE;
  bool box = false;
  std::wstring box_title, box_text;
  std::string output;  // standard output, then standard error
};

struct BoxSearch {
  DWORD process;
  HWND box = nullptr;
};

BOOL CALLBACK find_box(HWND window, LPARAM l) {
  auto* search = reinterpret_cast<BoxSearch*>(l);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[64];
  if (process == search->process && IsWindowVisible(window) &&
      GetClassNameW(window, name, 64) && std::wstring(name) == L"#32770") {
    search->box = window;
    return FALSE;
  }
  return TRUE;
}

// The box's text: its static controls' (the icon's has none).
BOOL CALLBACK read_statics(HWND child, LPARAM l) {
  wchar_t name[64], text[4096];
  if (GetClassNameW(child, name, 64) && _wcsicmp(name, L"Static") == 0 &&
      GetWindowTextW(child, text, 4096) > 0) {
    *reinterpret_cast<std::wstring*>(l) += text;
  }
  return TRUE;
}

HANDLE inherited_file(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                     CREATE_ALWAYS, 0, nullptr);
}

enum class How {
  redirected,    // standard output and standard error into files
  detached,      // no console and no standard handles, as from Explorer
  from_console,  // no standard handles, in this program's console
};

// Runs EXE ARGS in FOLDER until it ends; a box it shows is read and
// answered with OK.
Started start(const std::filesystem::path& exe, const std::wstring& args,
              const std::filesystem::path& folder, How how) {
  const bool redirected = how == How::redirected;
  Started started;
  std::wstring command = L"\"" + exe.wstring() + L"\" " + args;
  STARTUPINFOW info{};
  info.cb = sizeof info;
  info.dwFlags = STARTF_USESTDHANDLES;
  const std::wstring out = (folder / "stdout.txt").wstring();
  const std::wstring err = (folder / "stderr.txt").wstring();
  if (redirected) {
    info.hStdOutput = inherited_file(out);
    info.hStdError = inherited_file(err);
  }
  PROCESS_INFORMATION child{};
  const BOOL made =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                     how == How::from_console ? 0 : DETACHED_PROCESS, nullptr,
                     folder.wstring().c_str(), &info, &child);
  if (redirected) {
    CloseHandle(info.hStdOutput);
    CloseHandle(info.hStdError);
  }
  if (!made) {
    ADD_FAILURE() << "cannot start " << exe.string();
    return started;
  }
  for (DWORD waited = 0; waited < LONGEST_MS; waited += 50) {
    if (WaitForSingleObject(child.hProcess, 50) == WAIT_OBJECT_0) break;
    BoxSearch search{child.dwProcessId};
    EnumWindows(find_box, reinterpret_cast<LPARAM>(&search));
    if (search.box != nullptr && !started.box) {
      started.box = true;
      wchar_t title[256] = L"";
      GetWindowTextW(search.box, title, 256);
      started.box_title = title;
      EnumChildWindows(search.box, read_statics,
                       reinterpret_cast<LPARAM>(&started.box_text));
      PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    }
  }
  GetExitCodeProcess(child.hProcess, &started.status);
  if (started.status == STILL_ACTIVE) TerminateProcess(child.hProcess, 99);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  if (redirected) started.output = read_file(out) + read_file(err);
  return started;
}

std::filesystem::path exe_alone_in(const TempFolder& folder) {
  const std::filesystem::path exe = folder.path() / "arkenta.exe";
  CopyFileW((run_folder() / "arkenta.exe").wstring().c_str(),
            exe.wstring().c_str(), FALSE);
  return exe;
}

TEST(WindowsFailureBox, AFailedStartShowsInABoxWhatARedirectedStartWrites) {
  REQUIRE_DATA_FILES();
  TempFolder empty("box-data-dir", TempFolder::Enter::NO);
  TempFolder damaged("box-damaged", TempFolder::Enter::NO);
  for (const std::string& name : data_file_names()) {
    CopyFileW((run_folder() / name).wstring().c_str(),
              (damaged.path() / name).wstring().c_str(), FALSE);
  }
  damaged.write("akshapes.dat", {1, 2, 3});
  const struct {
    const char* what;
    const wchar_t* data_dir;  // ARKENTA_DATA_DIR, if set
    bool damaged;
    const char* says;
  } cases[] = {
      {"the exe alone, as run from inside the zip", nullptr, false,
       "An Arkenta data file is missing."},
      {"a data folder without the files", L"", false, "cannot be used"},
      {"a damaged data file", nullptr, true, "akshapes.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder("box", TempFolder::Enter::NO);
    std::filesystem::path exe = exe_alone_in(folder);
    if (c.damaged) {
      CopyFileW(exe.wstring().c_str(),
                (damaged.path() / "arkenta.exe").wstring().c_str(), FALSE);
      exe = damaged.path() / "arkenta.exe";
    }
    SetEnvironmentVariableW(
        L"ARKENTA_DATA_DIR",
        c.data_dir == nullptr ? nullptr : empty.path().wstring().c_str());
    const Started written = start(exe, L"", folder.path(), How::redirected);
    const Started boxed = start(exe, L"", folder.path(), How::detached);
    SetEnvironmentVariableW(L"ARKENTA_DATA_DIR", nullptr);

    EXPECT_EQ(written.status, 1u);
    EXPECT_FALSE(written.box) << "a redirected start showed a box";
    EXPECT_NE(written.output.find(c.says), std::string::npos) << written.output;
    EXPECT_EQ(boxed.status, 1u);
    ASSERT_TRUE(boxed.box) << "no box";
    EXPECT_EQ(boxed.box_title, L"Arkenta");
    EXPECT_EQ(utf8_of(boxed.box_text),
              utf8_of(failure_box_text(written.output)));
  }
}

// The lines of this program's console, each without its trailing blanks.
std::string console_lines() {
  const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::string text;
  if (out == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out, &info))
    return text;
  std::vector<wchar_t> row(info.dwSize.X);
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD n = 0;
    ReadConsoleOutputCharacterW(out, row.data(), info.dwSize.X, COORD{0, y},
                                &n);
    std::wstring line(row.data(), n);
    line.erase(line.find_last_not_of(L' ') + 1);
    text += utf8_of(line) + "\n";
  }
  CloseHandle(out);
  return text;
}

// Started from a console, the text appears there as before, in its order,
// and the box shows it too.
TEST(WindowsFailureBox, AStartFromAConsoleWritesThereAndShowsTheBox) {
  TempFolder folder("box-console", TempFolder::Enter::NO);
  const std::filesystem::path exe = exe_alone_in(folder);
  const Started written = start(exe, L"", folder.path(), How::redirected);
  // A console of its own (wine may have given this program one of its
  // own kind, without a screen buffer).
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  const Started consoled = start(exe, L"", folder.path(), How::from_console);
  const std::string shown = console_lines();
  FreeConsole();
  EXPECT_EQ(consoled.status, 1u);
  EXPECT_TRUE(consoled.box);
  std::string expected;
  for (char c : written.output)
    if (c != '\r') expected += c;
  EXPECT_NE(shown.find(expected), std::string::npos)
      << "the console shows:\n"
      << shown << "\nthe program wrote:\n"
      << expected;
}

TEST(WindowsFailureBox, TheHelpOfSlashQuestionMarkShowsNoBox) {
  TempFolder folder("box-help", TempFolder::Enter::NO);
  const std::filesystem::path exe = exe_alone_in(folder);
  const Started written = start(exe, L"/?", folder.path(), How::redirected);
  EXPECT_EQ(written.status, 0u);
  EXPECT_EQ(written.output.rfind("usage: arkenta", 0), 0u) << written.output;
  const Started quiet = start(exe, L"/?", folder.path(), How::detached);
  EXPECT_EQ(quiet.status, 0u);
  EXPECT_FALSE(quiet.box);
}

TEST(WindowsFailureBox, TheBoxJoinsAParagraphsLinesAndKeepsItsMessagesApart) {
  const struct {
    const char* output;
    const wchar_t* box;
  } cases[] = {
      {"\nAn Arkenta data file is missing.  Please check that Arkenta\r\n"
       "has been installed in the current directory.\r\n"
       "arkenta: akobj04.dat: No such file or directory\r\n",
       L"An Arkenta data file is missing.  Please check that Arkenta has been "
       L"installed in the current directory.\r\n\r\n"
       L"arkenta: akobj04.dat: No such file or directory"},
      {"arkenta: one\narkenta: two\nafter\n",
       L"arkenta: one\r\n\r\narkenta: two\r\n\r\nafter"},
      {"one\n\n\ntwo  \n", L"one\r\n\r\ntwo"},
      {" \n\r\n", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure_box_text(c.output), c.box) << c.output;
  }
}

}  // namespace
}  // namespace arkenta
