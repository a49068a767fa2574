#include "quiz/practice_explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/screen_layout.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "quiz/quiz_setup.h"
#include "shapes/shape_storage.h"

namespace arkenta {
namespace {

using quiz_test::start_up_for_quiz;

void load_type(int16_t type) {
  const ObjectTypeInfo& info = object_types[type];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  load_object_file(type);
  current_object_type = type;
}

void release_type() {
  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
}

// The reason read back from the screen: where a face blinks (the pixels that
// change from one blink to the other), what it shows inside its outline.
struct SeenFace {
  std::set<uint8_t> colours;  // inside the blinking outline
  // The coloured pixels inside, from the region's top left.
  std::vector<std::pair<int, int>> pixels;
  int outline = 0;  // blinking pixels
};

SeenFace seen_face(const CapturedFrame& white, const CapturedFrame& dark,
                   const ScreenRect& r) {
  SeenFace seen;
  auto marked = [&](int x, int y) {
    return white.pixel(x, y) != dark.pixel(x, y);
  };
  long sx = 0, sy = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (marked(x, y)) {
        ++seen.outline;
        sx += x;
        sy += y;
      }
  if (seen.outline == 0) return seen;
  // The outline of a convex face encloses the mean of its pixels; the
  // inside is what a four-way fill from there reaches.
  std::vector<std::pair<int, int>> todo = {
      {static_cast<int>(sx / seen.outline),
       static_cast<int>(sy / seen.outline)}};
  std::set<std::pair<int, int>> done;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
    if (marked(x, y) || !done.insert({x, y}).second) continue;
    // Next to the outline a neighbouring face's edge may show.
    bool by_outline = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) by_outline |= marked(x + dx, y + dy);
    const uint8_t c = dark.pixel(x, y);
    if (!by_outline && c != 1) seen.colours.insert(c);
    if (!by_outline && c != 1 && c != 7)
      seen.pixels.push_back({x - r.left, y - r.top});
    todo.push_back({x + 1, y});
    todo.push_back({x - 1, y});
    todo.push_back({x, y + 1});
    todo.push_back({x, y - 1});
  }
  std::sort(seen.pixels.begin(), seen.pixels.end());
  return seen;
}

// The painted colours of the words' colour names.
uint8_t colour_named(const std::string& name) {
  if (name == "red") return 4;
  if (name == "green") return 2;
  if (name == "light blue") return 9;
  if (name == "yellow") return 14;
  return 255;
}

// The colours a face shows inside its outline when it is as the words say:
// "plain gray", "all red", "gray with a red patch".
std::set<uint8_t> colours_said(const std::string& phrase) {
  if (phrase == "plain gray") return {7};
  if (phrase.rfind("all ", 0) == 0) return {colour_named(phrase.substr(4))};
  const std::string with = "gray with a ", patch = " patch";
  if (phrase.rfind(with, 0) == 0 && phrase.size() > with.size() + patch.size())
    return {7, colour_named(phrase.substr(
                   with.size(), phrase.size() - with.size() - patch.size()))};
  return {};
}

std::string between(const std::string& line, const std::string& before,
                    const std::string& after) {
  if (line.rfind(before, 0) != 0 ||
      line.size() < before.size() + after.size() ||
      line.compare(line.size() - after.size(), after.size(), after) != 0)
    return "";
  return line.substr(before.size(), line.size() - before.size() - after.size());
}

// Every question of the bank, both wrong candidates: the reason on the
// screen, read from the frames' pixels. The face that blinks on the net and
// on the right solid shows what the words say of the net; the face that
// blinks on the chosen solid shows what they say of it; the third slot is
// empty; the box covers neither the marked net face nor the solids.
// Under the sanitizers (five times slower) every fifth question is taken,
// unless ARKENTA_WHOLE_BANK is set.
TEST(PracticeExplanation, TheWholeBanksReasonsAgreeWithTheirPictures) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr bool SANITIZED = true;
#else
  constexpr bool SANITIZED = false;
#endif
#else
  constexpr bool SANITIZED = false;
