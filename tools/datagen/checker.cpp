/*
 * Checks that solids' stored fold stages, colourings and questions are sound, and gathers failures
 * and a summary of figures in a CheckReport. check_data_files reads the files and hands the
 * offered solids to check_data, which runs each through check_solid and then applies the checks
 * that need all of them. In check_solid the geometry comes first, then the analysis, the
 * colourings and the questions, each step relying on the one before. TypeCheck holds the geometry,
 * and its solid_ok must succeed before stages_ok, which uses the face orientations it records.
 * Solids that are not offered take the same path one at a time through check_extra_solid.
 */
#include "checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "bank_check.h"
#include "clear_of_net_check.h"
#include "face_looks.h"
#include "geometry/renderer.h"
#include "net_layout.h"
#include "question_bank.h"
#include "rendered_check.h"
#include "screen_bounds.h"
#include "screen_check.h"
#include "solids/face_rings.h"
#include "solids/plane_polygons.h"
#include "solids/regular_solids.h"
#include "solids/solid_turns.h"
#include "test_wise_check.h"
#include "type_analysis.h"

namespace arkenta::datagen {

namespace {

// Takes up to three doubles; those the format does not use are ignored. Text beyond 255 characters
// is cut off.
std::string format(const char* f, double a, double b = 0, double c = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, f, a, b, c);
  return buffer;
}

// The geometry checks of one solid. It keeps a reference to the data and a pointer to the report,
// so both must outlive it.
class TypeCheck {
 public:
  // Turns the stored 16.16 fixed-point coordinates into doubles once for all the checks, so a
  // stored 98304 becomes 1.5.
  TypeCheck(const ObjectData& d, CheckReport* r)
      : d_(d), r_(r), name_(SOLID_RECORDS[d.type].key) {
    p_.assign(FOLD_STAGE_COUNT, std::vector<std::vector<Vec3>>(
                                    d.faces, std::vector<Vec3>(d.points)));
    for (int s = 0; s < FOLD_STAGE_COUNT; ++s)
      for (int f = 0; f < d.faces; ++f)
        for (int k = 0; k < d.points; ++k)
          p_[s][f][k] = {d.at(s, f, k, 0) / 65536.0, d.at(s, f, k, 1) / 65536.0,
                         d.at(s, f, k, 2) / 65536.0};
    // The length of one edge of the closed solid. The tolerances below are fractions of it, so
    // they hold for a solid of any size.
    edge_ = norm(p_[20][0][1] - p_[20][0][0]);
  }

  void fail(const std::string& what) {
    r_->failures.push_back(std::string(SOLID_RECORDS[d_.type].file_name) +
                           ": " + name_ + ": " + what);
  }

  // Follows the stored order of the first three corners, so it may point into the solid or out of
  // it. Multiplying by outward_[f] makes it point out.
  Vec3 normal(int s, int f) const {
    const auto& c = p_[s][f];
    return normalised(cross(c[1] - c[0], c[2] - c[0]));
  }

  // The lengths of face f's edges on the record's solid at the closed
  // solid's size, from corner 0 on.
  std::vector<double> record_edges(int f, double scale) const {
    // The record's solid has its own size, so its edges are multiplied by scale before they are
    // compared with the stored ones.
    const Solid solid = make_solid(d_.type);
    const std::vector<int>& face = solid.faces[f];
    std::vector<double> lengths;
    for (size_t k = 0; k < face.size(); ++k)
      lengths.push_back(scale *
                        norm(solid.vertices[face[(k + 1) % face.size()]] -
                             solid.vertices[face[k]]));
    return lengths;
  }

