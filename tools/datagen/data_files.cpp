/*
 * Turns the solids' coordinates, the shapes and the banks into the bytes of their files and back.
 * Each writer has a reader that expects the same order of sections, so a change to one needs the
 * same change in the other. The mark sets are the one section whose length varies; the readers
 * walk it first and only then know what size the whole file must have. Readers report failure by
 * returning false with a text in *error, and may by then have changed their output.
 */
#include "data_files.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "files/file_writer.h"

namespace arkenta::datagen {

// The type must be a valid index into SOLID_RECORDS. A solid of 6 faces with 4 points each gets 6
// * 4 * 3 = 72 numbers per fold stage, all zero.
void ObjectData::reset(int object_type) {
  type = object_type;
  faces = SOLID_RECORDS[type].face_count;
  points = SOLID_RECORDS[type].points_per_face;
  coords.assign(static_cast<size_t>(FOLD_STAGE_COUNT) * faces * points * 3, 0);
}

namespace {

// The mark sets section, from bytes[*at] on; *at is left after it.
bool read_mark_sets(const std::string& path, const std::vector<uint8_t>& bytes,
                    size_t* at_io, MarkSets* sets, std::string* error) {
  // A reference, so the caller's position moves with every byte taken and stands at the next
  // section on success.
  size_t& at = *at_io;
  auto next = [&](uint8_t* value) {
    if (at >= bytes.size()) return false;
    *value = bytes[at++];
    return true;
  };
  for (int g = 0; g < MARK_SET_GROUPS; ++g) {
    (*sets)[g].clear();
    uint8_t count;
    if (!next(&count)) {
      *error = path + ": mark sets cut short";
      return false;
    }
    // The limit is tested before any set of the group is read.
    if (count > MARK_SETS_PER_GROUP) {
      *error = path + ": group " + std::to_string(g) + " describes " +
               std::to_string(count) + " mark sets, at most 64 allowed";
      return false;
    }
    for (int s = 0; s < count; ++s) {
      // A set is stored as a count and then that many bit numbers: the bytes 2, 0, 3 give the mask
      // 1 + 8 = 9. A bit named twice changes nothing, and a count of 0 gives an empty mask.
      uint8_t bits, mask = 0;
      if (!next(&bits)) {
        *error = path + ": mark sets cut short";
        return false;
      }
      for (int i = 0; i < bits; ++i) {
        uint8_t b;
        if (!next(&b)) {
          *error = path + ": mark sets cut short";
          return false;
        }
        // A mask has eight bits, so a higher number would be lost in the cast to a byte.
        if (b > 7) {
          *error = path + ": mark set " + std::to_string(s) + " of group " +
                   std::to_string(g) + " names bit " + std::to_string(b);
          return false;
        }
        mask |= static_cast<uint8_t>(1 << b);
      }
      (*sets)[g].push_back(mask);
    }
  }
  return true;
}

// The inverse of read_mark_sets: mask 9 becomes 2, 0, 3. Bits are written in ascending order,
// whatever order a file read earlier had. A group may hold at most MARK_SETS_PER_GROUP sets, or
// the reader refuses the file.
void add_mark_sets(const MarkSets& sets, std::vector<uint8_t>* bytes) {
  for (const auto& group : sets) {
    bytes->push_back(static_cast<uint8_t>(group.size()));
    for (uint8_t mask : group) {
      std::vector<uint8_t> bits;
      for (int b = 0; b < 8; ++b)
        if (mask & (1 << b)) bits.push_back(b);
      bytes->push_back(static_cast<uint8_t>(bits.size()));
      bytes->insert(bytes->end(), bits.begin(), bits.end());
    }
  }
}

}  // namespace

std::vector<uint8_t> object_file_bytes(const ObjectData& data) {
  std::vector<uint8_t> bytes;
  bytes.reserve(data.coords.size() * 4);
  for (int32_t v : data.coords) {
    // Each number goes out lowest byte first, whatever the machine's own order; as unsigned, -2
    // becomes FE FF FF FF.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back((u >> (8 * i)) & 0xFF);
  }
  return bytes;
}

std::vector<uint8_t> shapes_file_bytes(const ShapesData& data) {
  std::vector<uint8_t> bytes;
  add_mark_sets(data.sets, &bytes);
  // The tables are contiguous bytes, so a pointer to the first element and sizeof cover them
  // whole.
  const uint8_t* codes = &data.face_codes[0][0][0];
  bytes.insert(bytes.end(), codes, codes + sizeof data.face_codes);
  const uint8_t* q = &data.questions[0][0][0][0];
  bytes.insert(bytes.end(), q, q + sizeof data.questions);
  return bytes;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes,
                std::string* error) {
  SaveFailure failure;
  if (save_file(path,
                std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                 bytes.size()),
                &failure))
    return true;
  *error = "cannot write " + failure.message;
  return false;
}

bool read_file(const std::string& path, std::vector<uint8_t>* bytes,
               std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = "cannot open " + path;
    return false;
  }
  bytes->clear();
  uint8_t buffer[4096];
  size_t n;
  // fread gives 0 at the end of the file and on an error alike, so ferror has to tell them apart,
  // before fclose ends the stream.
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes->insert(bytes->end(), buffer, buffer + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) *error = "cannot read " + path;
  return ok;
}

