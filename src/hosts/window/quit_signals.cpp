#include "hosts/window/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "files/file_writer.h"

namespace arkenta {

namespace {

// Set by the signals that end the program; read at every wait and present.
volatile std::sig_atomic_t signal_arrived = 0;
// The signal handler writes a byte here, and the watcher thread wakes: it
// wakes the event wait through SDL and ends the process should the main
// thread not manage to within QUIT_DEADLINE_MS.
int wake_pipe[2] = {-1, -1};
// And here, for the main thread's own wait on the X connection.
int main_wake_pipe[2] = {-1, -1};
std::atomic<bool> events_ready{false};

constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals that mean nothing to the program: a stray one must not end it.
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

void on_signal(int) {
  signal_arrived = 1;
  const int saved_errno = errno;
  const char byte = 1;
  if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
  if (main_wake_pipe[1] >= 0) (void)!write(main_wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// The quit signals are blocked here, so they interrupt the main thread.
void watch_for_quit() {
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  for (int sig : QUIT_SIGNALS) sigaddset(&quit_signals, sig);
  pthread_sigmask(SIG_BLOCK, &quit_signals, nullptr);
  char byte;
  while (read(wake_pipe[0], &byte, 1) != 1) {
  }
  if (events_ready) {
    // From its own thread: with the display not answering, SDL's wake-up
    // would block this one, which keeps the deadline.
    std::thread([] {
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    }).detach();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(QUIT_DEADLINE_MS));
  // The main thread is stuck, most likely in a call to a display that does
  // not answer: end here, as the quit request asked, leaving no half-saved
  // file behind (the saved file itself is the old one or the new one).
  remove_unfinished_save();
  _exit(0);
}

}  // namespace

void catch_quit_signals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns early
  for (int sig : QUIT_SIGNALS) sigaction(sig, &action, nullptr);
  action.sa_handler = SIG_IGN;
  for (int sig : IGNORED_SIGNALS) sigaction(sig, &action, nullptr);
  if (main_wake_pipe[0] < 0) {
    if (pipe2(main_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      main_wake_pipe[0] = main_wake_pipe[1] = -1;
    }
  }
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC) == 0) {
    std::thread(watch_for_quit).detach();
  }
}

bool quit_signal_arrived() { return signal_arrived != 0; }

int quit_signal_fd() { return main_wake_pipe[0]; }

void quit_signals_wake_sdl(bool sdl_events_ready) {
  events_ready = sdl_events_ready;
}

}  // namespace arkenta