  // The closed solid: the record's faces (the same edges, flat, their
  // corners on a circle), every edge shared by two faces, centred.
  bool solid_ok() {
    bool ok = true;
    const double tol = 2e-3 * edge_;
    Vec3 mean{};
    std::vector<int> corners(d_.faces);
    for (int f = 0; f < d_.faces; ++f) corners[f] = d_.corners(f);
    // The record's solid has circumradius 1.
    double scale = 0;
    // The distance from the origin to the farthest closed corner, which is the circumradius as
    // long as the solid is centred.
    for (int f = 0; f < d_.faces; ++f)
      for (int k = 0; k < corners[f]; ++k)
        scale = std::max(scale, norm(p_[20][f][k]));
    for (int f = 0; f < d_.faces; ++f) {
      const int n = corners[f];
      Vec3 c{};
      for (int k = 0; k < n; ++k) c = c + p_[20][f][k];
      c = (1.0 / n) * c;
      mean = mean + c;
      const double r0 = norm(p_[20][f][0] - c);
      const std::vector<double> lengths = record_edges(f, scale);
      // A wrong number of corners fails at once and also keeps the loop from reading beyond the
      // end of lengths.
      bool shaped = static_cast<int>(lengths.size()) == n;
      for (int k = 0; k < n && shaped; ++k) {
        // Three tests per corner: the edge has the record's length, the corner is as far from the
        // face's centre as corner 0, and it lies in the plane of the first three corners.
        const Vec3 a = p_[20][f][k], b = p_[20][f][(k + 1) % n];
        shaped = std::fabs(norm(b - a) - lengths[k]) <= tol &&
                 std::fabs(norm(a - c) - r0) <= tol &&
                 std::fabs(dot(a - c, normal(20, f))) <= tol;
      }
      if (!shaped) {
        fail("face record " + std::to_string(f) +
             " of the closed solid is not its record's face (its edges, "
             "flat, corners on a circle)");
        // Gives up here, unlike the faults below, because outward_ has no entry yet for this face
        // and the later checks need one for each.
        return false;
      }
      // The centre c is taken from the origin, so a positive product means that the corner order
      // already gives an outward normal.
      outward_.push_back(dot(normal(20, f), c) > 0 ? 1 : -1);
      // Neighbours with the same sense of rotation run along their common edge in opposite
      // directions. So an edge of another face matches when its start lies on this edge's end and
      // its end on this edge's start.
      for (int k = 0; k < n; ++k) {
        int sharing = 0;
        for (int g = 0; g < d_.faces; ++g)
          for (int m = 0; m < corners[g] && g != f; ++m)
            sharing +=
                norm(p_[20][g][m] - p_[20][f][(k + 1) % n]) < tol &&
                norm(p_[20][g][(m + 1) % corners[g]] - p_[20][f][k]) < tol;
        // Zero means an open edge or a neighbour wound the other way, and two or more means faces
        // that lie on each other.
        if (sharing != 1) {
          fail("edge " + std::to_string(k) + " of face record " +
               std::to_string(f) +
               " is not shared by exactly one other face at stage 20 (or "
               "the faces' corner orders disagree)");
          ok = false;
        }
      }
    }
    if (norm((1.0 / d_.faces) * mean) > 1e-3 * edge_) {
      fail("the closed solid is not centred on the origin");
      ok = false;
    }
    // The rotations are counted from the stored points themselves and compared with the record's
    // number. This catches a solid whose faces are each right but wrongly put together.
    const auto symmetries = face_symmetries(p_[20], corners, false);
    const int turns = SOLID_RECORDS[d_.type].proper_turns;
    if (static_cast<int>(symmetries.size()) != turns) {
      fail("the closed solid has " + std::to_string(symmetries.size()) +
           " rotations, a " + name_ + " has " + std::to_string(turns));
      ok = false;
    }
    return ok;
  }

