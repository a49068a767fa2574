#include "quiz/wrong_answer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "quiz/quiz_motion.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "solids/seen_faces.h"
#include "solids/vec3.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

// The looks a reason names, by colour slot: red, green, light blue, yellow.
// TRANSLATORS: what a face of a solid shows, put into {net_look} and
// {chosen_look} of a reason's sentence (the others below alike).
constexpr const char* PLAIN_LOOK = text_marker("plain gray");
constexpr const char* WHOLE_LOOKS[4] = {
    text_marker("all red"), text_marker("all green"),
    text_marker("all light blue"), text_marker("all yellow")};
constexpr const char* PATCHED_LOOKS[4] = {
    text_marker("gray with a red patch"),
    text_marker("gray with a green patch"),
    text_marker("gray with a light blue patch"),
    text_marker("gray with a yellow patch")};
constexpr const char* PATCHES[4] = {
    // TRANSLATORS: a patch on a face of a solid, put into {patch} of a
    // reason's sentence.
    text_marker("a red patch"), text_marker("a green patch"),
    text_marker("a light blue patch"), text_marker("a yellow patch")};
// The reason's sentences (the comment inside, where xgettext finds it
// before a string of several lines).
constexpr const char* LOOKS_SENTENCE = text_marker(
    // TRANSLATORS: a reason for a wrong answer, two lines (the "\n" starts
    // the second), each at most 57 characters with the longest look filled
    // in ("gray with a light blue patch"); a longer line is wrapped. The
    // looks are "plain gray", "all red", "gray with a red patch" and the
    // like.
    "On the net, this face is {net_look};\n"
    "on the one you chose it is {chosen_look}.");
constexpr const char* TURNED_PATCH_SENTENCE = text_marker(
    // TRANSLATORS: a reason for a wrong answer, two lines (the "\n" starts
    // the second), each at most 57 characters; {patch} is "a red patch" or
    // the like.
    "On the net, this face has {patch};\n"
    "on the one you chose it points the other way.");
constexpr const char* OTHER_PATCH_SENTENCE = text_marker(
    // TRANSLATORS: as the sentence before, when the patch on the chosen
    // solid has another shape.
    "On the net, this face has {patch};\n"
    "on the one you chose it has another shape.");
// Samples per edge of the grid that measures how much of a face differs.
constexpr int AREA_SAMPLES = 24;

Vec3 closed_point(int f, int k) {
  const Fixed* p = fold_stages[FOLD_STAGE_COUNT - 1][f][k];
  return {p[0] / 65536.0, p[1] / 65536.0, p[2] / 65536.0};
}

// The turns (proper) or the mirror images of the closed solid (stage 20 of
// fold_stages, which holds the type's object file), the identity first.
std::vector<FaceSymmetry> closed_solid_symmetries(int16_t type, bool proper) {
  const SolidRecord& info = SOLID_RECORDS[type];
  std::vector<std::vector<Vec3>> points(info.face_count);
  std::vector<int> corners(info.face_count);
  for (int f = 0; f < info.face_count; ++f) {
    for (int k = 0; k < info.points_per_face; ++k)
      points[f].push_back(closed_point(f, k));
    corners[f] = face_corners(type, f);
  }
  std::vector<FaceSymmetry> found;
  for (const FaceSymmetry& g : face_symmetries(points, corners, !proper))
    if (g.proper == proper && found.size() < MAX_SOLID_TURNS)
      found.push_back(g);
  return found;
}

// The look face record f shows, moved by a mirror image onto face_image[f]:
// the corners' order reverses, so the middle of an edge goes to the middle
// of the edge that ends at its first corner's image.
FaceLook mirrored_look(int16_t type, const FaceSymmetry& mirror, int16_t f,
                       FaceLook look) {
  const int corners = face_corners(type, f);
  FaceLook out{0, look.colour_slot};
  for (int position = 0; position < 2 * corners; ++position)
    if (look.points >> position & 1) {
      const int k = position / 2;
      const int image = position % 2 == 0
                            ? 2 * mirror.point_image[f][k]
                            : 2 * mirror.point_image[f][(k + 1) % corners] + 1;
      out.points |= static_cast<uint16_t>(1u << image);
    }
  return out;
}

// True when a mirror image of the right solid shows what the chosen one
// shows on every face.
bool is_mirror_image(int16_t type, const FaceLook* right_looks,
                     const FaceLook* chosen_looks) {
  const int faces = SOLID_RECORDS[type].face_count;
  for (const FaceSymmetry& mirror : closed_solid_symmetries(type, false)) {
    bool same = true;
    for (int f = 0; f < faces && same; ++f)
      same =
          mirrored_look(type, mirror, static_cast<int16_t>(f),
                        right_looks[f]) == chosen_looks[mirror.face_image[f]];
    if (same) return true;
  }
  return false;
}

