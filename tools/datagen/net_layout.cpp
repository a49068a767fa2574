#include "net_layout.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>

#include "face_looks.h"
#include "geometry/renderer.h"
#include "random_source.h"
#include "screen_bounds.h"
#include "solids/plane_polygons.h"
#include "solids/solid_turns.h"

namespace arkenta::datagen {

ObjectData build_object_data(const NetPlan& plan) {
  ObjectData data;
  data.reset(plan.type);
  for (int s = 0; s < FOLD_STAGE_COUNT; ++s) {
    const auto points = folded_points(plan, s / 20.0);
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k) {
        const Vec3 p = points[f][k];
        const double c[3] = {p.x, p.y, s == 0 ? 0.0 : p.z};
        for (int i = 0; i < 3; ++i)
          data.at(s, f, k, i) = static_cast<int32_t>(std::lround(c[i] * 65536));
      }
  }
  return data;
}

namespace {

// Parent links of a spanning tree, given as its edges, hung from the tree's
// centre (the face whose farthest face is nearest).
std::vector<int> hang_tree(int n, const std::vector<std::pair<int, int>>& tree,
                           int* root) {
  std::vector<std::vector<int>> adjacent(n);
  for (auto [f, g] : tree) {
    adjacent[f].push_back(g);
    adjacent[g].push_back(f);
  }
  auto distances = [&](int from) {
    std::vector<int> d(n, -1), queue{from};
    d[from] = 0;
    for (size_t i = 0; i < queue.size(); ++i)
      for (int g : adjacent[queue[i]])
        if (d[g] < 0) {
          d[g] = d[queue[i]] + 1;
          queue.push_back(g);
        }
    return d;
  };
  int best = 0, best_depth = n + 1;
  for (int f = 0; f < n; ++f) {
    const auto d = distances(f);
    const int depth = *std::max_element(d.begin(), d.end());
    if (depth < best_depth) best = f, best_depth = depth;
  }
  std::vector<int> parent(n, -1), queue{best};
  std::vector<bool> seen(n, false);
  seen[best] = true;
  for (size_t i = 0; i < queue.size(); ++i)
    for (int g : adjacent[queue[i]])
      if (!seen[g]) {
        seen[g] = true;
        parent[g] = queue[i];
        queue.push_back(g);
      }
  *root = best;
  return parent;
}

// A random spanning tree: Kruskal on shuffled edges (straggly trees) or a
// random growth from one face (compact trees).
std::vector<int> random_tree(const Solid& solid, RandomSource& random,
                             bool compact, int* root) {
  const int n = static_cast<int>(solid.faces.size());
  auto edges = face_edges(solid);
  random.shuffle(edges);
  std::vector<std::pair<int, int>> tree;
  if (compact) {
    std::vector<bool> in(n, false);
    in[random.below(n)] = true;
    while (static_cast<int>(tree.size()) < n - 1) {
      std::vector<std::pair<int, int>> frontier;
      for (auto [f, g] : edges)
        if (in[f] != in[g]) frontier.push_back({f, g});
      const auto e = frontier[random.below(static_cast<int>(frontier.size()))];
      in[e.first] = in[e.second] = true;
      tree.push_back(e);
    }
  } else {
    std::vector<int> group(n);
    std::iota(group.begin(), group.end(), 0);
    auto find = [&](int x) {
      while (group[x] != x) x = group[x] = group[group[x]];
      return x;
    };
    for (auto [f, g] : edges)
      if (find(f) != find(g)) {
        group[find(f)] = find(g);
        tree.push_back({f, g});
      }
  }
  return hang_tree(n, tree, root);
}

// The nets people know (KnownNet): the triangle of four and the cross, the
// strip of ten triangles with five above and five below for the icosahedron,
// two flowers joined by one petal for the dodecahedron.
std::vector<int> known_tree(const Solid& solid, KnownNet kind, int* root) {
  const int n = static_cast<int>(solid.faces.size());
  std::vector<std::pair<int, int>> tree;
  auto adjacent = [&](int f, int g) { return shares_edge(solid, f, g); };
  if (kind == KnownNet::FACE_AND_NEIGHBOURS) {
    // The triangle of four and the cross: a face with all its neighbours,
    // the cube's last face on one of them.
    int opposite = -1;
    for (int f = 1; f < n; ++f)
      if (adjacent(0, f))
        tree.push_back({0, f});
      else
        opposite = f;
    for (int f = 1; f < n && opposite >= 0; ++f)
      if (adjacent(opposite, f)) {
        tree.push_back({f, opposite});
        break;
      }
  } else if (kind == KnownNet::BAND_AND_CAPS) {
    const Vec3 axis = solid.vertices[0];
    std::vector<int> top, bottom, band;
    for (int f = 0; f < n; ++f) {
      const double h = dot(face_centroid(solid, f), axis);
      (h > 0.4 ? top : h < -0.4 ? bottom : band).push_back(f);
    }
    const Vec3 e0 = normalised(cross(axis, Vec3{0.3, 0.5, 0.7}));
    const Vec3 e1 = cross(axis, e0);
    std::sort(band.begin(), band.end(), [&](int a, int b) {
      const Vec3 ca = face_centroid(solid, a), cb = face_centroid(solid, b);
      return std::atan2(dot(ca, e1), dot(ca, e0)) <
             std::atan2(dot(cb, e1), dot(cb, e0));
    });
    for (size_t i = 0; i + 1 < band.size(); ++i)
      tree.push_back({band[i], band[i + 1]});
    for (int f : top)
      for (int g : band)
        if (adjacent(f, g)) tree.push_back({f, g});
    for (int f : bottom)
      for (int g : band)
        if (adjacent(f, g)) tree.push_back({f, g});
  } else if (kind == KnownNet::TWO_FLOWERS) {
    const int t = 0;
    int b = 0;
    for (int f = 0; f < n; ++f)
      if (dot(face_centroid(solid, f), face_centroid(solid, t)) <
          dot(face_centroid(solid, b), face_centroid(solid, t)))
        b = f;
    std::vector<int> upper, lower;
    for (int f = 0; f < n; ++f) {
      if (adjacent(f, t)) upper.push_back(f), tree.push_back({t, f});
      if (adjacent(f, b)) lower.push_back(f), tree.push_back({b, f});
    }
    for (int g : lower)
      if (adjacent(upper[0], g)) {
        tree.push_back({upper[0], g});
        break;
      }
  }
  return hang_tree(n, tree, root);
}

bool flat_net_overlaps(const std::vector<std::vector<Vec3>>& flat, int type) {
  std::vector<std::vector<Vec2>> polygons;
  for (size_t f = 0; f < flat.size(); ++f) {
    std::vector<Vec2> p;
    for (int k = 0; k < face_corners(type, static_cast<int>(f)); ++k)
      p.push_back({flat[f][k].x, flat[f][k].y});
    polygons.push_back(p);
  }
  const double area = std::fabs(polygon_area(polygons[0]));
  for (size_t i = 0; i < polygons.size(); ++i)
    for (size_t j = i + 1; j < polygons.size(); ++j)
      if (overlap_area(polygons[i], polygons[j]) > 1e-6 * area) return true;
  return false;
}

struct Candidate {
  NetPlan plan;
  double size;  // the scale limited by the slot and the flat net's window
  bool known;   // a net people know
};

// --- How a net is chosen -----------------------------------------------------
// 1. Candidates: the well-known net of the solid (where known_tree has one)
//    and many random spanning trees, each laid flat; a tree whose flat net
//    overlaps itself is dropped. Each tree is tried at every turn that puts
//    an edge of its root face level or upright, and sized as large as both
//    the candidate slot and the net's window allow.
// 2. The candidates by size, largest first.
// 3. The largest few are placed for the fold-up animation (shrunk a little
//    where they do not keep the margin at full size) and scored; the best
//    score among those that keep the margin wins.

// Random trees tried per solid are the record's random_nets: the
// tetrahedron has only two different nets, so a few trees find both.

// A known net is ranked as if it were this much larger, so it leads the
// candidates placed when it is nearly as large as the largest.
constexpr double KNOWN_NET_SIZE_BONUS = 1.03;

// Placing a net for the animation is costly: only the largest candidates
// are placed.
constexpr size_t CANDIDATES_PLACED = 40;

// A candidate that does not keep the margin at its full size is tried
// smaller, in these steps, before the next one.
constexpr double SHRINK_STEPS[] = {1.0, 0.97, 0.94, 0.91, 0.88};

// The score of a placed net, in points:
//  - size: 100 x its scale over the largest candidate's, so 1 % of size is
//    worth a point and size leads;
//  - margin: 0.1 a pixel of animation margin, counted up to 10 pixels;
//  - a known net: 3 points, worth 3 % of size;
//  - fill: 5 x the larger of the shares of its window's width and height
//    the flat net spans, less 2 x their product: a net that uses the room
//    across or down, without sprawling over both.
constexpr double SIZE_POINTS = 100;
constexpr double MARGIN_POINTS_PER_PIXEL = 0.1;
constexpr double MARGIN_COUNTED_PIXELS = 10;
constexpr double KNOWN_NET_POINTS = 3;
constexpr double FILL_POINTS = 5;
constexpr double SPRAWL_POINTS = 2;

// The turns of the flat net that put an edge of its root face level or
// upright.
std::vector<double> level_turns(NetPlan plan) {
  std::vector<double> turns;
  plan.turn = 0;
  const auto flat = folded_points(plan, 0);
  const auto& r = flat[plan.root];
  const int corners = face_corners(plan.type, plan.root);
  for (int k = 0; k < corners; ++k) {
    const Vec3 e = r[(k + 1) % corners] - r[k];
    for (int q = 0; q < 4; ++q)
      turns.push_back(q * M_PI / 2 - std::atan2(e.y, e.x));
  }
  return turns;
}

// Step 1.
std::vector<Candidate> collect_candidates(int type, const Mat3& pose) {
  const SolidRecord& record = SOLID_RECORDS[type];
  const Solid solid = make_solid(record);
  RandomSource random(0x5eed0000u + type);
  std::vector<Candidate> candidates;
  // Tree -1 is the known net.
  for (int tree = -1; tree < record.random_nets; ++tree) {
    if (tree < 0 && record.known_net == KnownNet::NONE) continue;
    NetPlan plan;
    plan.type = type;
    plan.parent = tree < 0 ? known_tree(solid, record.known_net, &plan.root)
                           : random_tree(solid, random, tree % 2, &plan.root);
    bool joined = true;
    for (int f = 0; f < static_cast<int>(solid.faces.size()); ++f)
      joined = joined &&
               (plan.parent[f] < 0 || shares_edge(solid, f, plan.parent[f]));
    if (!joined) throw std::logic_error("a net whose faces do not join");
    plan.scale = 1;
    plan.pose = pose;
    if (flat_net_overlaps(folded_points(plan, 0), type)) continue;
    for (double turn : level_turns(plan)) {
      plan.turn = turn;
      const auto solid_points = folded_points(plan, 1);
      const auto net = folded_points(plan, 0);
      const double size = std::min(largest_solid_scale(type, solid_points),
                                   largest_net_scale(type, net));
      candidates.push_back({plan, size, tree < 0});
    }
  }
  return candidates;
}

// Step 2.
void rank_by_size(std::vector<Candidate>* candidates) {
  const auto ranked_size = [](const Candidate& c) {
    return c.size * (c.known ? KNOWN_NET_SIZE_BONUS : 1);
  };
  std::stable_sort(candidates->begin(), candidates->end(),
                   [&](const Candidate& a, const Candidate& b) {
                     return ranked_size(a) > ranked_size(b);
                   });
}

// The score of step 3 for a placed plan.
double placed_score(const Candidate& candidate, const NetPlan& plan,
                    double largest, double margin) {
  const NetWindow& info = SOLID_RECORDS[plan.type].window;
  const auto flat = folded_points(plan, 0);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& face : flat)
    for (Vec3 p : face) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  // The shares of the window's width and (stretched) height the net spans.
  const double across = (x1 - x0) / (info.net_x_max - info.net_x_min);
  const double down =
      (y1 - y0) / ((info.net_y_max - info.net_y_min) * NET_VIEW_ROWS /
                   NET_VIEW_COLUMNS * VERTICAL_STRETCH);
  return SIZE_POINTS * plan.scale / largest +
         MARGIN_POINTS_PER_PIXEL * std::min(margin, MARGIN_COUNTED_PIXELS) +
         (candidate.known ? KNOWN_NET_POINTS : 0) +
         FILL_POINTS * std::max(across, down) - SPRAWL_POINTS * across * down;
}

}  // namespace

