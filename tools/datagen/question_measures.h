// How hard a question is, and whether its answer can be found without the
// net. The measures are defined once here, for the generator that grades its
// questions by them and for the checker that proves them on the files.
#pragma once

#include "type_analysis.h"

namespace arkenta::datagen {

// One wrong candidate W against the right colouring C.
struct WrongMeasures {
  int difference = 0;   // d(C, W): the fewest seen faces where W differs
  int folds = -1;       // F; -1 when no piece of the net tells W from C
  bool mirror = false;  // W is a mirror image of C on every seen face
  bool open_first_frame = false;  // some turn of C agrees in the first frame
  double score = 0;
};

// score = log2((s + 1) / (d + 1)) + 2 [mirror] + F + [open in the first
// frame], s the faces seen in a full turn.
WrongMeasures measure_wrong(const TypeAnalysis& a, const Colouring& right,
                            const Colouring& wrong);

// The fold count F: the fewest hinges of the net to fold into a piece of C
// that W cannot show under any turn (the piece's faces less one); 0 also when
// W shows a face look no face of C has; -1 when no piece does.
int fold_count(const TypeAnalysis& a, const Colouring& right,
               const Colouring& wrong);

// The shortcut of a test-wise student who never looks at the net: with
// d(X, Y) + d(X, Z) as how alike candidate X is to the other two, the share
// of the pick "most alike" (smallest) and of "least alike" (largest) that
// lands on candidate `right` (a tie of k that includes it counts 1/k).
struct AlikeShares {
  double most = 0;
  double least = 0;
};
// differences[i][j] = d(colouring i, colouring j) of the three candidates.
AlikeShares alike_shares(const int differences[3][3], int right);

}  // namespace arkenta::datagen
