/*
 * Builds the five regular solids with their vertices at distance 1 from the origin, and finds the
 * symmetries of a solid given as points per face. make_solid() gets the vertices, derives the face
 * planes from them and then collects and orders the corners of each face. The matrix and
 * rigid-motion helpers treat points as column vectors, so the right-hand factor acts first, the
 * reverse of FloatMatrix. Nothing here keeps state between calls.
 */
#include "solid_geometry.h"

#include <algorithm>
#include <stdexcept>

namespace arkenta::datagen {

Vec3 operator*(const Mat3& a, Vec3 v) {
  return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
          a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
          a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = 0;
      for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  return r;
}

Mat3 transpose(const Mat3& a) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

double determinant(const Mat3& a) {
  return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
         a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
         a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
}

// Rodrigues' formula, valid for a u of unit length. The turn is counter-clockwise seen from the
// tip of u: 90 degrees about (0, 0, 1) takes the x axis to the y axis.
Mat3 axis_rotation(Vec3 u, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
  Mat3 r;
  r.m[0][0] = c + u.x * u.x * k;
  r.m[0][1] = u.x * u.y * k - u.z * s;
  r.m[0][2] = u.x * u.z * k + u.y * s;
  r.m[1][0] = u.y * u.x * k + u.z * s;
  r.m[1][1] = c + u.y * u.y * k;
  r.m[1][2] = u.y * u.z * k - u.x * s;
  r.m[2][0] = u.z * u.x * k - u.y * s;
  r.m[2][1] = u.z * u.y * k + u.x * s;
  r.m[2][2] = c + u.z * u.z * k;
  return r;
}

// Applies inner first: outer.r * (inner.r * p + inner.t) + outer.t, multiplied out.
Rigid compose(const Rigid& outer, const Rigid& inner) {
  return {outer.r * inner.r, outer.r * inner.t + outer.t};
}

// The translation is chosen so that a, and with it the whole line through a along u, stays put.
// With a = (1, 0, 0), u = (0, 0, 1) and a half turn, r * a is (-1, 0, 0), so t is (2, 0, 0) and
// the origin lands there.
Rigid hinge_rotation(Vec3 a, Vec3 u, double angle) {
  Rigid g;
  g.r = axis_rotation(u, angle);
  g.t = a - g.r * a;
  return g;
}

namespace {

const double PHI = (1 + std::sqrt(5.0)) / 2;

std::vector<Vec3> solid_vertices(int type) {
  std::vector<Vec3> v;
  // Adds the sign variants of p, dropping repeats that come from zero coordinates: (1, 1, 1) gives
  // eight points, (0, 1, PHI) four and (1, 0, 0) two.
  auto signs = [&](Vec3 p) {
    for (int sx : {1, -1})
      for (int sy : {1, -1})
        for (int sz : {1, -1}) {
          Vec3 q{sx * p.x, sy * p.y, sz * p.z};
          bool seen = false;
          for (Vec3 w : v) seen = seen || norm(w - q) < 1e-9;
          if (!seen) v.push_back(q);
        }
  };
  switch (type) {
    case 0:
      // Four alternate corners of a cube, listed by hand because signs() would add the other four.
      v = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
      break;
    case 1:
      signs({1, 1, 1});
      break;
    case 2:
      signs({1, 0, 0});
      signs({0, 1, 0});
      signs({0, 0, 1});
      break;
    case 3:
      // 8 + 4 + 4 + 4 = 20 vertices, all at distance sqrt(3) before scaling, since PHI squared
      // plus 1 / PHI squared is 3.
      signs({1, 1, 1});
      signs({0, 1 / PHI, PHI});
      signs({1 / PHI, PHI, 0});
      signs({PHI, 0, 1 / PHI});
      break;
    case 4:
      signs({0, 1, PHI});
      signs({1, PHI, 0});
      signs({PHI, 0, 1});
      break;
    default:
      throw std::invalid_argument("object type out of range");
  }
  for (Vec3& p : v) p = normalised(p);
  return v;
}

// The outward normals of the faces: planes through three vertices that have
// every vertex on their inner side.
std::vector<Vec3> face_directions(const std::vector<Vec3>& v) {
  std::vector<Vec3> normals;
  const int n = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        Vec3 c = cross(v[j] - v[i], v[k] - v[i]);
        if (norm(c) < 1e-9) continue;
        c = normalised(c);
        // The origin lies inside the solid, so a normal pointing away from it is the outward one.
        if (dot(c, v[i]) < 0) c = -1.0 * c;
        bool outer = true;
        for (const Vec3& w : v) outer = outer && dot(c, w - v[i]) < 1e-9;
        bool seen = false;
        // A face with more than three corners is met by several triples, four for a square, and
        // must be listed once. Faces are numbered in the order their first triple turns up.
        for (const Vec3& m : normals) seen = seen || norm(m - c) < 1e-6;
        if (outer && !seen) normals.push_back(c);
      }
  return normals;
}

}  // namespace

