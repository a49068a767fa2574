// Nets of the solids as the generator chooses them: a spanning tree of
// the face-adjacency graph, laid out flat in the net window, and its 21 fold
// stages in the object-file layout.
#pragma once

#include <vector>

#include "data_files.h"
#include "solids/net_folding.h"

namespace arkenta::datagen {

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

}  // namespace arkenta::datagen
