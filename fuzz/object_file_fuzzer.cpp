// The object-file reader on arbitrary bytes (the first input byte picks the
// type, the rest is the file), and then the net at every fold stage and the
// candidates drawn from what it read, as the quiz and its animation draw them.
//
// What is checked besides the sanitizers: a file is refused exactly when it
// is not 21 stage blocks long or holds a point no view can show (farther
// from the origin than the net window's corners with its height doubled, or
// at the last stage beyond the slot's half width), refusing means exit
// status 1, an accepted file's coordinates are its little-endian words, and
// the pages hold only colour indices afterwards.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "display/display_model.h"
#include "fuzz_support.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "shapes/object_types.h"

using namespace arkenta;

namespace {

int16_t type_to_load = 0;
void load() { load_object_file(type_to_load); }

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "object file: %s\n", what);
  std::abort();
}

// Face codes that go through every pattern and colour slot, and mark sets that
// go through every bit pattern, so that each face kind is drawn.
void fill_shapes_tables() {
  for (int g = 0; g < MARK_SET_GROUPS; ++g) {
    for (int s = 0; s < MARK_SETS_PER_GROUP; ++s) {
      mark_sets[g][s] = static_cast<uint8_t>(s * 37 + g * 11 + 1);
    }
  }
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    for (int c = 0; c < COLOURINGS_PER_TYPE; ++c) {
      for (int n = 0; n < FACE_SLOTS; ++n) {
        face_codes[t][c][n] = static_cast<uint8_t>(c + n * 13);
      }
    }
  }
}

uint32_t little_endian_word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
         uint32_t{p[3]} << 24;
}

// Whether a complete file holds a point no view can show, read plainly.
bool holds_unshowable_point(const ObjectTypeInfo& info, const uint8_t* file,
                            size_t words) {
  const double x = std::max(-info.net_x_min, info.net_x_max);
  const double y = 2 * std::max(-info.net_y_min, info.net_y_max);
  const double h = info.solid_half_width;
  const size_t last_stage = words / FOLD_STAGE_COUNT * (FOLD_STAGE_COUNT - 1);
  for (size_t i = 0; i < words; i += 3) {
    double r2 = 0;
    for (size_t c = 0; c < 3; ++c) {
      const double v =
          static_cast<int32_t>(little_endian_word(file + 4 * (i + c))) /
          65536.0;
      r2 += v * v;
    }
    if (r2 > x * x + y * y) return true;
    if (i >= last_stage && r2 > h * h) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_fuzz_process();
  create_matrix_stack();
  fill_shapes_tables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int16_t type = static_cast<int16_t>(data[0] % OBJECT_TYPE_COUNT);
  const ObjectTypeInfo& info = object_types[type];
  const uint8_t* file = data + 1;
  const size_t file_size = size - 1;
  fuzz::write_file(info.file_name, file, file_size);

  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  const size_t needed = size_t{FOLD_STAGE_COUNT} * info.face_count *
                        info.points_per_face * 3 * sizeof(Fixed);

  type_to_load = type;
  const bool unshowable =
      file_size == needed &&
      holds_unshowable_point(info, file, needed / sizeof(Fixed));
  if (fuzz::refuses(load)) {
    if (file_size == needed && !unshowable) {
      finding("refused a complete file every view can show");
    }
  } else {
    if (file_size != needed) finding("accepted a file not 21 stages long");
    if (unshowable) finding("accepted a point no view can show");
    const Fixed* block = fold_stages[0][0][0];
    for (size_t i = 0; i < needed / 4; ++i) {
      if (static_cast<uint32_t>(block[i]) != little_endian_word(file + 4 * i)) {
        finding("a coordinate differs from the file");
      }
    }

    set_graphics_mode(1);
    current_object_type = type;
    const int16_t colouring = static_cast<int16_t>(file_size % 200);
    for (int16_t stage = 0; stage < FOLD_STAGE_COUNT; ++stage) {
      // The net as the animation shows it: flat, then tilted and spun.
      set_view(NET_VIEW, VIEW_NET);
      load_identity();
      draw_net(type, colouring, stage);
      rotate_about_axis(-2.5, 1);
      rotate_about_axis(4.0 * stage, 2);
      draw_net(type, colouring, stage);
    }
    // The candidates after the start rotations and a few 4-degree steps.
    const uint8_t colourings[3] = {0, 1, 199};
    load_identity();
    rotate_about_axis(-10, 1);
    rotate_about_axis(10, 2);
    for (int frame = 0; frame < 4; ++frame) {
      draw_candidates(type, colourings);
      rotate_about_axis(4 + 41 * frame, 2);
    }
    fuzz::check_pages_hold_colour_indices();
  }

  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
  return 0;
}