  // Needs a successful solid_ok first, for outward_. Most blocks stop the whole method at their
  // first failure, so one bad point does not fill the report with faults that follow from it.
  void stages_ok() {
    // Extra points are the midpoints of their edges; a point the face's
    // ring has no place for repeats corner 0.
    for (int s = 0; s < FOLD_STAGE_COUNT; ++s)
      for (int f = 0; f < d_.faces; ++f)
        for (int k = d_.corners(f); k < d_.points; ++k) {
          // a and b are the two corners whose midpoint the extra point k must be. A negative a
          // means that the ring has no such point.
          int a, b;
          midpoint_edge(d_.corners(f), k, &a, &b);
          const Vec3 expected =
              a < 0 ? p_[s][f][0] : 0.5 * (p_[s][f][a] + p_[s][f][b]);
          // Allows three units of the stored fixed-point format, enough for the rounding of the
          // midpoint and of its corners.
          if (norm(p_[s][f][k] - expected) > 3.0 / 65536) {
            fail("stage " + std::to_string(s) + ", face record " +
                 std::to_string(f) + ": point " + std::to_string(k) +
                 (a < 0 ? std::string(" is not corner 0")
                        : " is not the midpoint of corners " +
                              std::to_string(a) + " and " + std::to_string(b)));
            return;
          }
        }
    // Flat at stage 0, painted side toward the viewer.
    for (int f = 0; f < d_.faces; ++f) {
      // Compares the stored integers, so flat means exactly 0 here, without a tolerance.
      for (int k = 0; k < d_.points; ++k)
        if (d_.at(0, f, k, 2) != 0) {
          fail("stage 0 is not flat: face record " + std::to_string(f) +
               " has z != 0");
          return;
        }
      // The painted side faces the viewer when the outward normal points toward negative z. A face
      // seen edge-on, with z at 0, fails too.
      if (outward_[f] * normal(0, f).z >= 0) {
        fail("stage 0: face record " + std::to_string(f) +
             " shows its inner side to the viewer");
      }
    }
    // The flat faces do not overlap.
    std::vector<std::vector<Vec2>> flat(d_.faces);
    // Takes the corners alone; midpoints would add nothing to the outline.
    for (int f = 0; f < d_.faces; ++f)
      for (int k = 0; k < d_.corners(f); ++k)
        flat[f].push_back({p_[0][f][k].x, p_[0][f][k].y});
    // The area's sign depends on the corner order, so its size is taken. Face 0 serves as the
    // measure for every overlap.
    const double face_area = std::fabs(polygon_area(flat[0]));
    for (int f = 0; f < d_.faces; ++f)
      for (int g = f + 1; g < d_.faces; ++g)
        if (overlap_area(flat[f], flat[g]) > 1e-4 * face_area)
          fail("the flat net overlaps: face records " + std::to_string(f) +
               " and " + std::to_string(g) + " share " +
               format("%.1f%% of a face",
                      100 * overlap_area(flat[f], flat[g]) / face_area));
    // Rigid faces.
    for (int s = 0; s < 20; ++s)
      for (int f = 0; f < d_.faces; ++f)
        for (int i = 0; i < d_.points; ++i)
          for (int j = i + 1; j < d_.points; ++j)
            if (std::fabs(norm(p_[s][f][i] - p_[s][f][j]) -
                          norm(p_[20][f][i] - p_[20][f][j])) > 2e-3 * edge_) {
              fail("stage " + std::to_string(s) + ": face record " +
                   std::to_string(f) + " is not the same shape as when closed");
              // One message is enough, since a distorted face would otherwise be reported for many
              // pairs of points and many stages.
              return;
            }
    // Hinges: faces that share an edge at every stage form a spanning tree,
    // and each hinge bends by s/20 of its final angle.
    const double tol = 2e-3 * edge_;
    // Counts pairs of corners that coincide. Two mean a common edge, while one means that the
    // faces just touch at a corner.
    auto shared_edge = [&](int s, int f, int g) {
      int shared = 0;
      for (int i = 0; i < d_.corners(f); ++i)
        for (int j = 0; j < d_.corners(g); ++j)
          shared += norm(p_[s][f][i] - p_[s][g][j]) < tol;
      return shared == 2;
    };
    // Faces joined by hinges are gathered in groups: each face points to another of its group, and
    // the face that points to itself stands for the group.
    std::vector<int> group(d_.faces);
    std::iota(group.begin(), group.end(), 0);
    auto find = [&](int x) {
      while (group[x] != x) x = group[x];
      return x;
    };
    int hinge_count = 0;
    for (int f = 0; f < d_.faces; ++f)
      for (int g = f + 1; g < d_.faces; ++g) {
        // The edge must be shared at every stage. Faces that meet just when the solid closes are
        // neighbours but not hinged.
        bool hinge = true;
        for (int s = 0; s < FOLD_STAGE_COUNT && hinge; ++s)
          hinge = shared_edge(s, f, g);
        if (!hinge) continue;
        ++hinge_count;
        // Joins the two groups. Once all the hinges are in, the net is in one piece if every face
        // finds the same representative.
        group[find(f)] = find(g);
        // The signs turn both normals outward, so the angle between them is 0 for flat neighbours
        // and grows as they fold. The clamp keeps rounding from pushing the cosine beyond 1, where
        // acos gives no number.
        const double closed = std::acos(std::clamp(
            outward_[f] * outward_[g] * dot(normal(20, f), normal(20, g)), -1.0,
            1.0));
        // A hinge that closes at 90 degrees must stand at 22.5 at stage 5, within half a degree.
        // The first stage that is off ends the check of this hinge, and the other hinges are still
        // checked.
        for (int s = 0; s < FOLD_STAGE_COUNT; ++s) {
          const double bend = std::acos(std::clamp(
              outward_[f] * outward_[g] * dot(normal(s, f), normal(s, g)), -1.0,
              1.0));
          if (std::fabs(bend - closed * s / 20) > 0.5 * M_PI / 180) {
            fail("stage " + std::to_string(s) + ": the hinge of face records " +
                 std::to_string(f) + " and " + std::to_string(g) +
                 format(" is bent %.1f degrees, not %.1f", bend * 180 / M_PI,
                        closed * s / 20 * 180 / M_PI));
            break;
          }
        }
      }
    bool connected = true;
    for (int f = 0; f < d_.faces; ++f)
      connected = connected && find(f) == find(0);
    // A spanning tree of n faces has n - 1 hinges and is connected, so six faces need five. The
    // count alone would pass a ring beside a loose face, and connection alone would pass a net
    // with a hinge too many.
    if (hinge_count != d_.faces - 1 || !connected)
      fail(
          "the faces that stay joined through all stages do not form a "
          "spanning tree (" +
          std::to_string(hinge_count) + " hinges)");
    // The shape moves smoothly: no point jumps between stages.
    for (int f = 0; f < d_.faces; ++f)
      for (int k = 0; k < d_.points; ++k) {
        // Follows one point through the stages and keeps the length of its whole path and its
        // longest single step.
        double total = 0, longest = 0;
        for (int s = 1; s < FOLD_STAGE_COUNT; ++s) {
          const double step = norm(p_[s][f][k] - p_[s - 1][f][k]);
          total += step;
          longest = std::max(longest, step);
        }
        // The longest step may be three times the average of the 20 steps plus a fiftieth of an
        // edge. A path of length 2 has an average of 0.1, so it allows 0.3 and the extra. The
        // extra spares points that hardly move, where rounding would weigh too much.
        if (longest > 3 * total / 20 + 0.02 * edge_) {
          fail("face record " + std::to_string(f) + ", point " +
               std::to_string(k) + " jumps between fold stages");
          return;
        }
      }
  }

