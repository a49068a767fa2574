// The quiz's frames on the generated data files, against memset of the bytes
// they write, and the window host's palette conversion against memcpy.
//
// The data files are read from the run folder next to the benchmark binary
// (<build>/run), or from $ARKENTA_DATA_DIR. The frames are measured without
// presenting: a present is the host's work (on the scripted host a copy, in
// the window a conversion and an upload, measured on its own below), so the
// adapter is put in text mode, which presents nothing, while they run.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "pc/adapter.h"
#include "presentation/palette_rgba.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "ratio.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "shell/program_entry.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

constexpr const char* TYPE_NAMES[OBJECT_TYPE_COUNT] = {
    "tetrahedron", "hexahedron", "octahedron", "dodecahedron", "icosahedron"};

fs::path data_dir() {
  if (const char* dir = std::getenv("ARKENTA_DATA_DIR")) return dir;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "run";
}

struct TypeTables {
  Table4 stages = nullptr;
  Table3 points = nullptr;
};
TypeTables tables[OBJECT_TYPE_COUNT];

// Reads the six files once; false if they are not there.
bool load_data() {
  static int loaded = -1;
  if (loaded >= 0) return loaded == 1;
  loaded = 0;
  const fs::path dir = data_dir();
  for (const char* name : {"akshapes.dat", "akobj04.dat", "akobj06.dat",
                           "akobj08.dat", "akobj12.dat", "akobj20.dat"}) {
    if (!fs::exists(dir / name)) return false;
  }
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  try {
    // The program's own start-up (on the benchmarks' scripted host).
    if (start_up(StartUpOptions{})) return false;
    for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
      const ObjectTypeInfo& info = object_types[type];
      fold_stages = alloc_table4(FOLD_STAGE_COUNT, info.face_count,
                                 info.points_per_face, 3);
      view_points = alloc_table3(info.face_count, info.points_per_face, 3);
      load_object_file(type);
      tables[type] = {fold_stages, view_points};
    }
  } catch (const DataFileError&) {
    fs::current_path(old);
    return false;
  }
  fs::current_path(old);
  loaded = 1;
  return true;
}

// The type's tables current, drawing on page 0 in graphics mode's palette,
// and the adapter in text mode so that nothing is presented.
void use_type(int16_t type) {
  fold_stages = tables[type].stages;
  view_points = tables[type].points;
  current_object_type = type;
  current_type = type;
  adapter_set_mode(ADAPTER_MODE_TEXT);
  quiz_draw_page = 0;
  select_pages(0, 0);
}

const uint8_t* demo_question(int16_t type) {
  return questions[type][DEMO_LEVEL][DEMO_QUESTION];
}

// One frame of the question loop, as the quiz runs it: the bar, the three
// candidates, the flip that shows them and clears the other page's candidate
// area, and the turn.
void quiz_frame(int16_t type) {
  draw_highlight_bar(1);
  draw_candidates(type, demo_question(type));
  flip_pages(FLIP_SOLID_AREA);
  frame_turn(rotate_about_axis);
}

// The bytes a quiz frame writes: the cleared candidate area, and the pixels
// the bar and the candidates paint over it (each counted once).
int quiz_frame_bytes(int16_t type) {
  use_type(type);
  uint8_t* page = page_pixels(0);
  const int left = CANDIDATE_PANEL.left;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = left; x < SCREEN_WIDTH; ++x) page[y * SCREEN_WIDTH + x] = 0xFF;
  }
  draw_highlight_bar(1);
  draw_candidates(type, demo_question(type));
  int painted = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = left; x < SCREEN_WIDTH; ++x) {
      painted += page[y * SCREEN_WIDTH + x] != 0xFF;
    }
  }
  const FlipArea& a = FLIP_AREAS[FLIP_SOLID_AREA];
  return painted + (a.right - a.left + 1) * (a.bottom - a.top + 1);
}

void start_rotations() {
  load_identity();
  start_turns(rotate_about_axis);
}

