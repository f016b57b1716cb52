#pragma once
// All silhouettes of the level list on one picture, in level order, to judge them by eye.
#include <vector>

#include "engine/render/Image.h"

namespace silhouettes {

// Opaque pixels show light on a dark ground; `columns` pictures per row, each stood
// upright (base down) and drawn twice the size, the way a player thinks of the object.
engine::Image MakeContactSheet(const std::vector<engine::Image>& pictures, int columns);

}  // namespace silhouettes