  // Measures in pixels how much room the drawn shapes keep, reports what falls short, and adds the
  // figures to the line whether or not they pass.
  void screen_ok(std::string* line) {
    // One frame gives the flat net alone. Its margin is printed but not judged by itself.
    const ScreenMargin flat = animation_margin(d_, 1);
    const ScreenMargin animation = animation_margin(d_, ANIMATION_FRAMES);
    const ScreenMargin candidates = candidate_margin(d_, CANDIDATE_FRAMES);
    bool proof_ok = false;
    const ScreenMargin envelope = candidate_envelope_margin(d_, &proof_ok);
    // Any orientation at all: the sphere through the farthest stored point.
    double radius = 0;
    // Takes the stored points of stage 20, since the sphere is about the closed solid.
    for (const auto& face : p_[20])
      for (Vec3 p : face) radius = std::max(radius, norm(p));
    const ScreenMargin sphere = sphere_margin(d_.type, radius);
    if (animation.pixels < REQUIRED_MARGIN)
      fail("off screen or too near the border (" +
           std::to_string(animation.pixels) + " px): " + animation.where);
    if (candidates.pixels < REQUIRED_MARGIN)
      fail("off screen or too near the border (" +
           std::to_string(candidates.pixels) + " px): " + candidates.where);
    // The envelope's margin rests on the proof, so it is judged just when the proof holds. It then
    // has to be no less than 0, while the measured margins must reach REQUIRED_MARGIN.
    if (!proof_ok)
      fail(
          "the 4-degree step does not shrink the matrix; no bound for long "
          "runs");
    else if (envelope.pixels < 0)
      fail("a candidate may leave its slot after many turns: " +
           envelope.where);
    if (sphere.pixels < REQUIRED_MARGIN)
      fail("the closed solid (circumradius " + format("%.4f", radius) +
           ") may leave its slot when turned (" +
           std::to_string(sphere.pixels) + " px): " + sphere.where);
    *line += "  on screen: flat net " + std::to_string(flat.pixels) +
             " px, fold-up animation " + std::to_string(animation.pixels) +
             " px, candidates " + std::to_string(candidates.pixels) +
             " px over " + std::to_string(CANDIDATE_FRAMES) + " frames, " +
             std::to_string(envelope.pixels) + " px proven for every frame, " +
             std::to_string(sphere.pixels) +
             " px in any orientation (circumradius " + format("%.4f", radius) +
             ")\n";
  }

