// Pieces grow one hinged face at a time, so every piece of k + 1 faces is
// some piece of k faces with one neighbour added.
#include "solids/net_pieces.h"

#include <algorithm>
#include <unordered_set>

namespace arkenta {

std::vector<std::vector<int>> net_tree_neighbours(
    const std::vector<int>& parent) {
  const int faces = static_cast<int>(parent.size());
  std::vector<std::vector<int>> hinged(faces);
  for (int f = 0; f < faces; ++f)
    if (parent[f] >= 0 && parent[f] < faces) {
      hinged[f].push_back(parent[f]);
      hinged[parent[f]].push_back(f);
    }
  return hinged;
}

int smallest_piece(const std::vector<std::vector<int>>& hinged,
                   const std::function<bool(uint32_t piece)>& wanted,
                   int max_faces) {
  const int faces = std::min(static_cast<int>(hinged.size()), 32);
  std::vector<uint32_t> pieces;
  for (int f = 0; f < faces; ++f) pieces.push_back(1u << f);
  for (int size = 1; size <= std::min(max_faces, faces); ++size) {
    for (uint32_t p : pieces)
      if (wanted(p)) return size;
    std::unordered_set<uint32_t> grown;
    for (uint32_t p : pieces)
      for (int f = 0; f < faces; ++f)
        if (p >> f & 1)
          for (int g : hinged[f])
            if (g >= 0 && g < faces && !(p >> g & 1)) grown.insert(p | 1u << g);
    if (grown.size() > MAX_PIECES) return 0;
    pieces.assign(grown.begin(), grown.end());
    std::sort(pieces.begin(), pieces.end());  // the same order every run
  }
  return 0;
}

}  // namespace arkenta
