// Drives the quiz on the program driver. Every wait of the quiz is told apart
// by the quiz's phase at that moment, so a test can press keys at named
// moments ("the third frame of the question", "the fifth tick of the
// message pause", "animation frame 10") and look at the page on view there.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "display/display_model.h"
#include "geometry/fixed_point.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/key_codes.h"
#include "quiz/quiz_controller.h"
#include "shapes/shape_storage.h"
#include "support/program_driver.h"
#include "support/quiz_answers.h"

namespace arkenta::quiz_test {

enum class WaitKind {
  NewQuestion,      // the three flips that put a new question's net up
  LoopFrame,        // the flip of one frame of the question loop
  Pause,            // a tick of a message's pause (the box is on view)
  StillCandidates,  // the two flips that put the candidates up, without bar
  Animation,        // the flip of one frame of the fold-up animation
  Explaining,       // a frame of practice's reason for a wrong answer
  FlatNet,          // the two flips that put the flat net back
  Outside,          // a wait outside the quiz (the menus)
};

// One wait as the quiz reached it.
struct Wait {
  WaitKind kind;
  int question;  // 0 for the first question asked since the script began
  int index;     // loop frame of the question, animation frame, pause tick,
                 // still flip
  int16_t type;  // current_type
};

// Keys pressed at the n-th wait of a kind, counting only waits at which no
// key is waiting any more (every key of the steps before has been read).
// The keys are computed when the step fires, so they can depend on the
// quiz's state then.
struct Step {
  WaitKind kind;
  int count;
  std::function<std::vector<BiosKey>()> keys;
};

inline Step press(WaitKind kind, int count, std::vector<BiosKey> keys) {
  return Step{kind, count, [keys] { return keys; }};
}

class QuizScript {
 public:
  // Observes every wait: what it is and the page on view (640 x 350 pixels).
  using Observer = std::function<void(const Wait&, const uint8_t* shown)>;

  explicit QuizScript(ProgramDriver& host, int max_waits = 20000)
      : host_(host), max_waits_(max_waits) {
    host.on_wait([this] { on_wait(); });
  }

  void add(Step step) { steps_.push_back(std::move(step)); }
  void observe(Observer observer) { observer_ = std::move(observer); }

  const std::vector<Wait>& log() const { return log_; }
  bool script_done() const { return next_step_ == steps_.size(); }

  int count(WaitKind kind, int question = -1) const {
    int n = 0;
    for (const Wait& w : log_) {
      if (w.kind == kind && (question < 0 || w.question == question)) ++n;
    }
    return n;
  }

 private:
  static WaitKind kind_of(QuizPhase phase) {
    switch (phase) {
      case QUIZ_SETTING_UP:
        return WaitKind::NewQuestion;
      case QUIZ_ASKING:
        return WaitKind::LoopFrame;
      case QUIZ_SHOWING_MESSAGE:
      case QUIZ_REVIEWING:
        return WaitKind::Pause;
      case QUIZ_STILL_CANDIDATES:
        return WaitKind::StillCandidates;
      case QUIZ_FOLDING:
        return WaitKind::Animation;
      case QUIZ_EXPLAINING:
        return WaitKind::Explaining;
      case QUIZ_RESTORING_NET:
        return WaitKind::FlatNet;
      case QUIZ_IDLE:
        break;
    }
    return WaitKind::Outside;
  }

  WaitKind classify() {
    const WaitKind kind = kind_of(quiz_phase);
    if (kind == previous_) return kind;
    // A phase begins: its waits are counted from 0.
    switch (kind) {
      case WaitKind::NewQuestion:
        ++question_;
        loop_frame_ = 0;
        break;
      case WaitKind::Pause:
        pause_tick_ = 0;
        break;
      case WaitKind::StillCandidates:
        still_flip_ = 0;
        break;
      case WaitKind::Animation:
        animation_frame_ = 0;
        break;
      default:
        break;
    }
    return kind;
  }

  void on_wait() {
    if (static_cast<int>(log_.size()) >= max_waits_) {
      throw std::runtime_error("quiz script: the quiz did not end");
    }
    const WaitKind kind = classify();
    int index = 0;
    switch (kind) {
      case WaitKind::LoopFrame:
        index = loop_frame_++;
        break;
      case WaitKind::Pause:
        index = pause_tick_++;
        break;
      case WaitKind::Animation:
        index = animation_frame_++;
        break;
      case WaitKind::StillCandidates:
        index = still_flip_++;
        break;
      default:
        break;
    }
    previous_ = kind;
    const Wait wait{kind, question_, index, current_type};
    log_.push_back(wait);
    if (observer_) {
      observer_(wait, adapter_page(adapter_shown_page()));
    }
    if (next_step_ < steps_.size() && steps_[next_step_].kind == kind &&
        !bios_key_waiting() && ++seen_ == steps_[next_step_].count) {
      const std::vector<BiosKey> keys = steps_[next_step_].keys();
      if (kind == WaitKind::Outside) {
        // The menus wait for a key with no deadline: the host hands the keys
        // over as this very wait's events.
        host_.keys_at_next_wait(keys);
      } else {
        // The quiz only polls; its waits are timed and go on as they are.
        for (BiosKey key : keys) bios_push_key(key);
      }
      ++next_step_;
      seen_ = 0;
    }
  }

  ProgramDriver& host_;
  int max_waits_;
  std::vector<Step> steps_;
  size_t next_step_ = 0;
  int seen_ = 0;
  Observer observer_;
  std::vector<Wait> log_;
  int question_ = -1;
  int loop_frame_ = 0;
  int pause_tick_ = 0;
  int still_flip_ = 0;
  int animation_frame_ = 0;
  WaitKind previous_ = WaitKind::Outside;
};

}  // namespace arkenta::quiz_test
