// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/FadeSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include "engine/render/FadeSimd.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using D = hn::CappedTag<float, 16>;

void RoundedBoxFadeRowImpl(float* out, int firstX, int count, float cx, float py, float hx, float hy, float r,
                           float invSoft) {
  const D d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const auto zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  // The row's part of the distance: the same for every pixel.
  const auto qy = hn::Set(d, std::fabs(py) - (hy - r));
  const auto oy = hn::Max(qy, zero);
  const auto oy2 = hn::Mul(oy, oy);
  const auto edge = hn::Set(d, hx - r), radius = hn::Set(d, r), inv = hn::Set(d, invSoft);
  const auto half = hn::Set(d, 0.5f), three = hn::Set(d, 3.0f), two = hn::Set(d, 2.0f);
  for (int i = 0; i < count; i += lanes) {
    const auto px = hn::Sub(hn::Add(hn::Iota(d, static_cast<float>(firstX + i)), half), hn::Set(d, cx));
    const auto qx = hn::Sub(hn::Abs(px), edge);
    const auto ox = hn::Max(qx, zero);
    const auto inside = hn::Min(hn::Max(qx, qy), zero);
    const auto dist = hn::Sub(hn::Add(hn::Sqrt(hn::Add(hn::Mul(ox, ox), oy2)), inside), radius);
    const auto t = hn::Min(hn::Max(hn::Sub(half, hn::Mul(dist, inv)), zero), one);
    const auto smooth = hn::Mul(hn::Mul(t, t), hn::Sub(three, hn::Mul(two, t)));
    hn::StoreU(hn::IfThenElseZero(hn::Gt(t, zero), smooth), d, out + i);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(RoundedBoxFadeRowImpl);
void RoundedBoxFadeRow(float* out, int firstX, int count, float cx, float py, float hx, float hy, float r,
                       float invSoft) {
  HWY_DYNAMIC_DISPATCH(RoundedBoxFadeRowImpl)(out, firstX, count, cx, py, hx, hy, r, invSoft);
}
}  // namespace engine
#endif
