// Pieces of a net: connected sets of its faces, the faces of a subtree of the
// net's tree, which a student can fold up on their own. A piece is a bit
// mask of face records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace arkenta {

// The faces each face of a net is hinged to, from the tree's parents (-1 for
// the root).
std::vector<std::vector<int>> net_tree_neighbours(
    const std::vector<int>& parent);

// The fewest faces of a piece of the net (given by each face's hinged
// neighbours) for which `wanted` holds, trying pieces smallest first; 0 when
// no piece of at most max_faces faces does. A tree of 20 faces has few
// enough pieces of each size; a graph with cycles may not, so the search
// also gives up (0) beyond MAX_PIECES pieces of one size.
constexpr size_t MAX_PIECES = 1 << 20;
int smallest_piece(const std::vector<std::vector<int>>& hinged,
                   const std::function<bool(uint32_t piece)>& wanted,
                   int max_faces);

}  // namespace arkenta
