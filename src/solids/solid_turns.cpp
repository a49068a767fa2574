// The symmetries of a closed solid: every map of face 0's frame onto a
// face's frame that is orthogonal and takes every stored point onto one.
#include "solids/solid_turns.h"

#include <algorithm>

namespace arkenta {

std::vector<FaceSymmetry> face_symmetries(
    const std::vector<std::vector<Vec3>>& points, int corners,
    bool include_reflections) {
  return face_symmetries(points, std::vector<int>(points.size(), corners),
                         include_reflections);
}

std::vector<FaceSymmetry> face_symmetries(
    const std::vector<std::vector<Vec3>>& points,
    const std::vector<int>& corners, bool include_reflections) {
  const int faces = static_cast<int>(points.size());
  // A solid beyond the records' room has no symmetries to report.
  if (faces == 0 || faces > MAX_FACES || corners.size() != points.size())
    return {};
  for (int f = 0; f < faces; ++f)
    if (points[f].size() > MAX_FACE_POINTS || corners[f] < 3 ||
        static_cast<int>(points[f].size()) < corners[f])
      return {};
  double size = 0;
  for (const auto& f : points)
    for (Vec3 p : f) size = std::max(size, norm(p));
  const double tolerance = 1e-3 * size;
  auto centroid = [&](int f) {
    Vec3 c{};
    for (int k = 0; k < corners[f]; ++k) c = c + points[f][k];
    return (1.0 / corners[f]) * c;
  };
  // The map taking the frame (centroid, corner 0, corner 1) of face 0 onto
  // the frame given by three target points.
  const Vec3 c0 = centroid(0);
  Mat3 from;
  Vec3 fa = points[0][0] - c0, fb = points[0][1] - c0;
  for (int i = 0; i < 3; ++i) {
    from.m[i][0] = (&c0.x)[i];
    from.m[i][1] = (&fa.x)[i];
    from.m[i][2] = (&fb.x)[i];
  }
  const double det = determinant(from);
  Mat3 inverse;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3,
                j2 = (i + 2) % 3;
      inverse.m[i][j] =
          (from.m[i1][j1] * from.m[i2][j2] - from.m[i1][j2] * from.m[i2][j1]) /
          det;
    }
  std::vector<FaceSymmetry> result;
  for (int f = 0; f < faces; ++f) {
    // Face 0 goes only onto a face of as many corners.
    if (corners[f] != corners[0]) continue;
    const int n = corners[f];
    const Vec3 cf = centroid(f);
    for (int reversed = 0; reversed < (include_reflections ? 2 : 1);
         ++reversed) {
      for (int shift = 0; shift < n; ++shift) {
        const int k0 = shift;
        const int k1 = reversed ? (shift + n - 1) % n : (shift + 1) % n;
        Vec3 ta = points[f][k0] - cf, tb = points[f][k1] - cf;
        Mat3 to;
        for (int i = 0; i < 3; ++i) {
          to.m[i][0] = (&cf.x)[i];
          to.m[i][1] = (&ta.x)[i];
          to.m[i][2] = (&tb.x)[i];
        }
        const Mat3 matrix = to * inverse;
        FaceSymmetry g{};
        g.proper = determinant(matrix) > 0;
        // It must be orthogonal and map every point onto a point.
        Mat3 check = transpose(matrix) * matrix;
        bool ok = true;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            ok = ok && std::fabs(check.m[i][j] - (i == j)) < 1e-3;
        if (!ok) continue;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) g.matrix[i][j] = matrix.m[j][i];
        for (int a = 0; a < MAX_FACES; ++a) {
          g.face_image[a] = -1;
          for (int k = 0; k < MAX_FACE_POINTS; ++k) g.point_image[a][k] = -1;
        }
        for (int a = 0; a < faces && ok; ++a) {
          const Vec3 image = matrix * centroid(a);
          for (int b = 0; b < faces; ++b)
            if (norm(image - centroid(b)) < tolerance)
              g.face_image[a] = static_cast<int8_t>(b);
          if (g.face_image[a] < 0) {
            ok = false;
            break;
          }
          const int b = g.face_image[a];
          for (size_t m = 0; m < points[a].size(); ++m) {
            const Vec3 q = matrix * points[a][m];
            // The first stored point there: a face with fewer points than
            // its record holds repeats its corner 0, which stays corner 0.
            int found = -1;
            for (int k = 0; k < static_cast<int>(points[b].size()); ++k)
              if (found < 0 && norm(q - points[b][k]) < tolerance) found = k;
            g.point_image[a][m] = static_cast<int8_t>(found);
          }
          ok = ok && corners[b] == corners[a];
          for (int k = 0; k < corners[a]; ++k)
            ok = ok && g.point_image[a][k] >= 0;
        }
        if (ok) result.push_back(g);
      }
    }
  }
  return result;
}

}  // namespace arkenta
