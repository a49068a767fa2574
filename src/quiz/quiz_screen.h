// The quiz's screen services: the message box, page flipping and pauses.
#pragma once

#include <cstdint>

namespace arkenta {

constexpr int16_t FLIP_NET_AREA = 0;
constexpr int16_t FLIP_SOLID_AREA = 1;
constexpr int16_t FLIP_SHOW_ONLY = 2;

struct FlipArea {
  uint8_t colour;
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

extern const FlipArea FLIP_AREAS[2];

extern int16_t quiz_draw_page;
extern int16_t message_box_left;
extern int16_t message_box_right;

extern int16_t message_box_top;

// A message box across the net area, or (empty text) what it covered put
// back. show_message_at puts the box's top on another row.
void show_message(const char* text);
void show_message_at(const char* text, int16_t top);
void flip_pages(int16_t mode);
void pause_seconds(float seconds);
// The quiz screen as the program starts: page 0 drawn on, no message box.
void reset_quiz_screen();

}  // namespace arkenta
