#include "geometry/solid_turns.h"

#include <cmath>

#include "shapes/object_types.h"
#include "shapes/shape_storage.h"

namespace arkenta {

namespace {

struct Point {
  double v[3];
};

Point closed_point(int f, int k) {
  const Fixed* p = fold_stages[FOLD_STAGE_COUNT - 1][f][k];
  return {{p[0] / 65536.0, p[1] / 65536.0, p[2] / 65536.0}};
}

Point centroid(int corners, int f) {
  Point c{};
  for (int k = 0; k < corners; ++k)
    for (int i = 0; i < 3; ++i) c.v[i] += closed_point(f, k).v[i] / corners;
  return c;
}

Point times(const Point& p, const double m[3][3]) {
  Point out{};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) out.v[j] += p.v[i] * m[i][j];
  return out;
}

double distance(const Point& a, const Point& b) {
  return std::hypot(a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2]);
}

// The rows (centre, corner 0, corner 1) of a face's frame, taken from its
// centre, so that one matrix maps a frame onto another.
void frame(int corners, int f, int first, double rows[3][3]) {
  const Point c = centroid(corners, f);
  const Point a = closed_point(f, first);
  const Point b = closed_point(f, (first + 1) % corners);
  for (int i = 0; i < 3; ++i) {
    rows[0][i] = c.v[i];
    rows[1][i] = a.v[i] - c.v[i];
    rows[2][i] = b.v[i] - c.v[i];
  }
}

bool invert(const double m[3][3], double out[3][3]) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (std::fabs(det) < 1e-12) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int a = (j + 1) % 3, b = (j + 2) % 3;
      const int c = (i + 1) % 3, d = (i + 2) % 3;
      out[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  return true;
}

}  // namespace

int find_solid_turns(int16_t type, SolidTurn turns[MAX_SOLID_TURNS]) {
  const ObjectTypeInfo& info = object_types[type];
  const int faces = info.face_count, corners = info.corners_per_face;
  const double tolerance =
      1e-3 * distance(closed_point(0, 0), closed_point(0, 1));
  double from[3][3], inverse[3][3];
  frame(corners, 0, 0, from);
  if (!invert(from, inverse)) return 0;
  int count = 0;
  // A turn takes face 0 onto some face g with its corner 0 on some corner of
  // g, keeping the corners' order; it is a turn of the solid when every
  // stored point lands on a stored point.
  for (int g = 0; g < faces; ++g)
    for (int first = 0; first < corners; ++first) {
      double to[3][3];
      frame(corners, g, first, to);
      SolidTurn turn{};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          for (int k = 0; k < 3; ++k)
            turn.matrix[i][j] += inverse[i][k] * to[k][j];
      bool onto_itself = true;
      for (int f = 0; f < faces && onto_itself; ++f) {
        const Point c = times(centroid(corners, f), turn.matrix);
        turn.face_image[f] = -1;
        for (int h = 0; h < faces; ++h)
          if (distance(c, centroid(corners, h)) < tolerance)
            turn.face_image[f] = static_cast<int8_t>(h);
        onto_itself = turn.face_image[f] >= 0;
        for (int k = 0; k < info.points_per_face && onto_itself; ++k) {
          const Point p = times(closed_point(f, k), turn.matrix);
          turn.point_image[f][k] = -1;
          for (int m = 0; m < info.points_per_face; ++m)
            if (distance(p, closed_point(turn.face_image[f], m)) < tolerance)
              turn.point_image[f][k] = static_cast<int8_t>(m);
          // Corners must land on corners.
          onto_itself = k >= corners || (turn.point_image[f][k] >= 0 &&
                                         turn.point_image[f][k] < corners);
        }
      }
      // Face 0 onto itself, corner 0 onto corner 0 comes first: the identity.
      if (onto_itself && count < MAX_SOLID_TURNS) turns[count++] = turn;
    }
  return count;
}

}  // namespace arkenta
