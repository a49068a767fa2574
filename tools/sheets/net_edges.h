// How the edges of a solid's flat net meet when it is folded up: the hinges
// (edges that lie together in the flat net too) and the pairs that meet only
// on the closed solid; and, on the way, the check that the flat net folds up
// into the closed solid at all.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sheet_data.h"

namespace arkenta::sheets {

// Edge k of a face record runs from corner k to corner k + 1.
struct NetEdge {
  int face = 0;
  int edge = 0;
  bool operator==(const NetEdge& o) const {
    return face == o.face && edge == o.edge;
  }
};
using EdgePair = std::pair<NetEdge, NetEdge>;

struct NetEdges {
  std::vector<EdgePair> hinges;  // together in the flat net and when folded
  std::vector<EdgePair> glued;   // together only when folded
};

// Pairs every edge with the one it meets on the closed solid. False, with a
// one-line reason naming the object file, when the flat net does not fold up
// into the closed solid: a face of the net that is not its face of the solid
// laid flat (another shape, out of the plane, or turned over), an edge of the
// solid not shared by exactly two faces, or hinges that do not hold the net
// together as one piece.
bool pair_net_edges(const SolidData& solid, NetEdges* edges,
                    std::string* error);

}  // namespace arkenta::sheets
