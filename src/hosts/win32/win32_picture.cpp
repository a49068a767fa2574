/*
 * Draws the presenter's frame into a DIB section of the client area's size and copies parts of it
 * to the window. Both render and paint go through draw, which calls fit first, so a changed size
 * gets a new image. The presenter lists what it redrew in changed_, whose rectangles render
 * copies; paint copies the rectangle Windows reports.
 */
#include "hosts/win32/win32_picture.h"

#include "hosts/desktop/window_size.h"

namespace arkenta {

Win32Picture::~Win32Picture() { forget(); }

void Win32Picture::forget() {
  presenter_ = FramePresenter();
  if (image_dc_ != nullptr) {
    // A bitmap still selected into a device context cannot be deleted, so the earlier one goes
    // back before DeleteObject.
    SelectObject(image_dc_, old_bitmap_);
    DeleteDC(image_dc_);
  }
  if (image_ != nullptr) DeleteObject(image_);
  image_dc_ = nullptr;
  image_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
}

bool Win32Picture::fit(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0 || x_image_too_large(w, h)) return false;
  if (image_ != nullptr && w == width_ && h == height_) return true;
  // forget() resets the presenter too: this copy carries its frame over to the new image, which
  // starts with nothing drawn and so needs a whole redraw.
  const FramePresenter kept = presenter_;
  forget();
  presenter_ = kept;
  presenter_.invalidate();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  image_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (image_ == nullptr) return false;
  image_dc_ = CreateCompatibleDC(nullptr);
  old_bitmap_ = SelectObject(image_dc_, image_);
  pixels_ = static_cast<uint32_t*>(bits);
  width_ = w;
  height_ = h;
  return true;
}

bool Win32Picture::draw(HWND window) {
  if (!fit(window)) return false;
  PresentTarget target;
  target.pixels = pixels_;
  target.width = width_;
  target.height = height_;
  // In pixels, not bytes: 32-bit rows have no padding.
  target.pitch = width_;
  target.bar_colour = 0xFF000000u;
  changed_.clear();
  presenter_.draw(target, &changed_);
  GdiFlush();
  return true;
}

void Win32Picture::render(HWND window, bool whole) {
  if (window == nullptr || IsIconic(window) || !IsWindowVisible(window)) return;
  if (whole) presenter_.invalidate();
  if (!draw(window)) return;
  HDC dc = GetDC(window);
  for (const PixelRect& r : changed_) {
    BitBlt(dc, r.x, r.y, r.w, r.h, image_dc_, r.x, r.y, SRCCOPY);
  }
  ReleaseDC(window, dc);
}

void Win32Picture::paint(HWND window) {
  // BeginPaint and EndPaint run even when draw fails: without them the region stays invalid and
  // Windows keeps sending WM_PAINT.
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (draw(window)) {
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, image_dc_,
           r.left, r.top, SRCCOPY);
  }
  EndPaint(window, &paint);
}

}  // namespace arkenta
