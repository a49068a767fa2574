#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/screen_layout.h"
#include "pc/adapter.h"
#include "pc/host.h"
#include "shapes/object_types.h"
#include "support/temp_folder.h"

namespace arkenta::fuzz {

namespace {

// Drawing never waits and the readers never present; a mode change or a stray
// present costs nothing.
class NullHost : public Host {
 public:
  bool display_available() override { return true; }
  const char* display_unavailable_reason() override { return ""; }
  void set_mode(int) override {}
  void present(const PresentedFrame&) override {}
  double now() override { return time_; }
  void wait(double deadline) override { time_ = deadline; }
  void poll() override {}
  uint32_t calendar_seconds() override { return 0; }

 private:
  double time_ = 0;
};

NullHost null_host;

}  // namespace

void set_up_fuzz_process() {
  install_host(&null_host);
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  // Removed when the process ends normally; a crash leaves it for a look.
  static TempFolder folder("fuzz");
}

void write_file(const char* name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr ||
      (size > 0 && std::fwrite(data, 1, size, file) != size) ||
      std::fclose(file) != 0) {
    std::perror("arkenta fuzz: writing the input file");
    std::abort();
  }
}

bool refuses(void (*read)()) {
  try {
    read();
  } catch (const DataFileError&) {
    return true;
  }
  return false;
}

SolidTables make_stand_in_solid(int16_t type) {
  const ObjectTypeInfo& info = object_types[type];
  SolidTables t;
  t.stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  t.points = alloc_table3(info.face_count, info.points_per_face, 3);

  const int columns = static_cast<int>(
      std::ceil(std::sqrt(static_cast<double>(info.face_count))));
  const int rows = (info.face_count + columns - 1) / columns;
  // The net window shows x from net_x_min to net_x_max and y from
  // -net_y_max to -net_y_min.
  const double cell_w = (info.net_x_max - info.net_x_min) / columns;
  const double cell_h = (info.net_y_max - info.net_y_min) / rows;
  // Small faces (about 8 pixels across): every code path of a face is taken
  // at a fraction of the cost of full-size ones.
  const double net_radius = 4.0 * (info.net_x_max - info.net_x_min) /
                            (NET_VIEW.right - NET_VIEW.left);
  const double solid_radius = 4.0 * 2 * info.solid_half_width /
                              (CANDIDATE_PANEL.right - CANDIDATE_PANEL.left);
  const double pi = std::acos(-1.0);
  const int corners = info.corners_per_face;

  for (int stage = 0; stage < FOLD_STAGE_COUNT; ++stage) {
    for (int f = 0; f < info.face_count; ++f) {
      double cx = info.net_x_min + (f % columns + 0.5) * cell_w;
      double cy = -info.net_y_max + (f / columns + 0.5) * cell_h;
      double cz = 0;
      double radius = net_radius;
      if (stage == FOLD_STAGE_COUNT - 1) {
        cx = 0;
        cy = 0;
        cz = -1;  // the near side: every face is painted
        radius = solid_radius;
      }
      const double phase = f * 0.37 + stage * 0.05;
      double x[8];
      double y[8];
      for (int k = 0; k < corners; ++k) {
        const double a = phase + 2 * pi * k / corners;
        x[k] = cx + radius * std::cos(a);
        y[k] = cy + radius * std::sin(a);
      }
      // The extra points halve the edges from corner 0 on.
      for (int k = corners; k < info.points_per_face; ++k) {
        const int e = k - corners;
        x[k] = (x[e] + x[(e + 1) % corners]) / 2;
        y[k] = (y[e] + y[(e + 1) % corners]) / 2;
      }
      for (int k = 0; k < info.points_per_face; ++k) {
        t.stages[stage][f][k][0] = static_cast<Fixed>(x[k] * FIXED_ONE);
        t.stages[stage][f][k][1] = static_cast<Fixed>(y[k] * FIXED_ONE);
        t.stages[stage][f][k][2] = static_cast<Fixed>(cz * FIXED_ONE);
      }
    }
  }
  return t;
}

void check_pages_hold_colour_indices() {
  for (int page = 0; page < 2; ++page) {
    const uint8_t* bytes = adapter_page(page);
    // Eight bytes at a time: a colour index has no bit above bit 3.
    for (int i = 0; i < ADAPTER_PAGE_BYTES; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      if ((word & 0xF0F0F0F0F0F0F0F0u) == 0) continue;
      for (int k = i; k < i + 8; ++k) {
        if (bytes[k] > 15) {
          std::fprintf(stderr, "page %d byte %d holds %d, not a colour index\n",
                       page, k, bytes[k]);
          std::abort();
        }
      }
    }
  }
}

}  // namespace arkenta::fuzz
