#pragma once
// One colour blended over a row of pixels, several at a time. Built for every instruction
// set Highway knows and picked at run time; the same arithmetic, in the same order and
// without fused multiply-adds, as BlendOver, so the bytes are the same on every machine.
#include "engine/math/Color.h"

namespace engine {

// BlendOver(row[i], color) for i in [0, count).
void BlendRow(Color32* row, int count, Color color);

}  // namespace engine
