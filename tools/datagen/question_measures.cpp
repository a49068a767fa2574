/*
 * Rates how hard a wrong candidate is to tell from the right one, and how alike the three
 * candidates of a question are. measure_wrong folds the separate measures into one score, higher
 * for harder questions. choose_right_answers balances the shares from alike_shares first and uses
 * that score only between equal costs.
 */
#include "question_measures.h"

#include <algorithm>
#include <cmath>

#include "solids/net_pieces.h"

namespace arkenta::datagen {

int fold_count(const TypeAnalysis& a, const Colouring& right,
               const Colouring& wrong) {
  const int faces = static_cast<int>(right.size());
  // Per turn g of C, the faces f of C whose turned look W contradicts on a
  // seen face.
  std::vector<uint32_t> contradicted;
  std::vector<bool> matched(faces, false);  // W's face shows some look of C
  for (const auto& g : a.rotations) {
    const Colouring turned = mapped_colouring(g, right);
    // Bits number the faces before the turn, not their images, so the masks of all turns can be
    // tested against one piece of net.
    uint32_t mask = 0;
    for (int f = 0; f < faces; ++f) {
      const int image = g.face_image[f];
      if (!a.seen[image]) continue;
      if (wrong[image] != turned[image])
        mask |= 1u << f;
      else
        matched[image] = true;
    }
    contradicted.push_back(mask);
  }
  for (int f = 0; f < faces; ++f)
    if (a.seen[f] && !matched[f]) return 0;  // a look C does not have
  const int size = smallest_piece(
      a.hinged,
      [&](uint32_t piece) {
        // The piece must contradict every turn; one with an empty mask fits all seen faces, so no
        // piece passes.
        for (uint32_t mask : contradicted)
          if ((piece & mask) == 0) return false;
        return true;
      },
      faces);
  // A piece of 4 faces hangs together by 3 hinges, hence 3 folds.
  return size - 1;
}

WrongMeasures measure_wrong(const TypeAnalysis& a, const Colouring& right,
                            const Colouring& wrong) {
  WrongMeasures m;
  m.difference = difference(a, right, wrong);
  m.folds = fold_count(a, right, wrong);
  m.mirror = is_mirror_image(a, right, wrong);
  for (const auto& g : a.rotations) {
    const Colouring turned = mapped_colouring(g, right);
    bool agrees = true;
    for (size_t f = 0; f < wrong.size() && agrees; ++f)
      agrees = !a.in_front[f] || wrong[f] == turned[f];
    if (agrees) m.open_first_frame = true;
  }
  // With 11 seen faces, difference 2, a mirror image and 3 folds: log2(12 / 3) + 2 + 3 = 7.
  m.score = std::log2((a.seen_count + 1.0) / (m.difference + 1.0)) +
            2.0 * m.mirror + std::max(m.folds, 0) + 1.0 * m.open_first_frame;
  return m;
}

AlikeShares alike_shares(const int differences[3][3], int right) {
  int together[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (j != i) together[i] += differences[i][j];
  const int low = std::min({together[0], together[1], together[2]});
  const int high = std::max({together[0], together[1], together[2]});
  // Ties split the share: sums 4, 4, 6 give the first two 0.5 of most each.
  const int lows = std::count(together, together + 3, low);
  const int highs = std::count(together, together + 3, high);
  AlikeShares shares;
  if (together[right] == low) shares.most = 1.0 / lows;
  if (together[right] == high) shares.least = 1.0 / highs;
  return shares;
}

}  // namespace arkenta::datagen