bool read_object_file(const std::string& dir, int type, ObjectData* data,
                      std::string* error) {
  const std::string path = dir + "/" + SOLID_RECORDS[type].file_name;
  std::vector<uint8_t> bytes;
  if (!read_file(path, &bytes, error)) return false;
  // Sizes coords for this type, which supplies the expected length below; after a wrong length the
  // data stays all zero.
  data->reset(type);
  if (bytes.size() != data->coords.size() * 4) {
    *error = path + " holds " + std::to_string(bytes.size()) +
             " bytes, expected " + std::to_string(data->coords.size() * 4);
    return false;
  }
  for (size_t i = 0; i < data->coords.size(); ++i) {
    uint32_t u = 0;
    // Widened before the shift, since a byte of 128 or more moved up by 24 would not fit a signed
    // int.
    for (int b = 0; b < 4; ++b) u |= uint32_t{bytes[4 * i + b]} << (8 * b);
    data->coords[i] = static_cast<int32_t>(u);
  }
  return true;
}

bool read_shapes_file(const std::string& dir, ShapesData* data,
                      std::string* error) {
  const std::string path = dir + "/" + SHAPES_FILE_NAME;
  std::vector<uint8_t> bytes;
  if (!read_file(path, &bytes, error)) return false;
  size_t at = 0;
  if (!read_mark_sets(path, bytes, &at, &data->sets, error)) return false;
  // The position after the mark sets plus the two fixed tables; demanding exactly this size
  // refuses both a short file and one with bytes left over.
  const size_t expected = at + sizeof data->face_codes + sizeof data->questions;
  if (bytes.size() != expected) {
    *error = path + " holds " + std::to_string(bytes.size()) +
             " bytes, expected " + std::to_string(expected);
    return false;
  }
  std::copy(bytes.begin() + at, bytes.begin() + at + sizeof data->face_codes,
            &data->face_codes[0][0][0]);
  at += sizeof data->face_codes;
  std::copy(bytes.begin() + at, bytes.end(), &data->questions[0][0][0][0]);
  return true;
}

std::vector<uint8_t> bank_file_bytes(int type, const SolidBank& bank) {
  // The header is 4 magic bytes, the version, the face count and one corner count per face in
  // FACE_MAP order, so 12 bytes for 6 faces. It lets the reader recognise a bank made for another
  // solid.
  const SolidRecord& r = SOLID_RECORDS[type];
  std::vector<uint8_t> bytes(BANK_FILE_MAGIC, BANK_FILE_MAGIC + 4);
  bytes.push_back(BANK_FILE_VERSION);
  bytes.push_back(static_cast<uint8_t>(r.face_count));
  for (int n = 0; n < r.face_count; ++n)
    bytes.push_back(
        static_cast<uint8_t>(face_corners(type, FACE_MAP[type][n])));
  add_mark_sets(bank.sets, &bytes);
  // Only the first face_count codes of each colouring are stored, so rows are copied one by one
  // and not as a whole table.
  for (int c = 0; c < COLOURINGS_PER_TYPE; ++c)
    bytes.insert(bytes.end(), bank.face_codes[c],
                 bank.face_codes[c] + r.face_count);
  const uint8_t* q = &bank.questions[0][0][0];
  bytes.insert(bytes.end(), q, q + sizeof bank.questions);
  return bytes;
}

bool read_bank_file(const std::string& dir, int type, SolidBank* bank,
                    std::string* error) {
  const SolidRecord& r = SOLID_RECORDS[type];
  const std::string path = dir + "/" + bank_file_name(type);
  std::vector<uint8_t> bytes;
  if (!read_file(path, &bytes, error)) return false;
  const size_t head = 6 + static_cast<size_t>(r.face_count);
  // The length is tested first, because the comparison here and the header checks below index
  // bytes up to head - 1.
  if (bytes.size() < head ||
      !std::equal(BANK_FILE_MAGIC, BANK_FILE_MAGIC + 4, bytes.begin())) {
    *error = path + " is not a bank file";
    return false;
  }
  if (bytes[4] != BANK_FILE_VERSION) {
    *error = path + " is of format " + std::to_string(bytes[4]) +
             ", this program reads " + std::to_string(BANK_FILE_VERSION);
    return false;
  }
  // A different face count skips the loop, and the first differing corner count ends it.
  bool faces_match = bytes[5] == r.face_count;
  for (int n = 0; n < r.face_count && faces_match; ++n)
    faces_match = bytes[6 + n] == face_corners(type, FACE_MAP[type][n]);
  if (!faces_match) {
    *error =
        path + " is not the bank of a " + r.key + ": its faces' corners differ";
    return false;
  }
  size_t at = head;
  if (!read_mark_sets(path, bytes, &at, &bank->sets, error)) return false;
  // The colourings take face_count bytes each here, unlike the shapes file, whose table is stored
  // at its full size.
  const size_t expected =
      at + COLOURINGS_PER_TYPE * r.face_count + sizeof bank->questions;
  if (bytes.size() != expected) {
    *error = path + " holds " + std::to_string(bytes.size()) +
             " bytes, expected " + std::to_string(expected);
    return false;
  }
  *bank = SolidBank{bank->sets};
  // Codes past face_count keep what a fresh SolidBank holds, so nothing from the bank's earlier
  // contents survives there.
  for (int c = 0; c < COLOURINGS_PER_TYPE; ++c, at += r.face_count)
    std::copy(bytes.begin() + at, bytes.begin() + at + r.face_count,
              bank->face_codes[c]);
  std::copy(bytes.begin() + at, bytes.end(), &bank->questions[0][0][0]);
  return true;
}

}  // namespace arkenta::datagen
