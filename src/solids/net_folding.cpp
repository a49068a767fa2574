// Folding a net: the net is a spanning tree of the solid's faces, each face
// hinged to its parent along their shared edge. Every face's motion from
// its place on the closed solid to fold position t, and the points of all
// face records at t, laid out flat in the picture plane at t = 0.
#include "solids/net_folding.h"

#include <algorithm>

#include "solids/face_rings.h"
#include "solids/solid_records.h"

namespace arkenta {

namespace {

struct Hinge {
  Vec3 a, u;     // a point on the hinge line and its direction
  double angle;  // turn that lays the face into its parent's plane
};

// The unfolding of every face relative to its parent: the hinge line in solid
// coordinates and the angle that brings the face's normal onto the parent's.
std::vector<Hinge> hinges(const Solid& solid, const std::vector<int>& parent) {
  std::vector<Hinge> h(solid.faces.size());
  for (size_t f = 0; f < solid.faces.size(); ++f) {
    if (parent[f] < 0) continue;
    const auto& ff = solid.faces[f];
    const auto& fp = solid.faces[parent[f]];
    int a = -1, b = -1;
    for (int v : ff)
      if (std::find(fp.begin(), fp.end(), v) != fp.end()) (a < 0 ? a : b) = v;
    const Vec3 pa = solid.vertices[a], pb = solid.vertices[b];
    const Vec3 u = normalised(pb - pa);
    const Vec3 nf = face_normal(solid, f);
    const Vec3 np = face_normal(solid, parent[f]);
    const double bend = std::acos(std::clamp(dot(nf, np), -1.0, 1.0));
    const double plus = dot(axis_rotation(u, bend) * nf, np);
    h[f] = {pa, u, plus > dot(axis_rotation(u, -bend) * nf, np) ? bend : -bend};
  }
  return h;
}

// T_f(t): where the face at its place on the solid goes at fold position t,
// the root staying put.
std::vector<Rigid> face_motions(const Solid& solid,
                                const std::vector<int>& parent, double t) {
  const auto h = hinges(solid, parent);
  const int n = static_cast<int>(solid.faces.size());
  std::vector<Rigid> motion(n);
  std::vector<bool> done(n, false);
  for (int round = 0; round < n; ++round)
    for (int f = 0; f < n; ++f) {
      if (done[f]) continue;
      if (parent[f] < 0) {
        done[f] = true;
        continue;
      }
      if (!done[parent[f]]) continue;
      motion[f] = compose(motion[parent[f]],
                          hinge_rotation(h[f].a, h[f].u, (1 - t) * h[f].angle));
      done[f] = true;
    }
  return motion;
}

// The rotation that puts the root face toward the viewer (normal -z) with its
// first edge's direction turned by `turn` within the picture plane.
Mat3 root_orientation(const Solid& solid, int root, double turn) {
  const auto& face = solid.faces[root];
  const Vec3 c = face_centroid(solid, root);
  const Vec3 n = normalised(c);
  const Vec3 mid = 0.5 * (solid.vertices[face[0]] + solid.vertices[face[1]]);
  const Vec3 e = normalised(mid - c);
  const Vec3 f = cross(n, e);
  const Vec3 u{std::cos(turn), std::sin(turn), 0};
  const Vec3 w{std::sin(turn), -std::cos(turn), 0};
  const Vec3 z{0, 0, -1};
  Mat3 to, from;
  for (int i = 0; i < 3; ++i) {
    to.m[i][0] = (&u.x)[i];
    to.m[i][1] = (&w.x)[i];
    to.m[i][2] = (&z.x)[i];
    from.m[0][i] = (&e.x)[i];
    from.m[1][i] = (&f.x)[i];
    from.m[2][i] = (&n.x)[i];
  }
  return to * from;
}

// The orientation a fraction t of the way from a to b, turning about one
// fixed axis.
Mat3 turned_between(const Mat3& a, const Mat3& b, double t) {
  const Mat3 d = b * transpose(a);
  const double trace = d.m[0][0] + d.m[1][1] + d.m[2][2];
  const double angle = std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0));
  if (angle < 1e-9) return a;
  Vec3 axis{d.m[2][1] - d.m[1][2], d.m[0][2] - d.m[2][0],
            d.m[1][0] - d.m[0][1]};
  if (norm(axis) < 1e-6) {
    // A half turn: the axis is the column of (d + I) / 2 that is longest.
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if (d.m[i][i] > d.m[best][best]) best = i;
    axis = {d.m[0][best] + (best == 0), d.m[1][best] + (best == 1),
            d.m[2][best] + (best == 2)};
  }
  return axis_rotation(normalised(axis), t * angle) * a;
}

// Each face's corners, then the midpoints its ring places; a point its ring
// has no place for (a triangle's among a solid's squares) repeats corner 0.
std::vector<std::vector<Vec3>> record_points(const Solid& solid, int points) {
  std::vector<std::vector<Vec3>> result;
  for (const auto& face : solid.faces) {
    const int corners = static_cast<int>(face.size());
    std::vector<Vec3> p;
    for (int v : face) p.push_back(solid.vertices[v]);
    for (int k = corners; k < points; ++k) {
      int a, b;
      midpoint_edge(corners, k, &a, &b);
      p.push_back(a < 0 ? p[0] : 0.5 * (p[a] + p[b]));
    }
    result.push_back(p);
  }
  return result;
}

}  // namespace

std::vector<std::vector<Vec3>> folded_points(const NetPlan& plan, double t) {
  Solid solid = make_solid(plan.type);
  for (Vec3& v : solid.vertices) v = plan.scale * v;
  const auto motion = face_motions(solid, plan.parent, t);
  const Mat3 o = turned_between(root_orientation(solid, plan.root, plan.turn),
                                plan.pose, t);
  const double inradius = norm(face_centroid(solid, plan.root));
  const Rigid global{o, (1 - t) * Vec3{plan.dx, plan.dy, inradius}};
  auto points = record_points(solid, SOLID_RECORDS[plan.type].points_per_face);
  for (size_t f = 0; f < points.size(); ++f)
    for (Vec3& p : points[f]) p = apply(global, apply(motion[f], p));
  return points;
}

}  // namespace arkenta
