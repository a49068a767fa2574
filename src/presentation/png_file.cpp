#include "presentation/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace arkenta {

namespace {

// The chunks of an indexed PNG as the common encoders lay them out: the
// header, the palette, the image data deflated at zlib's default level in
// chunks of IDAT_CHUNK_BYTES, the end. Nothing else (no time, no gamma), so
// the same picture always gives the same bytes, on every system.
constexpr size_t IDAT_CHUNK_BYTES = 8192;
constexpr int LARGEST_WINDOW_BITS = 15;

void put_u32(std::string* out, uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 8), static_cast<char>(v)};
  out->append(bytes, 4);
}

void put_chunk(std::string* out, const char type[4], const uint8_t* data,
               size_t size) {
  put_u32(out, static_cast<uint32_t>(size));
  const size_t type_at = out->size();
  out->append(type, 4);
  out->append(reinterpret_cast<const char*>(data), size);
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(out->data() + type_at),
            static_cast<uInt>(size + 4));
  put_u32(out, static_cast<uint32_t>(crc));
}

// The smallest window that still covers the whole image data (a small
// picture's stream says so in its header), as libpng chooses it.
int window_bits_for(size_t data_size) {
  int bits = LARGEST_WINDOW_BITS;
  if (data_size <= 16384) {
    size_t half_window = size_t{1} << (bits - 1);
    while (data_size + 262 <= half_window) {
      half_window >>= 1;
      --bits;
    }
  }
  return bits == 8 ? 9 : bits;
}

// The stream's header then names the smallest window the data fits in
// (zlib itself names no window under 512 bytes), again as libpng does.
void narrow_stream_window(size_t data_size, std::string* stream) {
  if (data_size > 16384 || stream->size() < 2) return;
  unsigned cmf = static_cast<uint8_t>((*stream)[0]);
  if ((cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70) return;
  unsigned cinfo = cmf >> 4;
  size_t half_window = size_t{1} << (cinfo + 7);
  if (data_size > half_window) return;
  do {
    half_window >>= 1;
    --cinfo;
  } while (cinfo > 0 && data_size <= half_window);
  cmf = (cmf & 0x0F) | (cinfo << 4);
  unsigned flags = static_cast<uint8_t>((*stream)[1]) & 0xE0;
  flags += 0x1F - ((cmf << 8) + flags) % 0x1F;  // the header's check bits
  (*stream)[0] = static_cast<char>(cmf);
  (*stream)[1] = static_cast<char>(flags);
}

// The rows, each after its filter byte (none), deflated into *out.
bool deflate_rows(const std::vector<uint8_t>& rows, std::string* out,
                  std::string* message) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                   window_bits_for(rows.size()), 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    *message = "out of memory";
    return false;
  }
  out->resize(deflateBound(&z, static_cast<uLong>(rows.size())));
  z.next_in = const_cast<Bytef*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = reinterpret_cast<Bytef*>(out->data());
  z.avail_out = static_cast<uInt>(out->size());
  const int status = deflate(&z, Z_FINISH);
  out->resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) {
    *message = "cannot compress the picture";
    return false;
  }
  narrow_stream_window(rows.size(), out);
  return true;
}

}  // namespace

bool encode_indexed_png(const uint8_t* pixels, int width, int height,
                        const uint8_t palette[16], std::string* png,
                        std::string* error) {
  png->clear();
  if (width <= 0 || height <= 0) {
    *error = "empty picture";
    return false;
  }
  const size_t row_bytes = static_cast<size_t>(width) + 1;
  std::vector<uint8_t> rows(row_bytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * width;
    uint8_t* row = rows.data() + static_cast<size_t>(y) * row_bytes;
    row[0] = 0;  // filter: none
    // Indices above 15 would point past the 16-entry palette.
    for (int x = 0; x < width; ++x) row[1 + x] = source[x] & 0x0F;
  }
  std::string deflated;
  if (!deflate_rows(rows, &deflated, error)) return false;

  png->assign("\x89PNG\r\n\x1a\n", 8);
  const uint8_t header[13] = {static_cast<uint8_t>(width >> 24),
                              static_cast<uint8_t>(width >> 16),
                              static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(width),
                              static_cast<uint8_t>(height >> 24),
                              static_cast<uint8_t>(height >> 16),
                              static_cast<uint8_t>(height >> 8),
                              static_cast<uint8_t>(height),
                              8,  // bits per index
                              3,  // colour type: indexed
                              0,
                              0,
                              0};
  put_chunk(png, "IHDR", header, sizeof header);
  uint8_t colours[16 * 3];
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = rgb_of_palette_value(palette[i]);
    colours[3 * i] = rgb.r;
    colours[3 * i + 1] = rgb.g;
    colours[3 * i + 2] = rgb.b;
  }
  put_chunk(png, "PLTE", colours, sizeof colours);
  const auto* data = reinterpret_cast<const uint8_t*>(deflated.data());
  for (size_t at = 0; at < deflated.size(); at += IDAT_CHUNK_BYTES) {
    const size_t size = std::min(IDAT_CHUNK_BYTES, deflated.size() - at);
    put_chunk(png, "IDAT", data + at, size);
  }
  put_chunk(png, "IEND", nullptr, 0);
  return true;
}

bool write_indexed_png(const std::string& path, const uint8_t* pixels,
                       int width, int height, const uint8_t palette[16],
                       std::string* error, SaveMode mode, int* failure_number) {
  std::string png, message;
  SaveFailure failure;
  if (!encode_indexed_png(pixels, width, height, palette, &png, &message)) {
    failure.message = path + ": " + message;
  } else if (save_file(path, png, &failure, mode)) {
    return true;
  }
  if (error != nullptr) *error = failure.message;
  if (failure_number != nullptr) *failure_number = failure.number;
  return false;
}

}  // namespace arkenta
