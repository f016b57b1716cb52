// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each further instruction set, so it must keep
// naming this very file.
#define HWY_TARGET_INCLUDE "engine/render/SetupSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/SetupSimd.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void SetUpPlanesImpl(const float* c0, const float* c1, const float* c2, double dx1, double dy1, double dx2,
                     double dy2, double invDet, uint32_t lanes, SetupTriangle& t) {
  const hn::CappedTag<double, kPlaneStride> d;
  // Has as many float lanes as d has doubles, so each step widens n floats into one full vector.
  const hn::Rebind<float, decltype(d)> df;
  const size_t n = hn::Lanes(d);
  const auto vdx1 = hn::Set(d, dx1), vdy1 = hn::Set(d, dy1), vdx2 = hn::Set(d, dx2), vdy2 = hn::Set(d, dy2);
  const auto inv = hn::Set(d, invDet);
  for (size_t k = 0; k < static_cast<size_t>(kPlaneStride); k += n) {
    const auto f0 = hn::LoadU(df, c0 + k);
    const auto v0 = hn::PromoteTo(d, f0);
    const auto d1 = hn::Sub(hn::PromoteTo(d, hn::LoadU(df, c1 + k)), v0);
    const auto d2 = hn::Sub(hn::PromoteTo(d, hn::LoadU(df, c2 + k)), v0);
    // Solves d1 = ddx * dx1 + ddy * dy1 and d2 = ddx * dx2 + ddy * dy2. With offsets (4, 0) and
    // (0, 2), invDet is 1/8, and d1 = 8, d2 = 6 give ddx = 16/8 = 2 and ddy = 24/8 = 3.
    const auto ddx = hn::Mul(hn::Sub(hn::Mul(d1, vdy2), hn::Mul(d2, vdy1)), inv);
    const auto ddy = hn::Mul(hn::Sub(hn::Mul(d2, vdx1), hn::Mul(d1, vdx2)), inv);
    // The mask's first lane takes the lowest bit, so place k's bit moves to bit 0: with n = 4 and
    // k = 4, lanes = 0x90 leaves 9, keeping places 4 and 7. LoadMaskBits may read eight bytes,
    // hence the array's size.
    const uint32_t bits = lanes >> k;
    const uint8_t bytes[8] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8)};
    const auto keep = hn::LoadMaskBits(df, bytes);
    hn::StoreU(hn::IfThenElseZero(keep, f0), df, t.base + k);
    hn::StoreU(hn::IfThenElseZero(keep, hn::DemoteTo(df, ddx)), df, t.ddx + k);
    hn::StoreU(hn::IfThenElseZero(keep, hn::DemoteTo(df, ddy)), df, t.ddy + k);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(SetUpPlanesImpl);
void SetUpPlanes(const float* c0, const float* c1, const float* c2, double dx1, double dy1, double dx2, double dy2,
                 double invDet, uint32_t lanes, SetupTriangle& t) {
  HWY_DYNAMIC_DISPATCH(SetUpPlanesImpl)(c0, c1, c2, dx1, dy1, dx2, dy2, invDet, lanes, t);
}
}  // namespace engine
#endif
