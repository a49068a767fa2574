// Times keys to the screen, as a user sees them: presses a key in a window
// (through the XTEST extension, as a real keyboard would reach the server)
// and waits until the X server reports the window's pixels changed (DAMAGE
// extension). Prints one line per press: the time in microseconds.
//
//   key_to_screen WINDOW KEY_A KEY_B PRESSES
//
// WINDOW is a decimal X window id; KEY_A and KEY_B are key names (Down, Up)
// pressed in turn, so that every press changes the picture. The window gets
// the keyboard focus first (bare Xvfb runs no window manager). Status 2
// when the display lacks an extension or a press changes nothing within 2 s.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a DamageNotify of the window; false after timeout_ms.
bool wait_for_damage(Display* display, int damage_event, int timeout_ms) {
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event + XDamageNotify) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - Clock::now())
                          .count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

void drain(Display* display) {
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: key_to_screen WINDOW KEY_A KEY_B PRESSES\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 10);
  const int presses = std::atoi(argv[4]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "key_to_screen: cannot open the display\n");
    return 2;
  }
  int damage_event = 0, damage_error = 0, xtest = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error) ||
      !XTestQueryExtension(display, &xtest, &xtest, &major, &minor)) {
    std::fprintf(stderr, "key_to_screen: no DAMAGE or XTEST extension\n");
    return 2;
  }
  const KeyCode keys[2] = {XKeysymToKeycode(display, XStringToKeysym(argv[2])),
                           XKeysymToKeycode(display, XStringToKeysym(argv[3]))};
  if (keys[0] == 0 || keys[1] == 0) {
    std::fprintf(stderr, "key_to_screen: unknown key name\n");
    return 2;
  }
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  for (int i = 0; i < presses; ++i) {
    // Let the program settle and forget the last change.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    XDamageSubtract(display, damage, None, None);
    drain(display);
    const Clock::time_point start = Clock::now();
    XTestFakeKeyEvent(display, keys[i % 2], True, CurrentTime);
    XTestFakeKeyEvent(display, keys[i % 2], False, CurrentTime);
    XFlush(display);
    if (!wait_for_damage(display, damage_event, 2000)) {
      std::fprintf(stderr, "key_to_screen: press %d changed nothing\n", i + 1);
      return 2;
    }
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        Clock::now() - start)
                        .count();
    std::printf("%lld\n", static_cast<long long>(us));
    std::fflush(stdout);
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
