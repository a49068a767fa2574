#include "hosts/win32/win32_host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "files/file_writer.h"
#include "files/wide_path.h"
#include "hosts/desktop/screenshot.h"
#include "hosts/desktop/window_size.h"
#include "hosts/win32/win32_failure_box.h"
#include "hosts/win32/win32_keys.h"
#include "pc/bios.h"
#include "pc/pointer_input.h"
#include "presentation/frame_presenter.h"

namespace arkenta {

namespace {

constexpr const wchar_t* WINDOW_CLASS = L"ArkentaWindow";
// The exe's icon, in its resources.
constexpr int ICON_RESOURCE = 1;
// The longest a wait sleeps before it looks at the quit flag again.
constexpr DWORD WAIT_LONGEST_MS = 200;

volatile LONG console_quit = 0;

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w,
                                  LPARAM l) {
  auto* host =
      reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    host = static_cast<Win32Host*>(
        reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
  }
  if (host == nullptr) return DefWindowProcW(window, message, w, l);
  return host->on_message(window, message, w, l);
}

// Ctrl+C or Ctrl+Break in the console the program was started from ends it
// as closing the window does; the console closing, the user logging off or
// the system shutting down end the process when this returns, so the
// temporary file of a save under way goes first.
BOOL WINAPI on_console_event(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    InterlockedExchange(&console_quit, 1);
    return TRUE;
  }
  remove_unfinished_save();
  return FALSE;
}

// The picture point under the mouse of a mouse message, through the
// letterbox as presented.
PointerTap picture_point_of(HWND window, LPARAM l) {
  RECT client;
  GetClientRect(window, &client);
  const int x = static_cast<int16_t>(LOWORD(l));
  const int y = static_cast<int16_t>(HIWORD(l));
  return picture_point(
      letterbox(client.right - client.left, client.bottom - client.top), x, y);
}

bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

Win32Modifiers modifiers_now() {
  Win32Modifiers m;
  m.shift = held(VK_SHIFT);
  m.ctrl = held(VK_CONTROL);
  m.left_alt = held(VK_LMENU);
  m.any_alt = held(VK_MENU);
  return m;
}

}  // namespace

Win32Host::Win32Host(const char* title)
    : title_(wide_of(title)), start_(std::chrono::steady_clock::now()) {
  // Waits end on time to the millisecond, not the system's 15.6 ms tick.
  timeBeginPeriod(1);
  SetConsoleCtrlHandler(on_console_event, TRUE);
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.style = CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = window_procedure;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hIcon = LoadIconW(c.hInstance, MAKEINTRESOURCEW(ICON_RESOURCE));
  c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  c.lpszClassName = WINDOW_CLASS;
  if (RegisterClassExW(&c) == 0) {
    reason_ = "cannot open a window: the window class cannot be registered";
  }
}

Win32Host::~Win32Host() {
  close_window();
  timeEndPeriod(1);
}

bool Win32Host::display_available() { return reason_.empty(); }

const char* Win32Host::display_unavailable_reason() { return reason_.c_str(); }

void Win32Host::open_window() {
  if (window_ != nullptr) return;
  RECT work{0, 0, 0, 0};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const WindowSize size =
      first_window_size(work.right - work.left, work.bottom - work.top);
  RECT frame{0, 0, size.width, size.height};
  const DWORD style = WS_OVERLAPPEDWINDOW;
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  window_ = CreateWindowExW(0, WINDOW_CLASS, title_.c_str(), style,
                            CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    std::fprintf(stderr, "arkenta: cannot open a window (error %lu)\n",
                 GetLastError());
    std::exit(1);
  }
  full_screen_ = false;
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
}

void Win32Host::close_window() {
  picture_.forget();
  if (window_ == nullptr) return;
  const HWND window = window_;
  window_ = nullptr;
  DestroyWindow(window);
}

void Win32Host::show(const PresentedFrame& frame) {
  picture_.set_frame(frame);
  picture_.render(window_, false);
}

double Win32Host::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       start_)
      .count();
}

bool Win32Host::take_messages() {
  key_queued_ = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit_requested_ = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return key_queued_;
}

void Win32Host::wait(double deadline) {
  for (;;) {
    const bool queued = take_messages();
    check_quit();
    if (queued) return;
    const double left = deadline - now();
    if (left <= 0) return;
    DWORD ms = WAIT_LONGEST_MS;
    if (left < WAIT_LONGEST_MS / 1000.0)
      ms = static_cast<DWORD>(std::ceil(left * 1000));
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

void Win32Host::poll() {
  take_messages();
  check_quit();
}

std::vector<std::string> Win32Host::ui_languages() {
  // The user's display languages, best first, as "de-DE\0fr-FR\0\0".
  ULONG count = 0;
  ULONG size = 0;
  std::vector<std::string> names;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) ||
      size == 0)
    return names;
  std::wstring list(size, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(),
                                   &size))
    return names;
  std::string name;
  for (wchar_t c : list) {
    if (c == L'\0') {
      if (name.empty()) break;
      names.push_back(name);
      name.clear();
    } else if (c < 0x80) {
      name += static_cast<char>(c);
    }
  }
  return names;
}

