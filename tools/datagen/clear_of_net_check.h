// The words practice and the review show over a question, held to the net
// of every question: drawn by the program's own code on a page, no pixel of
// a reason's box or of a message's, nor of the cells either saves, lies on
// a pixel of the flat net.
#pragma once

#include <string>
#include <vector>

#include "data_files.h"

namespace arkenta::datagen {

// For one type whose stages and face codes the program's tables hold (as
// RenderedLooks puts them): every question's net, both wrong candidates'
// reasons and every message. Failures name the question; the result is
// the summary line.
std::string check_boxes_clear_of_net(int type, const ShapesData& shapes,
                                     std::vector<std::string>* failures);

}  // namespace arkenta::datagen