 private:
  const ObjectData& d_;
  CheckReport* r_;
  std::string name_;
  // Indexed by fold stage, face record and point. Stage 0 is the flat net and stage 20 the closed
  // solid.
  std::vector<std::vector<std::vector<Vec3>>> p_;
  // One sign per face, filled by solid_ok: 1 when the corner order gives an outward normal, -1
  // when it gives an inward one.
  std::vector<int> outward_;
  double edge_ = 1;
};

// The patch a described set draws on face record f: points stored, convex,
// of clear area, and changed by every turn of the face.
void check_mark_set(const TypeAnalysis& a, const std::string& file, int f,
                    int set, uint8_t mask, CheckReport* r) {
  // Stops at the first fault, because each later test needs what the earlier ones made sure of,
  // such as points that exist and an outline with area.
  const int type = a.type;
  const int corners = face_corners(type, f);
  const int stored = SOLID_RECORDS[type].points_per_face;
  const std::string name = file + ": " + SOLID_RECORDS[type].key +
                           ": mark set " + std::to_string(set) + " of group " +
                           std::to_string(corners - 3) + " on face record " +
                           std::to_string(f);
  std::vector<int> points;
  // A bit at or above the stored count names a point that the type has not got. With 6 points
  // stored, a mask of 0x40 shifts down to 1 and is refused.
  if ((mask >> stored) != 0 || !mark_set_points(type, f, mask, &points)) {
    r->failures.push_back(name +
                          " uses a ring position the type does not store");
    return;
  }
  const auto& face = a.solid[f];
  std::vector<int> all(corners);
  // All the corners in order outline the whole face, whose area the patch is measured against. A
  // patch below a tenth of it is refused.
  std::iota(all.begin(), all.end(), 0);
  const double area = patch_area(type, face, points);
  if (points.size() < 3 || area < 0.1 * patch_area(type, face, all)) {
    r->failures.push_back(name + " outlines a patch of (almost) no area");
    return;
  }
  // Convex: every turn along the outline goes the same way.
  const Vec3 n = normalised(cross(face[1] - face[0], face[2] - face[0]));
  // The cross product of two edges grows with the square of the size, so the tolerance is tied to
  // an edge squared.
  const double edge2 = dot(face[1] - face[0], face[1] - face[0]);
  // Takes three points in a row, round past the end. A cross product against the face's normal
  // means a turn the wrong way. The small tolerance lets points in a straight line pass, such as a
  // midpoint between its two corners.
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 p0 = face[points[i]], p1 = face[points[(i + 1) % points.size()]],
               p2 = face[points[(i + 2) % points.size()]];
    if (dot(cross(p1 - p0, p2 - p1), n) < -1e-4 * edge2) {
      r->failures.push_back(name + " outlines a polygon that is not convex");
      return;
    }
  }
  Look l;
  l.colour = 0;
  const char* why = nullptr;
  MarkSets one;
  // Builds a table in which the set can be found under its own number. Set 3 needs four entries,
  // all filled with this mask, and goes by pattern code 5, since codes 0 and 1 do not name sets.
  one[corners - 3].assign(set + 1, mask);
  look_of_code(type, f, static_cast<uint8_t>(2 + set), one, face, &l, &why);
  // Only rotations that bring the face back onto itself matter here, and the one that leaves each
  // corner in place is passed over.
  for (const auto& g : a.rotations) {
    if (g.face_image[f] != f) continue;
    bool identity = true;
    for (int k = 0; k < corners; ++k)
      identity = identity && g.point_image[f][k] == k;
    // A patch that comes out the same could not show which way round the face lies.
    if (!identity && mapped_look(g, f, l) == l) {
      r->failures.push_back(name + " looks the same after a turn of the face");
      return;
    }
  }
}

}  // namespace