uint32_t Win32Host::calendar_seconds() {
  return static_cast<uint32_t>(std::time(nullptr));
}

void Win32Host::check_quit() {
  if (!quit_requested_ && InterlockedCompareExchange(&console_quit, 0, 0) == 0)
    return;
  close_window();
  std::fflush(stdout);
  set_end_status(0);
  std::exit(0);
}

void Win32Host::toggle_full_screen() {
  if (window_ == nullptr) return;
  if (!full_screen_) {
    windowed_place_.length = sizeof windowed_place_;
    GetWindowPlacement(window_, &windowed_place_);
    windowed_style_ = GetWindowLongPtrW(window_, GWL_STYLE);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST),
                    &monitor);
    const RECT& r = monitor.rcMonitor;
    SetWindowLongPtrW(window_, GWL_STYLE,
                      windowed_style_ & ~WS_OVERLAPPEDWINDOW);
    SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left,
                 r.bottom - r.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    full_screen_ = true;
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, windowed_style_);
    SetWindowPlacement(window_, &windowed_place_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                     SWP_FRAMECHANGED);
    full_screen_ = false;
  }
  picture_.render(window_, true);
}

void Win32Host::on_key_down(WPARAM key, LPARAM l) {
  const bool repeat = (l & (1 << 30)) != 0;
  const Win32KeyResult r =
      map_virtual_key(static_cast<uint16_t>(key), modifiers_now());
  switch (r.action) {
    case Win32KeyAction::queue: {
      BiosKey queued = r.key;
      queued.repeat = repeat;
      bios_push_key(queued);  // auto-repeat gives more, as on the PC
      key_queued_ = true;
      break;
    }
    case Win32KeyAction::toggle_fullscreen:
      if (!repeat) toggle_full_screen();
      break;
    case Win32KeyAction::screenshot:
    case Win32KeyAction::ignore:
      break;
  }
}

bool Win32Host::key_down_counts(WPARAM key, LPARAM l) {
  const size_t code = key & 0xFF;
  // Bit 30: the key was down before this message.
  if ((l & (1 << 30)) == 0) {
    seen_down_.set(code);
  } else if (!seen_down_.test(code)) {
    dropping_characters_ = true;
    return false;
  }
  dropping_characters_ = false;
  return true;
}

LRESULT Win32Host::on_message(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CLOSE:
    case WM_ENDSESSION:
      quit_requested_ = true;
      return 0;
    case WM_PAINT:
      picture_.paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole window
    case WM_SIZE:
      if (window == window_) picture_.render(window, true);
      return 0;
    case WM_GETMINMAXINFO: {
      RECT frame{0, 0, WINDOW_MINIMUM_WIDTH, WINDOW_MINIMUM_HEIGHT};
      AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      info->ptMinTrackSize.x = frame.right - frame.left;
      info->ptMinTrackSize.y = frame.bottom - frame.top;
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window as the system's own key.
      if (message == WM_SYSKEYDOWN && w == VK_F4) break;
      if (key_down_counts(w, l)) on_key_down(w, l);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      seen_down_.reset(w & 0xFF);
      // Windows reports PrintScreen only as it comes up.
      if (w == VK_SNAPSHOT && picture_.frame().has_frame()) {
        save_screenshot(picture_.frame().frame_pixels(),
                        picture_.frame().frame_palette());
      }
      if (message == WM_SYSKEYUP) return 0;  // no menu for a lone Alt or F10
      break;
    case WM_CHAR: {
      // The characters of a key down that did not count (TranslateMessage
      // posts them before the next key message comes).
      if (dropping_characters_) return 0;
      std::string text;
      map_character(static_cast<uint16_t>(w), modifiers_now(), &high_surrogate_,
                    &text);
      if (!text.empty()) {
        std::vector<BiosKey> keys;
        map_text_input(text.c_str(), &keys);
        for (BiosKey key : keys) {
          key.repeat = (l & (1 << 30)) != 0;  // the key was down already
          bios_push_key(key);
        }
        if (!keys.empty()) key_queued_ = true;
      }
      return 0;
    }
    case WM_SYSCHAR:
      return 0;  // Alt+letter came as its own key; no beep
    case WM_LBUTTONDOWN:
      // A click, or a touch as Windows makes it a click. The window keeps
      // the mouse until the button is up, so a drag may leave it.
      SetCapture(window);
      if (pointer_press(picture_point_of(window, l))) key_queued_ = true;
      return 0;
    case WM_MOUSEMOVE:
      if ((w & MK_LBUTTON) != 0) pointer_move(picture_point_of(window, l));
      return 0;
    case WM_LBUTTONUP:
      // Released first: releasing the capture sends WM_CAPTURECHANGED.
      if (pointer_release(picture_point_of(window, l))) key_queued_ = true;
      ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the press ends without a tap.
      pointer_cancel();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace arkenta
