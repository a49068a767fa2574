// A net to cut out and fold: which edges are folds (hinges between two faces
// of the flat net), which are cut, and one glue tab for every pair of cut
// edges that meet when the net is folded up.
#pragma once

#include <string>
#include <vector>

#include "net_edges.h"
#include "sheet_data.h"
#include "solids/plane_polygons.h"

namespace arkenta::sheets {

struct GlueTab {
  NetEdge carrier;  // the cut edge the tab hangs from
  NetEdge partner;  // the cut edge it is glued under when folded
  // In the flat net's world units: the carrier edge's two ends, then the
  // tab's two far corners.
  std::vector<Vec2> outline;
};

struct FoldableNet {
  std::vector<EdgePair> hinges;
  std::vector<GlueTab> tabs;
  std::vector<NetEdge> cuts;  // cut edges without a tab
};

// The corners of face f of the flat net in the plane.
std::vector<Vec2> flat_face(const SolidData& solid, int f);

// Plans the tabs so that none overlaps a face or another tab. False, with a
// one-line reason, when the object file's net and solid do not fit together
// or no placement of the tabs is free of overlaps.
bool plan_foldable_net(const SolidData& solid, FoldableNet* net,
                       std::string* error);

}  // namespace arkenta::sheets
