// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/CoverageSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <cmath>
#include <cstdint>

#include "engine/render/CoverageSimd.h"
// Per target, after highway.h.
#include "engine/render/BlendLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using blend::D;
using blend::DI;
using blend::VF;
using blend::VI;

// RoundedBoxDistance for the pixel centres x + 0.5 + lane, with the row's part worked out once.
struct BoxRow {
  VF cx, edgeX, radius, qy, oy2;
  BoxRow(D d, const RoundedBox& box, float py)
      : cx(hn::Set(d, box.cx)),
        edgeX(hn::Set(d, box.hx - box.r)),
        radius(hn::Set(d, box.r)),
        qy(hn::Set(d, std::fabs(py) - (box.hy - box.r))) {
    const VF oy = hn::Max(qy, hn::Zero(d));
    oy2 = hn::Mul(oy, oy);
  }
  HWY_INLINE VF Distance(D d, int x) const {
    const VF px = hn::Sub(hn::Add(hn::Iota(d, static_cast<float>(x)), hn::Set(d, 0.5f)), cx);
    const VF qx = hn::Sub(hn::Abs(px), edgeX);
    const VF ox = hn::Max(qx, hn::Zero(d));
    const VF inside = hn::Min(hn::Max(qx, qy), hn::Zero(d));
    return hn::Sub(hn::Add(hn::Sqrt(hn::Add(hn::Mul(ox, ox), oy2)), inside), radius);
  }
};

void BlendRoundedEdgeRowImpl(Color32* row, int y, int x0, int x1, const RoundedBox& box, bool border, float borderHalf,
                             Color color) {
  const D d;
  const DI di;
  const BoxRow at(d, box, static_cast<float>(y) + 0.5f - box.cy);
  const VF half = hn::Set(d, 0.5f), zero = hn::Zero(d), one = hn::Set(d, 1.0f), inset = hn::Set(d, borderHalf);
  const VF r = hn::Set(d, color.r), g = hn::Set(d, color.g), b = hn::Set(d, color.b), a = hn::Set(d, color.a);
  blend::ForEachVector(reinterpret_cast<int32_t*>(row), x0, x1, [&](int32_t* px, int x, int count) {
    const VF dist = at.Distance(d, x);
    const VF cover = border ? hn::Sub(half, hn::Sub(hn::Abs(hn::Add(dist, inset)), inset)) : hn::Sub(half, dist);
    const auto write = hn::And(hn::Gt(cover, zero), hn::FirstN(d, static_cast<size_t>(count)));
    if (hn::AllFalse(d, write)) return;
    const VI dst = hn::LoadU(di, px);
    hn::StoreU(blend::BlendOver(d, dst, r, g, b, hn::Mul(a, hn::Min(cover, one)), write), di, px);
  });
}

void BlendRoundedFadeRowImpl(Color32* row, int x0, int x1, float py, const RoundedBox& box, float invSoft,
                             Color color) {
  const D d;
  const DI di;
  const BoxRow at(d, box, py);
  const VF half = hn::Set(d, 0.5f), zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  const VF two = hn::Set(d, 2.0f), three = hn::Set(d, 3.0f), inv = hn::Set(d, invSoft);
  const VF r = hn::Set(d, color.r), g = hn::Set(d, color.g), b = hn::Set(d, color.b), a = hn::Set(d, color.a);
  blend::ForEachVector(reinterpret_cast<int32_t*>(row), x0, x1, [&](int32_t* px, int x, int count) {
    const VF t = hn::Min(hn::Max(hn::Sub(half, hn::Mul(at.Distance(d, x), inv)), zero), one);
    const auto write = hn::And(hn::Gt(t, zero), hn::FirstN(d, static_cast<size_t>(count)));
    if (hn::AllFalse(d, write)) return;
    const VF fade = hn::Mul(hn::Mul(t, t), hn::Sub(three, hn::Mul(two, t)));
    const VI dst = hn::LoadU(di, px);
    hn::StoreU(blend::BlendOver(d, dst, r, g, b, hn::Mul(a, fade), hn::And(write, hn::Gt(fade, zero))), di, px);
  });
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(BlendRoundedEdgeRowImpl);
HWY_EXPORT(BlendRoundedFadeRowImpl);

void BlendRoundedEdgeRow(Color32* row, int y, int x0, int x1, const RoundedBox& box, bool border, float borderHalf,
                         Color color) {
  if (x0 >= x1) return;
  HWY_DYNAMIC_DISPATCH(BlendRoundedEdgeRowImpl)(row, y, x0, x1, box, border, borderHalf, color);
}

void BlendRoundedFadeRow(Color32* row, int x0, int x1, float py, const RoundedBox& box, float invSoft, Color color) {
  if (x0 >= x1) return;
  HWY_DYNAMIC_DISPATCH(BlendRoundedFadeRowImpl)(row, x0, x1, py, box, invSoft, color);
}

}  // namespace engine
#endif
