// The signals that end the program. SIGINT, SIGTERM, SIGHUP and SIGQUIT set a
// flag the host looks at and wake its waits; should the program not have
// ended QUIT_DEADLINE_MS after one (a display that does not answer), the
// process ends there with status 0. SIGPIPE, SIGUSR1, SIGUSR2 and SIGALRM
// are ignored.
#pragma once

namespace arkenta {

// How long after a quit request the process ends at the latest.
constexpr int QUIT_DEADLINE_MS = 240;

// Catches the signals from here on, and starts the thread that keeps the
// deadline. Calling it again starts nothing new.
void catch_quit_signals();
bool quit_signal_arrived();
// Readable once a quit signal arrived, for a wait on descriptors; -1 when
// there is none.
int quit_signal_fd();
// Whether SDL's events are there to read: a quit signal then also pushes a
// quit event, which wakes SDL's own wait for events.
void quit_signals_wake_sdl(bool sdl_events_ready);

}  // namespace arkenta