namespace {

// Adds the geometry's failures to the report and its figures to the line;
// false when the closed solid is too broken to check further.
bool check_geometry(const ObjectData& data, CheckReport* report,
                    std::string* line) {
  // The order is fixed: stages_ok reads the orientations that solid_ok records, so a broken solid
  // ends here.
  TypeCheck check(data, report);
  if (!check.solid_ok()) {
    *line += "  the closed solid is broken; nothing else checked\n";
    return false;
  }
  check.stages_ok();
  check.screen_ok(line);
  return true;
}

}  // namespace

CheckReport check_object_geometry(const ObjectData& data) {
  CheckReport report;
  report.summary = std::string(SOLID_RECORDS[data.type].key) + ":\n";
  // The returned flag can be dropped, because a broken solid has already left its failures and a
  // line in the report.
  check_geometry(data, &report, &report.summary);
  return report;
}

namespace {

// One solid's geometry, colourings and questions, each question fair and
// its pictures told apart by the program's own renderer; *bank is what the
// bank's battery checks then (usable when every colouring can be drawn).
void check_solid(const ObjectData& data, const MarkSets& sets,
                 const uint8_t (*face_codes)[FACE_SLOTS],
                 const uint8_t (*questions)[QUESTIONS_PER_LEVEL][3],
                 const std::string& file, TypeAnalysis* analysis,
                 BankType* bank, CheckReport* report_io) {
  CheckReport& report = *report_io;

  const int type = data.type;
  const std::string name = SOLID_RECORDS[type].key;
  std::string line = name + ":\n";
  // The report may hold failures of other solids, so the count at the start is kept to give this
  // solid's own number at the end.
  const size_t failures_before = report.failures.size();
  if (!check_geometry(data, &report, &line)) {
    // *bank has not been touched yet. It stays unusable as constructed, and the bank's checks pass
    // this solid over.
    report.summary += line;
    return;
  }

  *analysis = analyse_type(data);
  // *bank will keep a pointer to this analysis, so it lives with the caller and must outlast the
  // bank's checks.
  const TypeAnalysis& a = *analysis;
  const int loose = static_cast<int>(
      std::count(a.loose_seen.begin(), a.loose_seen.end(), true));
  line += "  faces seen while the candidates turn: " +
          std::to_string(a.seen_count) + " of " + std::to_string(data.faces) +
          "; " + std::to_string(loose) + " show " +
          std::to_string(LOOSE_SEEN_PIXELS) + " pixels or more\n";
  // Every colouring can be drawn as meant; every set it uses is sound, on
  // the first face of its group that uses it.
  std::vector<Colouring> colourings(COLOURINGS_PER_TYPE);
  // For each group and set, the first face found to use it, or -1 while no colouring has. Sets
  // still at -1 are not checked.
  std::vector<std::vector<int>> used_on(MARK_SET_GROUPS);
  for (int g = 0; g < MARK_SET_GROUPS; ++g)
    used_on[g].assign(sets[g].size(), -1);
  bool drawable = true;
  for (int c = 0; c < COLOURINGS_PER_TYPE; ++c) {
    std::vector<uint8_t> codes(data.faces);
    // The codes are stored in the file's order of faces, and FACE_MAP gives the face record that
    // each one belongs to.
    for (int n = 0; n < data.faces; ++n)
      codes[FACE_MAP[type][n]] = face_codes[c][n];
    std::string why;
    if (!colouring_of_codes(a, codes, sets, &colourings[c], &why)) {
      report.failures.push_back(file + ": " + name + ": colouring " +
                                std::to_string(c) + ", " + why);
      // The loop goes on, so one run reports every colouring that cannot be drawn.
      drawable = false;
    }
    for (int f = 0; f < data.faces; ++f) {
      // Pattern 2 is set 0, pattern 3 is set 1. Patterns 0 and 1 give a negative number and are
      // passed over, as is a number beyond the group's sets.
      const int g = face_group(type, f), set = face_pattern(codes[f]) - 2;
      if (set >= 0 && set < static_cast<int>(sets[g].size()) &&
          used_on[g][set] < 0)
        used_on[g][set] = f;
    }
  }
  for (int g = 0; g < MARK_SET_GROUPS; ++g)
    for (size_t s = 0; s < sets[g].size(); ++s)
      if (used_on[g][s] >= 0)
        check_mark_set(a, file, used_on[g][s], static_cast<int>(s), sets[g][s],
                       &report);
  // The questions compare colourings, and one that failed has no complete look to compare. *bank
  // stays unusable.
  if (!drawable) {
    report.summary += line;
    return;
  }
  *bank = {&a, colourings, true, nullptr, ""};
  // Questions: fair. What the analysis finds is checked again on the
  // program's own pictures.
  RenderedLooks looks(data, sets, face_codes, COLOURINGS_PER_TYPE);
  // Counts three pairs per question: the right candidate with each wrong one, and the two wrong
  // ones with each other.
  int rendered_pairs = 0;
  for (int level = 0; level < LEVEL_COUNT; ++level) {
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      const uint8_t* k = questions[level][q];
      const std::string where = file + ": " + name + ": level " +
                                std::to_string(level) + " question " +
                                std::to_string(q);
      // The numbers index the colourings and the pictures below, so an impossible one ends this
      // solid. *bank is already filled by now, and check_question_bank leaves such questions out
      // of its medians itself.
      if (k[0] >= COLOURINGS_PER_TYPE || k[1] >= COLOURINGS_PER_TYPE ||
          k[2] >= COLOURINGS_PER_TYPE) {
        report.failures.push_back(where + " names a colouring beyond 199");
        return;
      }
      for (int j = 1; j < 3; ++j) {
        if (difference(a, colourings[k[0]], colourings[k[j]]) == 0)
          report.failures.push_back(
              where + ": wrong candidate " + std::to_string(j) +
              " (colouring " + std::to_string(k[j]) +
              ") looks like a turn of the right one on every face that "
              "shows");
      }
      // Asked both ways round, since the result may depend on which colouring comes first; a zero
      // either way counts as alike.
      if (difference(a, colourings[k[1]], colourings[k[2]]) == 0 ||
          difference(a, colourings[k[2]], colourings[k[1]]) == 0)
        report.failures.push_back(where +
                                  ": the two wrong candidates look alike");
      // The same pairs as above, this time by their drawn pixels. This does not rest on the
      // analysis, so a mistake there would still show.
      for (int j = 1; j < 3; ++j) {
        ++rendered_pairs;
        if (looks.look_alike(k[0], k[j]))
          report.failures.push_back(
              where + ": wrong candidate " + std::to_string(j) +
              " (colouring " + std::to_string(k[j]) +
              ") shows the right one's pixels in every frame of the turn");
      }
      ++rendered_pairs;
      if (looks.look_alike(k[1], k[2]))
        report.failures.push_back(where +
                                  ": the two wrong candidates show the "
                                  "same pixels in every frame of the turn");
    }
  }
  line += "  drawn by the program's renderer over the full turn: " +
          std::to_string(rendered_pairs) +
          " pairs of candidates compared, pixel for pixel";
  // This question is named in the summary with its differences, so that its numbers can be looked
  // up without opening the file.
  const uint8_t* demo = questions[0][3];
  line += "\n  the question asked (level 0, question 3): colourings " +
          std::to_string(demo[0]) + ", " + std::to_string(demo[1]) + ", " +
          std::to_string(demo[2]);
  // A number beyond 199 is already a failure of the question loop.
  if (std::max({demo[0], demo[1], demo[2]}) < COLOURINGS_PER_TYPE)
    line +=
        "; differences " +
        std::to_string(
            difference(a, colourings[demo[0]], colourings[demo[1]])) +
        " and " +
        std::to_string(difference(a, colourings[demo[0]], colourings[demo[2]]));
  line += "\n";
  if (report.failures.size() > failures_before)
    line += "  " + std::to_string(report.failures.size() - failures_before) +
            " failure(s)\n";
  report.summary += line;
}

}  // namespace

