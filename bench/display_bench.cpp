// The driver's hot operations against memset / memcpy of the bytes they
// write.
#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "ratio.h"

namespace arkenta {
namespace {

constexpr int SAVE_AREA_BYTE = SAVE_AREA_START * 8;

// A filled 100 x 100 square: 10,000 pixels. Besides the bytes, a fill resets
// its row tables and records 200 edge rows, and the baseline memset of one
// contiguous block may use wider stores than the 16-byte runs of a portable
// build; hence a target above the cell operations'.
const ScreenPoint SQUARE[] = {{100, 100}, {199, 100}, {199, 199}, {100, 199}};
constexpr int SQUARE_BYTES = 100 * 100;

void fill_polygon_square(benchmark::State& state) {
  select_pages(0, 0);
  set_colour(4);
  for (auto _ : state) {
    fill_polygon(4, SQUARE);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * SQUARE_BYTES);
}

void fill_polygon_square_baseline(benchmark::State& state) {
  uint8_t* bytes = page_pixels(0) + 100 * SCREEN_WIDTH;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bytes);
    bench::baseline_memset(bytes, 4, SQUARE_BYTES);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * SQUARE_BYTES);
}

// A pull-down item bar: 19 cells by 15 rows of white text on dark grey,
// highlighted and unhighlighted in turn.
constexpr int BAR_LEFT = 2, BAR_RIGHT = 20, BAR_TOP = 40, BAR_BOTTOM = 54;
constexpr int BAR_BYTES = (BAR_RIGHT - BAR_LEFT + 1) * 8 * 15;

void draw_bar() {
  select_pages(0, 0);
  set_colour(8);
  fill_rectangle(BAR_LEFT * 8, BAR_TOP, BAR_RIGHT * 8 + 7, BAR_BOTTOM);
  draw_text("Instructions", BAR_LEFT + 1, BAR_TOP, 15);
}

void replace_colour_bar(benchmark::State& state) {
  draw_bar();
  bool highlighted = false;
  for (auto _ : state) {
    if (highlighted) {
      replace_colour(BAR_LEFT, BAR_RIGHT, BAR_TOP, BAR_BOTTOM, 7, 8);
    } else {
      replace_colour(BAR_LEFT, BAR_RIGHT, BAR_TOP, BAR_BOTTOM, 8, 7);
    }
    highlighted = !highlighted;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BAR_BYTES);
}

void replace_colour_bar_baseline(benchmark::State& state) {
  uint8_t* bytes = page_pixels(0) + BAR_TOP * SCREEN_WIDTH;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bytes);
    bench::baseline_memset(bytes, 7, BAR_BYTES);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BAR_BYTES);
}

// The largest rectangle the program saves: 40 cells by 118 rows, saved and
// restored.
constexpr int BOX_LEFT = 20, BOX_RIGHT = 59, BOX_TOP = 100, BOX_BOTTOM = 217;
constexpr int BOX_BYTES = 40 * 8 * 118;

void save_restore_box(benchmark::State& state) {
  select_pages(0, 0);
  for (auto _ : state) {
    save_rectangle(BOX_LEFT, BOX_RIGHT, BOX_TOP, BOX_BOTTOM);
    restore_rectangle(BOX_LEFT, BOX_RIGHT, BOX_TOP, BOX_BOTTOM);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * BOX_BYTES);
}

void save_restore_box_baseline(benchmark::State& state) {
  uint8_t* screen = page_pixels(0) + BOX_TOP * SCREEN_WIDTH;
  uint8_t* saved = page_pixels(0) + SAVE_AREA_BYTE;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen);
    benchmark::DoNotOptimize(saved);
    bench::baseline_memcpy(saved, screen, BOX_BYTES);
    bench::baseline_memcpy(screen, saved, BOX_BYTES);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * BOX_BYTES);
}

// Regression guards, not goals: the drawing is a small part of a frame's
// cost, which is presentation.
const bool registered =
    bench::register_guarded_pair("fill_polygon 100x100 square",
                                 fill_polygon_square,
                                 fill_polygon_square_baseline, 15.0) &&
    bench::register_guarded_pair("replace_colour pull-down bar 19x15",
                                 replace_colour_bar,
                                 replace_colour_bar_baseline, 8.0) &&
    bench::register_guarded_pair("save+restore 40x118", save_restore_box,
                                 save_restore_box_baseline, 5.0);

}  // namespace
}  // namespace arkenta