template <int16_t TYPE>
void quiz_frame_bench(benchmark::State& state) {
  if (!load_data()) return state.SkipWithError("no generated data files");
  const int bytes = quiz_frame_bytes(TYPE);
  use_type(TYPE);
  start_rotations();
  for (auto _ : state) {
    quiz_frame(TYPE);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

template <int16_t TYPE>
void quiz_frame_baseline(benchmark::State& state) {
  if (!load_data()) return state.SkipWithError("no generated data files");
  const int bytes = quiz_frame_bytes(TYPE);
  uint8_t* target = page_pixels(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    bench::baseline_memset(target, 8, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// The matrix of the fold-up animation when it draws frame `frame` (frames 0
// to 20 draw stages 0 to 20).
void animation_matrix(int frame) {
  load_identity();
  for (int i = 0; i < frame; ++i) animation_turns(i, rotate_about_axis);
}

int net_area_bytes() {
  const FlipArea& a = FLIP_AREAS[FLIP_NET_AREA];
  return (a.right - a.left + 1) * (a.bottom - a.top + 1);
}

// One frame of the fold-up animation: the flip that shows the last frame and
// clears the other page's net area, and the net at the stage.
template <int16_t TYPE, int16_t STAGE>
void fold_frame_bench(benchmark::State& state) {
  if (!load_data()) return state.SkipWithError("no generated data files");
  use_type(TYPE);
  set_view(NET_VIEW, VIEW_NET);
  animation_matrix(STAGE);
  const int16_t colouring = demo_question(TYPE)[0];
  for (auto _ : state) {
    flip_pages(FLIP_NET_AREA);
    draw_net(TYPE, colouring, STAGE);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * net_area_bytes());
}

void fold_frame_baseline(benchmark::State& state) {
  uint8_t* target = page_pixels(1) + NET_VIEW.top * SCREEN_WIDTH;
  const int bytes = net_area_bytes();
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    bench::baseline_memset(target, 0, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// A page through the palette into 32-bit colours, as the window host does
// it at every present.
uint32_t rgba[SCREEN_PIXELS];
uint32_t rgba_source[SCREEN_PIXELS];

void palette_to_rgba_bench(benchmark::State& state) {
  uint8_t* pixels = page_pixels(0);
  for (int i = 0; i < SCREEN_PIXELS; ++i) {
    pixels[i] = static_cast<uint8_t>((i * 7 + i / SCREEN_WIDTH) & 15);
  }
  for (auto _ : state) {
    palette_to_rgba(pixels, DEFAULT_PALETTE, rgba);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * sizeof rgba);
}

void palette_to_rgba_baseline(benchmark::State& state) {
  for (auto _ : state) {
    bench::baseline_memcpy(rgba, rgba_source, sizeof rgba);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * sizeof rgba);
}

template <int16_t TYPE>
bool register_type() {
  const std::string name = TYPE_NAMES[TYPE];
  // Drawing a frame costs well under 0.1 % of a core at 20 frames a second:
  // these ratios only guard against regressions.
  return bench::register_guarded_pair("quiz frame " + name,
                                      quiz_frame_bench<TYPE>,
                                      quiz_frame_baseline<TYPE>, 60.0) &&
         bench::register_guarded_pair("fold frame " + name + " stage 0",
                                      fold_frame_bench<TYPE, 0>,
                                      fold_frame_baseline, 30.0) &&
         bench::register_guarded_pair("fold frame " + name + " stage 10",
                                      fold_frame_bench<TYPE, 10>,
                                      fold_frame_baseline, 30.0) &&
         bench::register_guarded_pair("fold frame " + name + " stage 20",
                                      fold_frame_bench<TYPE, 20>,
                                      fold_frame_baseline, 30.0);
}

const bool registered =
    register_type<0>() && register_type<1>() && register_type<2>() &&
    register_type<3>() && register_type<4>() &&
    bench::register_pair("palette to RGBA, one page", palette_to_rgba_bench,
                         palette_to_rgba_baseline, 2.0);

}  // namespace
}  // namespace arkenta