CheckReport check_data(const ObjectData objects[OBJECT_TYPE_COUNT],
                       const ShapesData& shapes) {
  CheckReport report;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    // As many entries as faces, each in range and none seen before, can only be a permutation.
    // Without that, a face would get no code or two.
    std::vector<bool> seen(object_types[type].face_count, false);
    for (int n = 0; n < object_types[type].face_count; ++n) {
      const int f = FACE_MAP[type][n];
      if (f < 0 || f >= object_types[type].face_count || seen[f])
        report.failures.push_back("FACE_MAP of type " + std::to_string(type) +
                                  " is not a permutation");
      else
        seen[f] = true;
    }
  }
  // Sized once and not changed afterwards, because the entries of bank point into it.
  std::vector<TypeAnalysis> analyses(OBJECT_TYPE_COUNT);
  std::vector<BankType> bank(OBJECT_TYPE_COUNT);
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    check_solid(objects[type], shapes.sets, shapes.face_codes[type],
                shapes.questions[type], SHAPES_FILE_NAME, &analyses[type],
                &bank[type], &report);
  // The reasons' and messages' boxes over each question, clear of its net.
  // The boxes are placed on the net as the program draws it, from the
  // type's stages and face codes loaded into its tables.
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    // The object is not used by name. It is built because it loads this type into the program's
    // tables, which the check of the boxes then draws from, so it has to come first.
    RenderedLooks drawn(objects[type], shapes);
    report.summary += std::string(SOLID_RECORDS[type].key) + ":\n" +
                      check_boxes_clear_of_net(type, shapes, &report.failures);
  }
  // These checks need the whole bank, as the pooled limits run over all the offered solids, so
  // they wait until each solid has been through check_solid.
  report.summary += "\n" + check_question_bank(bank, shapes, &report.failures);
  report.summary += "\n" + check_test_wise(bank, shapes, &report.failures);
  return report;
}

