// The window image on X: memory shared with the X server, drawn into here
// and handed to the window a rectangle at a time. Nothing goes through the
// connection but the requests, and nothing waits for the server: a present
// is sent and the program goes on.
//
// The server copies a rectangle when it comes to the request. Should it lag
// a frame behind, it copies pixels of a later frame there, which that
// frame's own request then copies again: the window always ends up showing
// the last frame drawn.
#pragma once

#include <cstdint>

#include "hosts/desktop/window_size.h"
#include "pc/pixel_rect.h"

struct _XDisplay;  // Xlib's Display
struct _XImage;    // Xlib's XImage

namespace arkenta {

class XShmImage {
 public:
  XShmImage() = default;
  XShmImage(const XShmImage&) = delete;
  XShmImage& operator=(const XShmImage&) = delete;
  ~XShmImage() { close(); }

  // Serves this window from now on. False, with nothing held, where the
  // display cannot take such an image: a server on another machine (or
  // reached through the network), no shared memory extension, or a pixel
  // layout other than 32-bit 0x00RRGGBB.
  bool open(_XDisplay* display, unsigned long window);
  // An image of width x height, made anew when the size changed (its pixels
  // are then undefined). False, with no image held, when it cannot be made
  // (x_image_too_large, or the system's limits).
  bool fit(int width, int height);
  void close();

  bool is_open() const { return display_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* pixels() const { return pixels_; }
  int pitch() const { return pitch_; }  // in pixels

  // Hands these rectangles of the image to the window, and sends them off.
  void put(const PixelRect* rects, int count);

 private:
  void release_image();

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  void* visual_ = nullptr;  // Xlib's Visual
  int depth_ = 0;
  int shm_opcode_ = 0;  // the extension's requests, to tell its errors apart
  void* gc_ = nullptr;  // Xlib's GC
  _XImage* image_ = nullptr;
  void* segment_ = nullptr;  // XShmSegmentInfo
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
};

}  // namespace arkenta
