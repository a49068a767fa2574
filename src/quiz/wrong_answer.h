// Why a chosen candidate is not the folded net: the turn of the right solid
// that agrees with it on the most faces, a face where they still differ, the
// face of the flat net that folds onto that place, and the lines that say
// what that face shows on the net (and on the right solid at that turn) and
// on the chosen one.
#pragma once

#include <cstdint>

#include "solids/solid_turns.h"

namespace arkenta {

// What a face shows: the corners of its coloured polygon as positions on
// the face's border (position 2k is corner k, 2k + 1 the middle of the edge
// from corner k to corner k + 1), none for a plain light grey face; and
// their colour slot.
struct FaceLook {
  uint16_t points;
  int8_t colour_slot;
  bool operator==(const FaceLook& o) const {
    return points == o.points && (points == 0 || colour_slot == o.colour_slot);
  }
};

// The look of a face code on face record face_record of the type (its
// patch from the mark sets of that face's corner count).
FaceLook face_look(int16_t type, int16_t face_record, uint8_t code);
// The look face record f shows, moved by a turn onto face_image[f].
FaceLook turned_look(const FaceSymmetry& turn, int16_t f, FaceLook look);

struct WrongAnswerReason {
  FaceSymmetry turn;       // of the right solid, agreeing most with the chosen
  int16_t candidate_face;  // face record of the chosen solid that differs
  int16_t net_face;        // face record of the net that folds onto it
  // Degrees for rotate_about_axis from the identity, about x then about y
  // (the spin acts first), that turn candidate_face straight at the viewer.
  double tilt;
  double spin;
  // The words, in the language chosen (UTF-8): the mirror line first when
  // the chosen one is the right one's mirror image, then what the face
  // shows on the net, then what it shows on the chosen solid. A line too
  // long for the box is wrapped where it is shown.
  static constexpr int MAX_LINES = 6;
  static constexpr int LINE_CHARS = 120;
  char lines[MAX_LINES][LINE_CHARS + 1];
  int16_t line_count;
};

// "This one is the mirror image of the net's solid." (the catalogue's key)
extern const char* const MIRROR_IMAGE_LINE;

// How a look is said, the catalogue's key: "plain gray", "all red", "gray
// with a red patch".
const char* look_kind_phrase(int16_t type, int16_t face_record, FaceLook look);

// The faces of the closed solid in fold_stages that the candidates' full turn
// shows clearly: in some frame the mean depth of a face's corners comes
// within SEEN_FACING of the inradius toward the viewer (solids/seen_faces.h).
void faces_seen_while_turning(int16_t type, bool seen[20]);

// Explains why colouring `chosen` is not colouring `right` turned, for the
// type whose object file fold_stages holds, with a face that shows clearly
// during the turn (the turn of the right solid agreeing most on such faces,
// and a face of them where it still differs); when it is the right one's
// mirror image on every face, the line says so. False when no turn of the
// right solid differs from it at all.
bool explain_wrong_answer(int16_t type, uint8_t right, uint8_t chosen,
                          WrongAnswerReason* reason);
// The same for two colourings given as their face codes (logical face
// order), of any solid's record: one not among the shapes file's types
// brings its own.
bool explain_wrong_answer(int16_t type, const uint8_t* right_codes,
                          const uint8_t* chosen_codes,
                          WrongAnswerReason* reason);

}  // namespace arkenta
