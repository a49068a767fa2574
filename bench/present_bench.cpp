// The window host's presentation on its own: a quiz frame that changed from
// the last one, found, converted, scaled and written into a window image,
// against memcpy of the bytes of window image it writes; and a whole-window
// draw against memcpy of the whole window image.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "geometry/fixed_point.h"
#include "pc/adapter.h"
#include "pc/frame_changes.h"
#include "presentation/frame_presenter.h"
#include "ratio.h"

namespace arkenta {
namespace {

// Two frames a quiz frame apart as far as the window is concerned: the
// candidate panel, where a solid turned, differs in a few boxes. Drawn with
// the rasteriser so that no data files are needed.
struct FramePair {
  std::vector<uint8_t> a, b;
};

void draw_turning_square(double angle) {
  for (int slot = 0; slot < 3; ++slot) {
    const int cx = 570, cy = 75 + 110 * slot;
    ScreenPoint corners[4];
    for (int i = 0; i < 4; ++i) {
      const double t = angle + i * 1.5707963;
      corners[i] = {static_cast<int16_t>(cx + 45 * std::cos(t)),
                    static_cast<int16_t>(cy + 45 * std::sin(t))};
    }
    set_colour(static_cast<int16_t>(4 + slot));
    fill_polygon(4, corners);
  }
}

const FramePair& frame_pair() {
  static FramePair pair;
  if (!pair.a.empty()) return pair;
  select_pages(0, 0);
  clear_draw_page();
  set_colour(8);
  fill_rectangle(500, 18, 639, 349);
  std::vector<uint8_t> panel(page_pixels(0),
                             page_pixels(0) + SCREEN_WIDTH * SCREEN_HEIGHT);
  draw_turning_square(0.0);
  pair.a.assign(page_pixels(0), page_pixels(0) + SCREEN_WIDTH * SCREEN_HEIGHT);
  std::memcpy(page_pixels(0), panel.data(), panel.size());
  draw_turning_square(0.07);  // 4 degrees
  pair.b.assign(page_pixels(0), page_pixels(0) + SCREEN_WIDTH * SCREEN_HEIGHT);
  return pair;
}

// Hands the presenter a frame as the adapter presents one: with what changed
// since the frame before (none: the first frame, all of it), found here.
void set_frame(FramePresenter* presenter, const std::vector<uint8_t>* before,
               const std::vector<uint8_t>& frame,
               std::vector<PixelRect>* changes) {
  if (before == nullptr) {
    changes->assign(1, WHOLE_PICTURE);
  } else {
    find_changed_rects(before->data(), frame.data(), changes);
  }
  presenter->set_frame({frame.data(), DEFAULT_PALETTE, *changes});
}

struct Image {
  int width, height;
  std::vector<uint32_t> pixels;
  PresentTarget target() {
    return {pixels.data(), width, height, width, 0xFF000000u};
  }
};

// Bytes of window image the alternating frames change, per draw.
size_t changed_bytes(int width, int height) {
  FramePresenter presenter;
  Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
  std::vector<PixelRect> changes, changed;
  set_frame(&presenter, nullptr, frame_pair().a, &changes);
  presenter.draw(image.target(), &changed);
  changed.clear();
  set_frame(&presenter, &frame_pair().a, frame_pair().b, &changes);
  presenter.draw(image.target(), &changed);
  size_t bytes = 0;
  for (const PixelRect& r : changed) bytes += size_t(r.w) * r.h * 4;
  return bytes;
}

template <int W, int H>
void changed_frame(benchmark::State& state) {
  FramePresenter presenter;
  Image image{W, H, std::vector<uint32_t>(size_t(W) * H)};
  std::vector<PixelRect> changes, changed;
  const FramePair& pair = frame_pair();
  set_frame(&presenter, nullptr, pair.a, &changes);
  presenter.draw(image.target(), &changed);
  bool second = true;
  for (auto _ : state) {
    set_frame(&presenter, second ? &pair.a : &pair.b, second ? pair.b : pair.a,
              &changes);
    changed.clear();
    presenter.draw(image.target(), &changed);
    second = !second;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * changed_bytes(W, H));
}

template <int W, int H>
void changed_frame_baseline(benchmark::State& state) {
  const size_t bytes = changed_bytes(W, H);
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    bench::baseline_memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

template <int W, int H>
void whole_window(benchmark::State& state) {
  FramePresenter presenter;
  Image image{W, H, std::vector<uint32_t>(size_t(W) * H)};
  std::vector<PixelRect> changes, changed;
  set_frame(&presenter, nullptr, frame_pair().a, &changes);
  for (auto _ : state) {
    presenter.invalidate();
    changed.clear();
    presenter.draw(image.target(), &changed);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(W) * H * 4);
}

template <int W, int H>
void whole_window_baseline(benchmark::State& state) {
  const size_t bytes = size_t(W) * H * 4;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    bench::baseline_memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// Guards: finding the change and the linear pass (the window's height is
// never a whole multiple at 4:3) cost a few memcpys of the bytes written.
const bool registered =
    bench::register_guarded_pair("present changed quiz frame 1280x960",
                                 changed_frame<1280, 960>,
                                 changed_frame_baseline<1280, 960>, 20.0) &&
    bench::register_guarded_pair("present changed quiz frame 3840x2160",
                                 changed_frame<3840, 2160>,
                                 changed_frame_baseline<3840, 2160>, 20.0) &&
    bench::register_guarded_pair("present whole window 1280x960",
                                 whole_window<1280, 960>,
                                 whole_window_baseline<1280, 960>, 6.0) &&
    bench::register_guarded_pair("present whole window 3840x2160",
                                 whole_window<3840, 2160>,
                                 whole_window_baseline<3840, 2160>, 6.0);

}  // namespace
}  // namespace arkenta