// The same checks for one solid with a bank of its own. The list has a single entry, and the
// limits over the whole bank are switched off.
CheckReport check_extra_solid(const ObjectData& data, const SolidBank& bank) {
  CheckReport report;
  const std::string file = bank_file_name(data.type);
  TypeAnalysis analysis;
  std::vector<BankType> types(1);
  check_solid(data, bank.sets, bank.face_codes, bank.questions, file, &analysis,
              &types[0], &report);
  // Set after check_solid, which fills the whole entry and would put a null pointer and an empty
  // name over them. From here on the bank's checks take the questions from this bank.
  types[0].questions = bank.questions;
  types[0].file = file;
  // Stands in for the shapes data in the calls below. As the entry has its own questions,
  // bank_questions does not look for any here.
  const ShapesData none;
  report.summary +=
      "\n" + check_question_bank(types, none, &report.failures, false);
  report.summary +=
      "\n" + check_test_wise(types, none, &report.failures, false);
  return report;
}

CheckReport check_data_files(const std::string& dir) {
  ObjectData objects[OBJECT_TYPE_COUNT];
  ShapesData shapes;
  CheckReport report;
  std::string error;
  // Every file is tried before giving up, so one run names all that cannot be read.
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    if (!read_object_file(dir, type, &objects[type], &error))
      report.failures.push_back(error);
  if (!read_shapes_file(dir, &shapes, &error)) report.failures.push_back(error);
  // The checks of the offered solids need all of these files together, so nothing is checked when
  // one is absent.
  if (!report.failures.empty()) return report;
  report = check_data(objects, shapes);
  // The solids not offered, each on its own: a file of theirs that cannot
  // be read leaves the others' proofs standing.
  for (int type = OFFERED_SOLID_COUNT; type < SOLID_RECORD_COUNT; ++type) {
    ObjectData object;
    SolidBank bank;
    // The bank is read just when the object was, so a solid adds one error at most.
    if (!read_object_file(dir, type, &object, &error) ||
        !read_bank_file(dir, type, &bank, &error)) {
      report.failures.push_back(error);
      continue;
    }
    const CheckReport extra = check_extra_solid(object, bank);
    report.summary += "\n" + extra.summary;
    // The extra solid's failures join the main list, so a caller that looks at one report sees
    // them all.
    report.failures.insert(report.failures.end(), extra.failures.begin(),
                           extra.failures.end());
  }
  return report;
}

}  // namespace arkenta::datagen