#endif
  // ARKENTA_WHOLE_BANK=1 takes every question under the sanitizers too.
  const bool whole = std::getenv("ARKENTA_WHOLE_BANK") != nullptr;
  const int STRIDE = SANITIZED && !whole ? 5 : 1;
  ScriptedHost host;
  start_up_for_quiz(1);
  int explained = 0;
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    load_type(type);
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; q += STRIDE)
        for (int16_t slot = 1; slot < 3; ++slot) {
          const uint8_t* colourings = questions[type][level][q];
          const std::string where = "type " + std::to_string(type) + " level " +
                                    std::to_string(level) + " question " +
                                    std::to_string(q + 1) + " candidate " +
                                    std::to_string(slot);
          // A key once the marks have blinked white and then dark: the net
          // and the solids take four frames, each blink state five.
          host.key_at_time(host.now() + 0.6, KEY_ENTER);
          std::vector<CapturedFrame> frames;
          host.on_present([&](const CapturedFrame& f) { frames.push_back(f); });
          WrongAnswerReason reason;
          ASSERT_TRUE(show_wrong_answer_reason(type, colourings[0], colourings,
                                               slot, &reason))
              << where;
          host.on_present(nullptr);
          ++explained;
          ASSERT_GE(frames.size(), 2u) << where;
          // The last two frames are the two blinks: every pixel that
          // differs is the mark's, black in one and white in the other.
          const CapturedFrame& dark = frames.back();
          const CapturedFrame* white = &frames[frames.size() - 2];
          int blinking = 0;
          for (int i = 0; i < SCREEN_PIXELS; ++i) {
            const uint8_t a = white->pixels[i], b = dark.pixels[i];
            if (a == b) continue;
            ++blinking;
            ASSERT_TRUE((a == 1 && b == 15) || (a == 15 && b == 1))
                << where << ": not a blink at " << i % SCREEN_WIDTH << ", "
                << i / SCREEN_WIDTH;
          }
          ASSERT_GT(blinking, 0) << where << ": nothing blinks";
          // The page as the reason leaves it: the net and its marks, the
          // box taken away.
          const uint8_t* left = page_pixels(draw_page);

          std::string said_net, said_chosen, last_line;
          for (int i = 0; i < reason.line_count; ++i) {
            const std::string line = reason.lines[i];
            EXPECT_LE(line.size(), 56u) << where << ": " << line;
            const std::string net =
                between(line, "On the net, this face is ", ";");
            const std::string chosen =
                between(line, "on the one you chose it is ", ".");
            const std::string patch =
                between(line, "On the net, this face has a ", " patch;");
            if (!net.empty()) said_net = net;
            if (!chosen.empty()) said_chosen = chosen;
            if (!patch.empty())
              said_net = said_chosen = "gray with a " + patch + " patch";
            last_line = line;
          }
          ASSERT_FALSE(said_net.empty()) << where << ": " << last_line;
          ASSERT_FALSE(said_chosen.empty()) << where << ": " << last_line;

          const int16_t empty_slot = static_cast<int16_t>(3 - slot);
          const SeenFace net = seen_face(*white, dark, NET_VIEW);
          const SeenFace right = seen_face(*white, dark, slot_view(0));
          const SeenFace chosen = seen_face(*white, dark, slot_view(slot));
          EXPECT_EQ(net.colours, colours_said(said_net)) << where << ": net";
          EXPECT_EQ(right.colours, colours_said(said_net))
              << where << ": right solid, " << said_net;
          EXPECT_EQ(chosen.colours, colours_said(said_chosen))
              << where << ": chosen solid, " << said_chosen;
          if (said_net == said_chosen) {
            // The same patch colour: the two faces, at the same turn, differ.
            std::vector<std::pair<int, int>> apart;
            std::set_symmetric_difference(
                right.pixels.begin(), right.pixels.end(), chosen.pixels.begin(),
                chosen.pixels.end(), std::back_inserter(apart));
            EXPECT_GE(apart.size(), 4u) << where << ": " << last_line;
          }
          // The third slot stays empty; the box stays over the net, clear of
          // every net face: what the reason adds in the net's area lies on
          // its background only.
          const ScreenRect e = slot_view(empty_slot);
          int not_panel = 0;
          for (int y = e.top; y <= e.bottom; ++y)
            for (int x = e.left; x <= e.right; ++x)
              not_panel += dark.pixel(x, y) != 8;
          EXPECT_EQ(not_panel, 0) << where << ": third slot";
          int box_pixels = 0;
          for (int y = NET_VIEW.top; y <= NET_VIEW.bottom; ++y)
            for (int x = NET_VIEW.left; x <= NET_VIEW.right; ++x) {
              const uint8_t under = left[y * SCREEN_WIDTH + x];
              if (dark.pixel(x, y) == under) continue;
              ++box_pixels;
              ASSERT_EQ(under, 0)
                  << where << ": the box covers the net at " << x << ", " << y;
            }
          EXPECT_GT(box_pixels, 0) << where << ": no box";
          // The labels under the chosen solid and the right one, white on
          // the panel, where the solids do not reach; none under the third.
          for (int16_t s = 0; s < 3; ++s) {
            int white_pixels = 0, other = 0;
            for (int y = slot_label_row(s);
                 y < slot_label_row(s) + TEXT_LINE_ROWS; ++y)
              for (int x = CANDIDATE_PANEL.left; x <= CANDIDATE_PANEL.right;
                   ++x) {
                white_pixels += dark.pixel(x, y) == 15;
                other += dark.pixel(x, y) != 15 && dark.pixel(x, y) != 8;
              }
            EXPECT_EQ(other, 0) << where << ": a solid by the label " << s;
            if (s == empty_slot) {
              EXPECT_EQ(white_pixels, 0) << where << ": a label " << s;
            } else {
              EXPECT_GT(white_pixels, 20) << where << ": no label " << s;
            }
          }
          reset_quiz_screen();
          select_pages(0, 0);
        }
    release_type();
  }
  EXPECT_EQ(explained, 2 * OBJECT_TYPE_COUNT * LEVEL_COUNT *
                           ((QUESTIONS_PER_LEVEL + STRIDE - 1) / STRIDE));
}

