#pragma once
// All silhouettes of the level list on one picture, in level order, to judge them by eye.
#include <vector>

#include "engine/render/Image.h"

namespace silhouettes {

// Opaque pixels show light on a dark ground; `columns` pictures per row.
engine::Image MakeContactSheet(const std::vector<engine::Image>& pictures, int columns);

}  // namespace silhouettes
