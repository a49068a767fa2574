#include "face_looks.h"

#include <algorithm>

#include "geometry/renderer.h"
#include "shapes/object_types.h"
#include "solids/face_rings.h"
#include "solids/vec3.h"

namespace arkenta::datagen {

namespace {

// Ring positions (a list) as a mask.
uint8_t mask_of(std::initializer_list<int> ring) {
  uint8_t m = 0;
  for (int i : ring) m |= static_cast<uint8_t>(1 << i);
  return m;
}

uint8_t map_mask(uint8_t mask, int ring, const std::vector<int>& image) {
  uint8_t m = 0;
  for (int i = 0; i < ring; ++i)
    if (mask & (1 << i)) m |= static_cast<uint8_t>(1 << image[i]);
  return m;
}

// The turns and mirror images of a face as maps of ring positions. On the
// pentagon only the one mirror keeps the single midpoint in place, so shapes
// that use it do not turn.
std::vector<std::vector<int>> ring_symmetries(int group, bool uses_midpoint) {
  const int ring = RING_LENGTH[group];
  std::vector<std::vector<int>> maps;
  if (group < 2) {
    for (int mirror = 0; mirror < 2; ++mirror)
      for (int r = 0; r < ring; r += 2) {
        std::vector<int> m(ring);
        for (int i = 0; i < ring; ++i)
          m[i] = ((mirror ? ring - i : i) + r) % ring;
        maps.push_back(m);
      }
    return maps;
  }
  for (int mirror = 0; mirror < 2; ++mirror)
    for (int r = 0; r < (uses_midpoint ? 1 : 5); ++r) {
      std::vector<int> m(ring);
      for (int i = 0; i < 5; ++i) m[i] = ((mirror ? 9 - i : i) + r) % 5;
      m[5] = 5;
      maps.push_back(m);
    }
  return maps;
}

std::vector<MarkSetEntry> build_catalogue(int group) {
  // Base shapes, as ring positions (see RING_ORDER for the points).
  std::vector<uint8_t> shapes;
  if (group == 0)  // ring: c1 m12 c2 m20 c0 m01
    shapes = {mask_of({5, 0, 1}), mask_of({0, 1, 4}), mask_of({0, 1, 2, 3, 5}),
              mask_of({0, 1, 3, 5})};
  else if (group == 1)  // ring: c0 m01 c1 m12 c2 m23 c3 m30
    shapes = {mask_of({7, 0, 1}), mask_of({7, 0, 1, 2, 3}), mask_of({0, 2, 4}),
              mask_of({0, 2, 5}), mask_of({0, 2, 3})};
  else  // ring: c2 c3 c4 c0 c1 m12
    shapes = {mask_of({0, 1, 2}), mask_of({3, 0, 1}), mask_of({2, 3, 4, 5})};
  std::vector<MarkSetEntry> entries;
  for (size_t s = 0; s < shapes.size(); ++s) {
    const bool midpoint = group == 2 && (shapes[s] & 0x20);
    const auto maps = ring_symmetries(group, midpoint);
    const size_t first = entries.size();
    for (const auto& map : maps) {
      const uint8_t m = map_mask(shapes[s], RING_LENGTH[group], map);
      if (std::none_of(entries.begin(), entries.end(),
                       [&](const MarkSetEntry& e) { return e.mask == m; }))
        entries.push_back({m, static_cast<int>(s), false});
    }
    // The first half of the maps are the turns: no more sets than turns
    // means the mirror images are among them.
    for (size_t e = first; e < entries.size(); ++e)
      entries[e].symmetric = entries.size() - first <= maps.size() / 2;
  }
  return entries;
}

}  // namespace

const std::vector<MarkSetEntry>& mark_set_catalogue(int group) {
  static const std::vector<MarkSetEntry> catalogues[3] = {
      build_catalogue(0), build_catalogue(1), build_catalogue(2)};
  return catalogues[group];
}

bool mark_set_points(int type, int f, uint8_t mask, std::vector<int>* points) {
  const int corners = face_corners(type, f);
  const int stored = SOLID_RECORDS[type].points_per_face;
  points->clear();
  for (int i = 0; i < stored && i < RING_LENGTH[corners - 3]; ++i)
    if (mask & (1 << i)) {
      const int p = RING_ORDER[corners - 3][i];
      if (p >= stored) return false;
      points->push_back(p);
    }
  return true;
}

double patch_area(int type, const std::vector<Vec3>& face_points,
                  const std::vector<int>& points) {
  (void)type;
  std::vector<Vec3> polygon;
  for (int p : points) polygon.push_back(face_points[p]);
  return spatial_polygon_area(polygon.data(), static_cast<int>(polygon.size()));
}

bool look_of_code(int type, int f, uint8_t code, const MarkSets& all_sets,
                  const std::vector<Vec3>& face_points, Look* look,
                  const char** why) {
  const int corners = face_corners(type, f);
  const std::vector<uint8_t>& sets = all_sets[corners - 3];
  const int pattern = face_pattern(code);
  *look = Look{};
  std::vector<int> points;
  if (pattern == 0) return true;
  if (pattern == 1) {
    for (int k = 0; k < corners; ++k) points.push_back(k);
  } else {
    const size_t set = pattern - 2;
    if (set >= sets.size()) {
      *why = "names a mark set the file does not describe";
      return false;
    }
    if (!mark_set_points(type, f, sets[set], &points)) {
      *why = "names a mark set using a point the type does not store";
      return false;
    }
  }
  const double face_area = patch_area(type, face_points, [&] {
    std::vector<int> c;
    for (int k = 0; k < corners; ++k) c.push_back(k);
    return c;
  }());
  if (points.size() < 3 ||
      patch_area(type, face_points, points) < 1e-3 * face_area)
    return true;  // nothing coloured: looks plain
  uint8_t mask = 0;
  for (int p : points) mask |= static_cast<uint8_t>(1 << p);
  // A midpoint between two chosen corners lies on the polygon's edge.
  for (int p : points)
    if (p >= corners) {
      int a, b;
      midpoint_edge(corners, p, &a, &b);
      if ((mask & (1 << a)) && (mask & (1 << b)))
        mask &= static_cast<uint8_t>(~(1 << p));
    }
  look->points = mask;
  look->colour = face_colour_slot(code);
  return true;
}

Look mapped_look(const FaceSymmetry& g, int face, const Look& look) {
  Look out;
  out.colour = look.colour;
  for (int k = 0; k < MAX_FACE_POINTS; ++k)
    if (look.points & (1 << k)) {
      const int image = g.point_image[face][k];
      if (image < 0) return Look{-2, 0xFF};
      out.points |= static_cast<uint8_t>(1 << image);
    }
  return out;
}

}  // namespace arkenta::datagen
