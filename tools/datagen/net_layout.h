// Nets of the five solids: choosing a spanning tree of the face-adjacency
// graph, laying it out flat in the net window, and folding it up in 21
// stages into the solid centred on the origin.
#pragma once

#include <vector>

#include "data_files.h"
#include "solid_geometry.h"

namespace arkenta::datagen {

struct NetPlan {
  int type = 0;
  int root = 0;
  std::vector<int> parent;  // parent face in the tree, -1 for the root
  double turn = 0;          // radians: the net's turn within its plane
  Mat3 pose;                // the closed solid's orientation
  double scale = 1;         // circumradius of the solid
  double dx = 0, dy = 0;    // where the root face's centre lies when flat
};

// The points of every face record at fold position t (0 flat, 1 folded), in
// world coordinates: corners first, then edge midpoints.
std::vector<std::vector<Vec3>> folded_points(const NetPlan& plan, double t);

// The orientation of the closed solid that shows the quiz the most: as many
// faces as possible turn clearly into view, the solid as large as its slot
// allows, several faces in view from the first frame.
Mat3 choose_pose(int type);

// The plan the generator uses for a type: a net that does not overlap, as
// large as the candidate slot allows, fitting its window through the whole
// fold-up animation with required_margin pixels to spare (MIN_NET_MARGIN
// unless given). Throws std::runtime_error, naming the type, when no net
// does.
NetPlan choose_net(int type);
NetPlan choose_net(int type, double required_margin);

// The 21 stages of a plan in the object-file layout.
ObjectData build_object_data(const NetPlan& plan);

// The extra point k (>= corners) of a face record is the midpoint of the edge
// between these two corners.
void midpoint_edge(int corners, int point, int* a, int* b);

}  // namespace arkenta::datagen