namespace {

// True when some mirror image of the solid keeps the faces marked `front`
// in front: only then can a colouring and its mirror image show the same
// first picture.
bool front_kept_by_a_mirror(const std::vector<FaceSymmetry>& symmetries,
                            const std::vector<bool>& front) {
  for (const FaceSymmetry& g : symmetries) {
    if (g.proper) continue;
    bool keeps = true;
    for (size_t f = 0; f < front.size(); ++f)
      keeps = keeps && front[g.face_image[f]] == front[f];
    if (keeps) return true;
  }
  return false;
}

}  // namespace

Mat3 choose_pose(int type) {
  // The solids as built stand upright: the cube on a face, the tetrahedron
  // and the others on an edge or a vertex, as people draw them. Only the
  // turn about the upright is chosen: the one showing the most faces in the
  // first frame, nearest a three-quarter view, among those whose first
  // faces a mirror of the solid keeps in front (a box of three edge lengths
  // has few mirrors, and a first picture no mirror keeps would tell every
  // mirror image apart at a glance).
  const Solid solid = make_solid(type);
  std::vector<std::vector<Vec3>> records;
  std::vector<int> corners;
  for (const auto& face : solid.faces) {
    records.emplace_back();
    for (int v : face) records.back().push_back(solid.vertices[v]);
    corners.push_back(static_cast<int>(face.size()));
  }
  const auto symmetries = face_symmetries(records, corners, true);
  const double tilt = 10 * M_PI / 180;
  Mat3 best;
  double best_score = -1e9;
  for (int step = 0; step < 72; ++step) {
    const double turn = step * M_PI / 36;
    const Mat3 pose = axis_rotation({0, 1, 0}, turn);
    int at_start = 0;
    std::vector<bool> front(solid.faces.size());
    for (size_t f = 0; f < solid.faces.size(); ++f) {
      const Vec3 n = normalised(pose * face_centroid(solid, f));
      // Turned 10 degrees about y, then tilted 10 degrees toward the viewer.
      const double z =
          -std::sin(tilt) * n.y +
          std::cos(tilt) * (-std::sin(tilt) * n.x + std::cos(tilt) * n.z);
      front[f] = z <= -0.3;
      at_start += front[f];
    }
    const double score = at_start - std::fabs(turn - M_PI / 6) / 100 -
                         (front_kept_by_a_mirror(symmetries, front) ? 0 : 100);
    if (score > best_score) best_score = score, best = pose;
  }
  return best;
}