// Every corner's position on the border.
uint16_t corner_positions(int corners) {
  uint16_t mask = 0;
  for (int k = 0; k < corners; ++k) mask |= static_cast<uint16_t>(1u << 2 * k);
  return mask;
}

// The border position of a stored point of face record f: the corners, and
// the extra points, each the middle of the edge between its neighbours in
// the ring.
int border_position(int16_t type, int16_t f, int point) {
  const int corners = face_corners(type, f);
  if (point < corners) return 2 * point;
  int a, b;
  midpoint_edge(corners, point, &a, &b);
  if (a < 0) return 2 * point;
  // The edge runs from the corner whose successor is the other.
  return 2 * ((a + 1) % corners == b ? a : b) + 1;
}

// The look's polygon on face f of the closed solid, in border order.
int look_polygon(int16_t type, int f, FaceLook look, Vec3* polygon) {
  const int corners = face_corners(type, f);
  int count = 0;
  for (int position = 0; position < 2 * corners; ++position) {
    if ((look.points >> position & 1) == 0) continue;
    const int k = position / 2;
    const Vec3 a = closed_point(f, k);
    if (position % 2 == 0) {
      polygon[count++] = a;
    } else {
      const Vec3 b = closed_point(f, (k + 1) % corners);
      polygon[count++] = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    }
  }
  return count;
}

bool inside(const Vec3* polygon, int count, Vec3 normal, Vec3 p) {
  for (int i = 0; i < count; ++i) {
    const Vec3 a = polygon[i], b = polygon[(i + 1) % count];
    if (dot(normal, cross(b - a, p - a)) < 0) return false;
  }
  return true;
}

// The share of face f (0 to 1) that shows another colour under one look
// than under the other, measured on a grid of points spread over the face.
double differing_share(int16_t type, int f, FaceLook a, FaceLook b) {
  const int corners = face_corners(type, f);
  Vec3 face[8], pa[8], pb[8];
  for (int k = 0; k < corners; ++k) face[k] = closed_point(f, k);
  Vec3 normal = cross(face[1] - face[0], face[2] - face[0]);
  const int na = look_polygon(type, f, a, pa);
  const int nb = look_polygon(type, f, b, pb);
  // The polygons run the face's way round only if their ring does.
  if (na >= 3 && dot(normal, cross(pa[1] - pa[0], pa[2] - pa[0])) < 0)
    normal = {-normal.x, -normal.y, -normal.z};
  int samples = 0, differing = 0;
  for (int k = 1; k + 1 < corners; ++k)  // a fan of triangles from corner 0
    for (int i = 0; i < AREA_SAMPLES; ++i)
      for (int j = 0; i + j < AREA_SAMPLES; ++j) {
        const double u = (i + 1.0 / 3) / AREA_SAMPLES;
        const double v = (j + 1.0 / 3) / AREA_SAMPLES;
        const Vec3 p{face[0].x + u * (face[k].x - face[0].x) +
                         v * (face[k + 1].x - face[0].x),
                     face[0].y + u * (face[k].y - face[0].y) +
                         v * (face[k + 1].y - face[0].y),
                     face[0].z + u * (face[k].z - face[0].z) +
                         v * (face[k + 1].z - face[0].z)};
        const int colour_a =
            na >= 3 && inside(pa, na, normal, p) ? a.colour_slot : -1;
        const int colour_b =
            nb >= 3 && inside(pb, nb, normal, p) ? b.colour_slot : -1;
        ++samples;
        differing += colour_a != colour_b;
      }
  return static_cast<double>(differing) / samples;
}

// The text's lines (one a '\n') as the reason's next lines.
void add_lines(WrongAnswerReason* reason, const char* text) {
  while (reason->line_count < WrongAnswerReason::MAX_LINES) {
    char* line = reason->lines[reason->line_count++];
    int n = 0;
    while (*text != '\0' && *text != '\n') {
      if (n < WrongAnswerReason::LINE_CHARS) line[n++] = *text;
      ++text;
    }
    line[n] = '\0';
    if (*text++ == '\0') return;
  }
}

