#pragma once
// A triangle's planes, several values at a time. Built for every instruction set Highway
// knows and picked at run time; the same double arithmetic in the same order, without fused
// multiply-adds, on every one, so a triangle's planes do not depend on the machine.
#include <cstdint>

#include "engine/render/Rasterizer.h"

namespace engine {

// Corner 1 lies (dx1, dy1) pixels from corner 0 and corner 2 (dx2, dy2); invDet is
// 1 / (dx1 * dy2 - dx2 * dy1). Each corner holds kPlaneStride values. For every place k
// whose bit is set in `lanes`, t.base[k] is corner 0's value and t.ddx[k], t.ddy[k] its
// change per pixel across and down; every other place is set to 0.
void SetUpPlanes(const float* c0, const float* c1, const float* c2, double dx1, double dy1, double dx2, double dy2,
                 double invDet, uint32_t lanes, SetupTriangle& t);

}  // namespace engine
