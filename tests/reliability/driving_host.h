// The scripted host with a driver attached: instead of a fixed script, the
// test decides each key at the moment the program asks for one, looking at
// the program's state as the user would look at the screen.
//
// Two moments are offered:
//   - a key wait: the program blocks until a key arrives (the menu, an
//     information screen). The driver must give a key.
//   - a frame poll: the quiz looks for a key once per frame, in its question
//     loop, in the fold-up animation or while practice explains a wrong
//     answer. The driver may give a key, which the program reads at once.
// A frame poll is the first poll after a wait while the quiz is asking,
// folding or explaining (its phase says so): those loops wait for each frame,
// then look for a key. The keyboard flush before a question's first frame comes
// while the quiz is still setting up and so is not one: a key given there would
// be thrown away.
#pragma once

#include <cmath>
#include <functional>
#include <optional>

#include "platform/bios.h"
#include "platform/scripted_host.h"
#include "quiz/quiz_controller.h"

namespace arkenta::reliability {

class DrivingHost : public ScriptedHost {
 public:
  std::function<BiosKey()> at_key_wait;
  std::function<std::optional<BiosKey>()> at_frame_poll;
  // Called at every wait and poll, before the driver.
  std::function<void()> at_every_call;

  void wait(double deadline) override {
    waited_ = true;
    if (at_every_call) at_every_call();
    if (std::isinf(deadline) && at_key_wait) {
      bios_push_key(at_key_wait());
      return;
    }
    ScriptedHost::wait(deadline);
  }

  void poll() override {
    const bool frame_poll =
        waited_ && (quiz_phase == QUIZ_ASKING || quiz_phase == QUIZ_FOLDING ||
                    quiz_phase == QUIZ_EXPLAINING);
    waited_ = false;
    if (at_every_call) at_every_call();
    if (frame_poll && at_frame_poll) {
      if (const std::optional<BiosKey> key = at_frame_poll()) {
        bios_push_key(*key);
      }
    }
    ScriptedHost::poll();
  }

 private:
  bool waited_ = false;  // a wait since the last poll
};

}  // namespace arkenta::reliability
