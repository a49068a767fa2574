// The shapes-file reader on arbitrary bytes, and then every colouring the file
// gives painted on a stand-in solid of each type: the net of every colouring
// and the three candidates of the question the program asks.
//
// What is checked besides the sanitizers: the tables equal those of a plain
// reading of the format (sets beyond 64 and bit numbers beyond 7 adding
// nothing), a file is refused exactly when it ends before its three
// sections do, or a question names a colouring of 200 or more, names one
// colouring twice, or names a colouring with a patch of a set the file does
// not describe or of a point its type does not store; refusing means exit
// status 1, and the pages hold only colour indices afterwards.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display_model.h"
#include "fuzz_support.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/quiz_controller.h"
#include "shapes/object_types.h"

using namespace arkenta;

namespace {

fuzz::SolidTables solids[OBJECT_TYPE_COUNT];

struct Expected {
  uint8_t mark_sets[MARK_SET_GROUPS][MARK_SETS_PER_GROUP] = {};
  uint8_t face_codes[SHAPES_FILE_CODE_BYTES] = {};
  uint8_t questions[SHAPES_FILE_QUESTION_BYTES] = {};
  int described[MARK_SET_GROUPS] = {};
  bool refused = false;
};

constexpr int RING_POSITIONS[3] = {6, 8, 6};

// Whether a face code can be drawn on a face of the type.
bool drawable(const Expected& e, int type, uint8_t code) {
  const int pattern = code & 0x3F;
  if (pattern < 2) return true;
  const ObjectTypeInfo& info = object_types[type];
  const int group = info.corners_per_face - 3;
  if (pattern - 2 >= e.described[group]) return false;
  for (int bit = 0; bit < 8; ++bit) {
    if (!(e.mark_sets[group][pattern - 2] & (1 << bit))) continue;
    if (bit >= RING_POSITIONS[group] ||
        RING_ORDER[group][bit] >= info.points_per_face) {
      return false;
    }
  }
  return true;
}

// The format read as plainly as it is described.
void read_plainly(const uint8_t* data, size_t size, Expected* e) {
  size_t at = 0;
  bool ended = false;
  const auto next = [&](int* byte) {
    if (at >= size) return false;
    *byte = data[at++];
    return true;
  };
  for (int g = 0; g < MARK_SET_GROUPS && !ended; ++g) {
    int count;
    if (!next(&count)) {
      ended = true;
      break;
    }
    e->described[g] = std::min(count, MARK_SETS_PER_GROUP);
    for (int s = 0; s < count && !ended; ++s) {
      int bits;
      if (!next(&bits)) {
        ended = true;
        break;
      }
      for (int k = 0; k < bits; ++k) {
        int bit;
        if (!next(&bit)) {
          ended = true;
          break;
        }
        if (s < MARK_SETS_PER_GROUP && bit < 8) {
          e->mark_sets[g][s] |= static_cast<uint8_t>(1 << bit);
        }
      }
    }
  }
  // A file that ends before its three sections do is refused.
  if (ended || size - at < sizeof e->face_codes + sizeof e->questions) {
    e->refused = true;
    return;
  }
  std::memcpy(e->face_codes, data + at, sizeof e->face_codes);
  at += sizeof e->face_codes;
  std::memcpy(e->questions, data + at, sizeof e->questions);
  for (size_t i = 0; i < sizeof e->questions; ++i) {
    if (e->questions[i] >= COLOURINGS_PER_TYPE) e->refused = true;
  }
  if (e->refused) return;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    for (int q = 0; q < LEVEL_COUNT * QUESTIONS_PER_LEVEL; ++q) {
      const uint8_t* c = e->questions + type * 450 + q * 3;
      if (c[0] == c[1] || c[0] == c[2] || c[1] == c[2]) e->refused = true;
      for (int k = 0; k < 3; ++k) {
        for (int slot = 0; slot < object_types[type].face_count; ++slot) {
          const uint8_t code = e->face_codes[type * 4000 + c[k] * 20 + slot];
          if (!drawable(*e, type, code)) e->refused = true;
        }
      }
    }
  }
}

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "shapes file: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_fuzz_process();
  create_matrix_stack();
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    solids[type] = fuzz::make_stand_in_solid(type);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_file(SHAPES_FILE_NAME, data, size);
  set_graphics_mode(1);

  static Expected expected;
  expected = Expected();
  read_plainly(data, size, &expected);

  if (fuzz::refuses(load_shapes_file)) {
    if (!expected.refused) finding("refused a file the format allows");
    return 0;
  }
  if (expected.refused) finding("accepted a question nobody can answer");
  if (std::memcmp(expected.mark_sets, mark_sets, sizeof mark_sets) != 0) {
    finding("mark sets differ from the file");
  }
  if (std::memcmp(expected.face_codes, face_codes, SHAPES_FILE_CODE_BYTES) !=
      0) {
    finding("face codes differ from the file");
  }
  if (std::memcmp(expected.questions, questions, SHAPES_FILE_QUESTION_BYTES) !=
      0) {
    finding("questions differ from the file");
  }

  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    fold_stages = solids[type].stages;
    view_points = solids[type].points;
    current_object_type = type;
    load_identity();
    set_view(NET_VIEW, VIEW_NET);
    for (int16_t colouring = 0; colouring < COLOURINGS_PER_TYPE; ++colouring) {
      draw_net(type, colouring, 0);
    }
    // Every question's colouring numbers were checked above; the candidates
    // are drawn for the question the program asks.
    draw_candidates(type, questions[type][DEMO_LEVEL][DEMO_QUESTION]);
  }
  fold_stages = nullptr;
  view_points = nullptr;
  fuzz::check_pages_hold_colour_indices();
  return 0;
}
