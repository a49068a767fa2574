/*
 * Runs the program's entry point under a scripted host whose keys can come from a test's
 * callbacks, with the base host's script as the fallback. wait and poll share waited_, by which
 * poll recognises a frame poll.
 */
#include "support/program_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "quiz/quiz_controller.h"
#include "shell/program_entry.h"

namespace arkenta {

int run_program_main(std::vector<std::string> args) {
  args.insert(args.begin(), "arkenta");
  // These pointers refer into args, which must stay unchanged during the call. One argument gives
  // argc 2 and three entries, the last null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return program_main(static_cast<int>(args.size()), argv.data());
}

int ProgramDriver::run(std::vector<std::string> args) {
  return run_program_main(std::move(args));
}

int ProgramDriver::run_capturing_output(std::vector<std::string> args) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = run_program_main(std::move(args));
  out = ::testing::internal::GetCapturedStdout();
  err = ::testing::internal::GetCapturedStderr();
  return status;
}

void ProgramDriver::wait(double deadline) {
  waited_ = true;
  if (record_screens_) screens.push_back(capture_screen());
  if (at_every_call) at_every_call();
  // An infinite deadline marks a key wait; timed waits go to the base host.
  if (std::isinf(deadline) && at_key_wait) {
    bios_push_key(at_key_wait());
    return;
  }
  ScriptedHost::wait(deadline);
}

void ProgramDriver::poll() {
  const bool frame_poll =
      waited_ && (quiz_phase == QUIZ_ASKING || quiz_phase == QUIZ_FOLDING ||
                  quiz_phase == QUIZ_EXPLAINING);
  // Cleared on every poll, so a second poll without a wait between is no frame poll.
  waited_ = false;
  if (at_every_call) at_every_call();
  if (frame_poll && at_frame_poll) {
    if (const std::optional<BiosKey> key = at_frame_poll()) {
      bios_push_key(*key);
    }
  }
  ScriptedHost::poll();
}

}  // namespace arkenta