// What face f shows on the net (and so on the right solid turned: would)
// and on the chosen one (shown): one sentence, in two lines.
void describe(int16_t type, int f, FaceLook would, FaceLook shown,
              WrongAnswerReason* reason) {
  const char* would_look = look_kind_phrase(type, f, would);
  const char* shown_look = look_kind_phrase(type, f, shown);
  const char* sentence = LOOKS_SENTENCE;
  if (would_look == shown_look) {
    // The same colour of patch: the same shape turned or mirrored, or
    // another shape.
    Vec3 a[8], b[8];
    const int na = look_polygon(type, f, would, a);
    const int nb = look_polygon(type, f, shown, b);
    const double area_a = spatial_polygon_area(a, na),
                 area_b = spatial_polygon_area(b, nb);
    sentence = na == nb && std::fabs(area_a - area_b) <= 0.01 * area_a
                   ? TURNED_PATCH_SENTENCE
                   : OTHER_PATCH_SENTENCE;
  }
  add_lines(reason, fill_text(text(sentence),
                              {{"net_look", text(would_look)},
                               {"chosen_look", text(shown_look)},
                               {"patch", text(PATCHES[would.colour_slot & 3])}})
                        .c_str());
}

}  // namespace

const char* const MIRROR_IMAGE_LINE =
    // TRANSLATORS: a reason's first line when the solid chosen is the
    // right one's mirror image: at most 57 characters (a longer one is
    // wrapped).
    text_marker("This one is the mirror image of the net's solid.");

const char* look_kind_phrase(int16_t type, int16_t face_record, FaceLook look) {
  const uint16_t all = corner_positions(face_corners(type, face_record));
  if (look.points == 0) return PLAIN_LOOK;
  if (look.points == all) return WHOLE_LOOKS[look.colour_slot & 3];
  return PATCHED_LOOKS[look.colour_slot & 3];
}

FaceLook face_look(int16_t type, int16_t face_record, uint8_t code) {
  const int corners = face_corners(type, face_record);
  const int pattern = face_pattern(code);
  const int8_t colour = static_cast<int8_t>(face_colour_slot(code));
  if (pattern == 0) return {0, -1};
  if (pattern == 1) return {corner_positions(corners), colour};
  int16_t indices[8];
  const int16_t count =
      ring_point_indices(corners, SOLID_RECORDS[type].points_per_face,
                         mark_sets[corners - 3][pattern - 2], indices);
  uint16_t points = 0;
  for (int i = 0; i < count; ++i)
    points |= static_cast<uint16_t>(
        1u << border_position(type, face_record, indices[i]));
  // The middle of an edge whose two corners are both taken lies on the
  // polygon's side and changes nothing.
  for (int k = 0; k < corners; ++k)
    if ((points >> 2 * k & 1) && (points >> 2 * ((k + 1) % corners) & 1))
      points &= static_cast<uint16_t>(~(1u << (2 * k + 1)));
  if (std::popcount(points) < 3) return {0, -1};
  return {points, colour};
}

FaceLook turned_look(const FaceSymmetry& turn, int16_t f, FaceLook look) {
  FaceLook out{0, look.colour_slot};
  for (int position = 0; position < 16; ++position)
    if (look.points >> position & 1) {
      // A turn keeps the corners' order, so an edge's middle goes to the
      // middle of the edge its first corner goes to.
      const int image = 2 * turn.point_image[f][position / 2] + position % 2;
      out.points |= static_cast<uint16_t>(1u << image);
    }
  return out;
}

void faces_seen_while_turning(int16_t type, bool seen[20]) {
  const SolidRecord& info = SOLID_RECORDS[type];
  // A full turn of the candidates is 90 frames of the question loop.
  constexpr int TURN_FRAMES = 90;
  const bool made_stack = matrix_stack == nullptr;
  if (made_stack) create_matrix_stack();
  push_matrix();
  load_identity();
  start_turns(rotate_about_axis);
  double nearest[20];
  std::fill(nearest, nearest + 20, 1e18);
  for (int frame = 0; frame < TURN_FRAMES; ++frame) {
    for (int f = 0; f < info.face_count; ++f) {
      double depth = 0;
      for (int k = 0; k < face_corners(type, f); ++k) {
        const Fixed* p = fold_stages[FOLD_STAGE_COUNT - 1][f][k];
        Fixed out[4];
        transform_point(p[0], p[1], p[2], FIXED_ONE, out);
        depth += out[2];
      }
      nearest[f] = std::min(nearest[f], depth);
    }
    frame_turn(rotate_about_axis);
  }
  pop_matrix();
  if (made_stack) destroy_matrix_stack();
  for (int f = 0; f < info.face_count; ++f) {
    std::vector<Vec3> points;
    for (int k = 0; k < info.points_per_face; ++k)
      points.push_back(closed_point(f, k));
    seen[f] =
        nearest[f] <= seen_depth_limit(points, face_corners(type, f)) * 65536;
  }
}

