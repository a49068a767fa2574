#include "hosts/window/x_shm_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

namespace arkenta {

namespace {

// While the server attaches a segment: its refusal is noted here, any other
// error goes on to the handler installed before.
int attaching_opcode = 0;
bool attach_refused = false;
XErrorHandler handler_before_attach = nullptr;

int on_error_while_attaching(Display* display, XErrorEvent* error) {
  if (error->request_code == attaching_opcode) {
    attach_refused = true;
    return 0;
  }
  return handler_before_attach != nullptr
             ? handler_before_attach(display, error)
             : 0;
}

// A segment is named by a number that means something on this machine only:
// the server must be on it, reached through a local socket.
bool connected_locally(Display* display) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return getsockname(ConnectionNumber(display),
                     reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
         address.ss_family == AF_UNIX;
}

constexpr int NATIVE_BYTE_ORDER =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;

}  // namespace

bool XShmImage::open(_XDisplay* display, unsigned long window) {
  close();
  int event_base, error_base;
  if (display == nullptr || !connected_locally(display) ||
      !XQueryExtension(display, "MIT-SHM", &shm_opcode_, &event_base,
                       &error_base) ||
      !XShmQueryExtension(display) ||
      ImageByteOrder(display) != NATIVE_BYTE_ORDER) {
    return false;
  }
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  const Visual* visual = attributes.visual;
  if ((attributes.depth != 24 && attributes.depth != 32) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF) {
    return false;
  }
  display_ = display;
  window_ = window;
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  gc_ = XCreateGC(display, window, 0, nullptr);
  return true;
}

bool XShmImage::fit(int width, int height) {
  if (display_ == nullptr || width <= 0 || height <= 0) return false;
  if (image_ != nullptr && width == width_ && height == height_) return true;
  release_image();
  if (x_image_too_large(width, height)) return false;
  auto* segment = new XShmSegmentInfo{};
  XImage* image = XShmCreateImage(
      display_, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_),
      ZPixmap, nullptr, segment, static_cast<unsigned>(width),
      static_cast<unsigned>(height));
  if (image == nullptr || image->bits_per_pixel != 32 ||
      image->bytes_per_line % 4 != 0) {
    if (image != nullptr) XDestroyImage(image);
    delete segment;
    return false;
  }
  // Only this user's processes, the server among them, may map it.
  segment->shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
             IPC_CREAT | 0600);
  void* memory =
      segment->shmid >= 0 ? shmat(segment->shmid, nullptr, 0) : nullptr;
  if (memory == reinterpret_cast<void*>(-1)) memory = nullptr;
  bool attached = false;
  if (memory != nullptr) {
    segment->shmaddr = image->data = static_cast<char*>(memory);
    segment->readOnly = True;
    // Errors of earlier requests first, so that only the attach's own are
    // taken for a refusal.
    XSync(display_, False);
    attaching_opcode = shm_opcode_;
    attach_refused = false;
    handler_before_attach = XSetErrorHandler(on_error_while_attaching);
    attached = XShmAttach(display_, segment) != 0;
    XSync(display_, False);
    XSetErrorHandler(handler_before_attach);
    attached = attached && !attach_refused;
  }
  // Marked for removal at once: it goes when the program and the server have
  // both let go of it, however the program ends.
  if (segment->shmid >= 0) shmctl(segment->shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (memory != nullptr) shmdt(memory);
    image->data = nullptr;
    XDestroyImage(image);
    delete segment;
    return false;
  }
  image_ = image;
  segment_ = segment;
  pixels_ = static_cast<uint32_t*>(memory);
  width_ = width;
  height_ = height;
  pitch_ = image->bytes_per_line / 4;
  return true;
}

void XShmImage::release_image() {
  if (image_ == nullptr) return;
  auto* segment = static_cast<XShmSegmentInfo*>(segment_);
  // The server detaches after the requests sent before, which may still
  // read it; the memory stays until then.
  XShmDetach(display_, segment);
  XFlush(display_);
  shmdt(segment->shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
  delete segment;
  image_ = nullptr;
  segment_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = pitch_ = 0;
}

void XShmImage::close() {
  if (display_ == nullptr) return;
  release_image();
  XFreeGC(display_, static_cast<GC>(gc_));
  XFlush(display_);
  gc_ = nullptr;
  display_ = nullptr;
  window_ = 0;
}

void XShmImage::put(const PixelRect* rects, int count) {
  if (image_ == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const PixelRect& r = rects[i];
    XShmPutImage(display_, window_, static_cast<GC>(gc_), image_, r.x, r.y, r.x,
                 r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                 False);
  }
  XFlush(display_);
}

}  // namespace arkenta