// Space holds the reason: the marks stay as in their first blink and
// "Paused" shows beside the net, clear of the box; a second Space lets it blink
// again, the picture as before. For each solid, whose reasons put the box in
// different places.
TEST(PracticeExplanation, SpaceHoldsTheReasonWithPausedShown) {
  ScriptedHost host;
  start_up_for_quiz(1);
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    load_type(type);
    const uint8_t* colourings = questions[type][0][0];
    const double t0 = host.now();
    host.key_at_time(t0 + 0.6, char_key(' '));
    host.key_at_time(t0 + 1.6, char_key(' '));
    host.key_at_time(t0 + 2.4, KEY_ENTER);
    std::vector<CapturedFrame> before, held, after;
    host.on_present([&](const CapturedFrame& f) {
      (f.time < t0 + 0.6   ? before
       : f.time < t0 + 1.6 ? held
                           : after)
          .push_back(f);
    });
    WrongAnswerReason reason;
    ASSERT_TRUE(
        show_wrong_answer_reason(type, colourings[0], colourings, 1, &reason));
    host.on_present(nullptr);
    const std::string where = "type " + std::to_string(type);
    // Only frames that change are presented: the last two before the hold
    // are the marks' two blinks, in some order; the hold keeps the first.
    ASSERT_GE(before.size(), 3u) << where;
    ASSERT_GE(held.size(), 1u) << where;
    const CapturedFrame* white = &before[before.size() - 2];
    const CapturedFrame* dark = &before.back();
    auto differing = [&](const CapturedFrame& f) {
      int n = 0;
      for (int i = 0; i < SCREEN_PIXELS; ++i)
        n += f.pixels[i] != held.back().pixels[i];
      return n;
    };
    if (differing(*white) > differing(*dark)) std::swap(white, dark);
    ASSERT_NE(white->pixels, dark->pixels) << where << ": nothing blinks";
    int paused_pixels = 0;
    const int box_bottom = reason_box.bottom;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const uint8_t c = held.back().pixel(x, y);
        if (c == white->pixel(x, y)) continue;
        ++paused_pixels;
        ASSERT_EQ(c, 15) << where << " at " << x << ", " << y;
        ASSERT_TRUE(x <= NET_VIEW.right && y >= NET_VIEW.top &&
                    y <= NET_VIEW.bottom)
            << where << ": Paused off the net's area at " << x << ", " << y;
        ASSERT_EQ(white->pixel(x, y), 0)
            << where << ": Paused on the net at " << x << ", " << y;
        ASSERT_FALSE(x >= 8 * message_box_left && x < 8 * message_box_right &&
                     y >= message_box_top && y <= box_bottom)
            << where << ": Paused under the box at " << x << ", " << y;
      }
    EXPECT_GT(paused_pixels, 40) << where << ": no Paused";
    for (const CapturedFrame& f : held)
      EXPECT_EQ(f.pixels, held.back().pixels) << where << ": held, yet blinks";
    bool white_again = false, dark_again = false;
    for (const CapturedFrame& f : after) {
      white_again |= f.pixels == white->pixels;
      dark_again |= f.pixels == dark->pixels;
    }
    EXPECT_TRUE(white_again && dark_again) << where << ": not as before";
    EXPECT_EQ(reason_closing_code, CHAR_ENTER) << where;
    reset_quiz_screen();
    select_pages(0, 0);
    release_type();
  }
}

}  // namespace
}  // namespace arkenta