NetPlan choose_net(int type) { return choose_net(type, MIN_NET_MARGIN); }

NetPlan choose_net(int type, double required_margin) {
  std::vector<Candidate> candidates =
      collect_candidates(type, choose_pose(type));
  rank_by_size(&candidates);
  const std::string no_net = "no net of the " +
                             std::string(SOLID_RECORDS[type].key) + " (type " +
                             std::to_string(type) + ") ";
  if (candidates.empty())
    throw std::runtime_error(no_net + "lies flat without overlapping");

  // Step 3.
  const double largest = candidates[0].size;
  NetPlan best;
  bool found = false;
  double best_score = -1e9;
  for (size_t i = 0; i < std::min(candidates.size(), CANDIDATES_PLACED); ++i) {
    for (double shrink : SHRINK_STEPS) {
      NetPlan plan = candidates[i].plan;
      plan.scale = candidates[i].size * shrink;
      const double margin = place_for_animation(&plan);
      const double score = placed_score(candidates[i], plan, largest, margin);
      if (margin >= required_margin && score > best_score) {
        best_score = score;
        best = plan;
        found = true;
      }
      if (margin >= required_margin) break;
    }
  }
  if (!found)
    throw std::runtime_error(
        no_net + "keeps " + std::to_string(static_cast<int>(required_margin)) +
        " px from the border of its window through the fold-up animation");
  return best;
}

}  // namespace arkenta::datagen