Solid make_solid(int type) {
  Solid s;
  s.vertices = solid_vertices(type);
  for (Vec3 n : face_directions(s.vertices)) {
    double best = -1e9;
    // The largest reach along the normal is the plane of the face, and the vertices within 1e-9 of
    // it are its corners.
    for (Vec3 v : s.vertices) best = std::max(best, dot(v, n));
    std::vector<int> face;
    for (int i = 0; i < static_cast<int>(s.vertices.size()); ++i)
      if (dot(s.vertices[i], n) > best - 1e-9) face.push_back(i);
    // Counter-clockwise about the outward normal.
    Vec3 c{};
    for (int i : face) c = c + s.vertices[i];
    c = (1.0 / face.size()) * c;
    Vec3 e0 = normalised(s.vertices[face[0]] - c);
    // e0, e1 and n form a right-handed frame, so the angle below grows counter-clockwise seen from
    // outside. Angles run from -180 to 180 degrees, so a corner at -90 sorts before face[0] at 0
    // and the list need not start with the lowest index.
    Vec3 e1 = cross(n, e0);
    std::sort(face.begin(), face.end(), [&](int a, int b) {
      Vec3 pa = s.vertices[a] - c, pb = s.vertices[b] - c;
      return std::atan2(dot(pa, e1), dot(pa, e0)) <
             std::atan2(dot(pb, e1), dot(pb, e0));
    });
    s.faces.push_back(face);
  }
  return s;
}

Vec3 face_centroid(const Solid& solid, int face) {
  Vec3 c{};
  for (int i : solid.faces[face]) c = c + solid.vertices[i];
  return (1.0 / solid.faces[face].size()) * c;
}

// a and b are vertex indices and should be the ends of an edge of f. Two opposite corners of a
// cube's face share no second face and give -1.
int neighbour_across(const Solid& solid, int f, int a, int b) {
  for (int g = 0; g < static_cast<int>(solid.faces.size()); ++g) {
    if (g == f) continue;
    const auto& fg = solid.faces[g];
    if (std::find(fg.begin(), fg.end(), a) != fg.end() &&
        std::find(fg.begin(), fg.end(), b) != fg.end())
      return g;
  }
  return -1;
}

// A symmetry is fixed by where it sends face 0 and two of its corners, so each face, starting
// corner and direction is tried and then verified. A cube has 6 * 4 = 24 rotations, and 48
// symmetries with reflections. The solid must be centred on the origin, as the maps have no
// translation, and the first `corners` points of each face must be its corners in cyclic order.
// The identity is tried first, so it heads the result.
std::vector<FaceSymmetry> face_symmetries(
    const std::vector<std::vector<Vec3>>& points, int corners,
    bool include_reflections) {
  const int faces = static_cast<int>(points.size());
  double size = 0;
  for (const auto& f : points)
    for (Vec3 p : f) size = std::max(size, norm(p));
  // Relative to the farthest point, so the test works at any scale: a size of 2 allows 0.002.
  const double tolerance = 1e-3 * size;
  auto centroid = [&](int f) {
    Vec3 c{};
    for (int k = 0; k < corners; ++k) c = c + points[f][k];
    return (1.0 / corners) * c;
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
      // The inverse by cofactors. Taking the indices cyclically builds the alternating signs in,
      // and drawing the rows from j and the columns from i does the transposing.
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3,
                j2 = (i + 2) % 3;
      inverse.m[i][j] =
          (from.m[i1][j1] * from.m[i2][j2] - from.m[i1][j2] * from.m[i2][j1]) /
          det;
    }
  std::vector<FaceSymmetry> result;
  for (int f = 0; f < faces; ++f) {
    const Vec3 cf = centroid(f);
    for (int reversed = 0; reversed < (include_reflections ? 2 : 1);
         ++reversed) {
      for (int shift = 0; shift < corners; ++shift) {
        const int k0 = shift;
        // Corner 1 of face 0 goes to the corner after k0, or to the one before it when reversed.
        // With four corners and shift 0 that is 1 or 3.
        const int k1 =
            reversed ? (shift + corners - 1) % corners : (shift + 1) % corners;
        Vec3 ta = points[f][k0] - cf, tb = points[f][k1] - cf;
        Mat3 to;
        for (int i = 0; i < 3; ++i) {
          to.m[i][0] = (&cf.x)[i];
          to.m[i][1] = (&ta.x)[i];
          to.m[i][2] = (&tb.x)[i];
        }
        FaceSymmetry g;
        g.matrix = to * inverse;
        // Read from the determinant rather than from `reversed`, so it holds even if the faces are
        // not all wound the same way.
        g.proper = determinant(g.matrix) > 0;
        // It must be orthogonal and map every point onto a point.
        Mat3 check = transpose(g.matrix) * g.matrix;
        bool ok = true;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            ok = ok && std::fabs(check.m[i][j] - (i == j)) < 1e-3;
        if (!ok) continue;
        g.face_image.assign(faces, -1);
        g.point_image.assign(faces, {});
        for (int a = 0; a < faces && ok; ++a) {
          const Vec3 image = g.matrix * centroid(a);
          for (int b = 0; b < faces; ++b)
            if (norm(image - centroid(b)) < tolerance) g.face_image[a] = b;
          if (g.face_image[a] < 0) {
            ok = false;
            break;
          }
          const int b = g.face_image[a];
          for (const Vec3& p : points[a]) {
            const Vec3 q = g.matrix * p;
            // Points beyond the corners may find no partner and keep -1 without rejecting the
            // symmetry; a corner without one rejects it below. Users of point_image must expect -1
            // in those later entries.
            int found = -1;
            for (int k = 0; k < static_cast<int>(points[b].size()); ++k)
              if (norm(q - points[b][k]) < tolerance) found = k;
            g.point_image[a].push_back(found);
          }
          for (int k = 0; k < corners; ++k) ok = ok && g.point_image[a][k] >= 0;
        }
        if (ok) result.push_back(g);
      }
    }
  }
  return result;
}

}  // namespace arkenta::datagen