bool explain_wrong_answer(int16_t type, uint8_t right, uint8_t chosen,
                          WrongAnswerReason* reason) {
  return explain_wrong_answer(type, face_codes[type][right],
                              face_codes[type][chosen], reason);
}

bool explain_wrong_answer(int16_t type, const uint8_t* right_codes,
                          const uint8_t* chosen_codes,
                          WrongAnswerReason* reason) {
  const int faces = SOLID_RECORDS[type].face_count;
  const std::vector<FaceSymmetry> turns = closed_solid_symmetries(type, true);
  const int turn_count = static_cast<int>(turns.size());
  FaceLook right_looks[20], chosen_looks[20];
  for (int n = 0; n < faces; ++n) {
    const int16_t f = FACE_MAP[type][n];
    right_looks[f] = face_look(type, f, right_codes[n]);
    chosen_looks[f] = face_look(type, f, chosen_codes[n]);
  }
  // The reason speaks only of faces the student saw clearly while the
  // solids turned; should no turn differ on such a face (an unfair
  // question), of any.
  bool seen[20];
  faces_seen_while_turning(type, seen);
  bool counted[20];
  for (int f = 0; f < faces; ++f) counted[f] = seen[f];
  // Every turn differs on a seen face when the question is fair.
  bool fair = true;
  for (int t = 0; t < turn_count && fair; ++t) {
    bool differs = false;
    for (int f = 0; f < faces && !differs; ++f)
      differs =
          seen[turns[t].face_image[f]] &&
          !(turned_look(turns[t], static_cast<int16_t>(f), right_looks[f]) ==
            chosen_looks[turns[t].face_image[f]]);
    fair = differs;
  }
  if (!fair)
    for (int f = 0; f < faces; ++f) counted[f] = true;

  // The turn of the right solid that agrees with the chosen one on the most
  // counted faces.
  int best = -1, best_agreeing = -1;
  FaceLook placed[20], best_placed[20];
  for (int t = 0; t < turn_count; ++t) {
    for (int f = 0; f < faces; ++f)
      placed[turns[t].face_image[f]] =
          turned_look(turns[t], static_cast<int16_t>(f), right_looks[f]);
    int agreeing = 0, all_agreeing = 0;
    for (int f = 0; f < faces; ++f) {
      agreeing += counted[f] && placed[f] == chosen_looks[f];
      all_agreeing += placed[f] == chosen_looks[f];
    }
    if (all_agreeing == faces) return false;  // the chosen one is right
    if (agreeing > best_agreeing) {
      best = t;
      best_agreeing = agreeing;
      std::memcpy(best_placed, placed, sizeof placed);
    }
  }
  if (best < 0) return false;

  // Of the counted faces that still differ, the one that differs over most
  // of its area.
  int face = -1;
  double largest = -1;
  for (int n = 0; n < faces; ++n) {
    const int f = FACE_MAP[type][n];
    if (!counted[f] || best_placed[f] == chosen_looks[f]) continue;
    const double share =
        differing_share(type, f, best_placed[f], chosen_looks[f]);
    if (share > largest + 1e-9) {
      largest = share;
      face = f;
    }
  }
  reason->turn = turns[best];
  reason->candidate_face = static_cast<int16_t>(face);
  reason->net_face = 0;
  for (int f = 0; f < faces; ++f)
    if (turns[best].face_image[f] == face)
      reason->net_face = static_cast<int16_t>(f);

  // Spin the face's centre into the plane x = 0 in front, then tilt it onto
  // the line of sight (the viewer looks along +z).
  Vec3 c{0, 0, 0};
  for (int k = 0; k < face_corners(type, face); ++k) {
    const Vec3 p = closed_point(face, k);
    c = {c.x + p.x, c.y + p.y, c.z + p.z};
  }
  const double spin = std::atan2(c.x, -c.z);
  const double tilt = std::atan2(-c.y, std::hypot(c.x, c.z));
  reason->spin = spin / DEGREES_TO_RADIANS;
  reason->tilt = tilt / DEGREES_TO_RADIANS;
  reason->line_count = 0;
  if (is_mirror_image(type, right_looks, chosen_looks))
    add_lines(reason, text(MIRROR_IMAGE_LINE));
  describe(type, face, best_placed[face], chosen_looks[face], reason);
  return true;
}

}  // namespace arkenta
