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

void show_message(const char* text);
void flip_pages(int16_t mode);
void pause_seconds(float seconds);
// The quiz screen as the program starts: page 0 drawn on, no message box.
void reset_quiz_screen();

}  // namespace arkenta
