#pragma once
// The colours every screen's buttons and counters share, so the screens stay one family.
#include "engine/math/Color.h"

namespace Scenes {
inline constexpr engine::Color kGreen{0.22f, 0.66f, 0.34f, 1};
inline constexpr engine::Color kGold{0.96f, 0.72f, 0.16f, 1};
inline constexpr engine::Color kRed{0.86f, 0.27f, 0.2f, 1};
}  // namespace Scenes
