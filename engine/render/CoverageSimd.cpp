// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/CoverageSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstdint>

#include "engine/render/CoverageSimd.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FadeSimd.h"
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
  const BoxRow at(d, box, static_cast<float>(y) + 0.5f - box.cy);
  const VF half = hn::Set(d, 0.5f), zero = hn::Zero(d), one = hn::Set(d, 1.0f), inset = hn::Set(d, borderHalf);
  const VF r = hn::Set(d, color.r), g = hn::Set(d, color.g), b = hn::Set(d, color.b), a = hn::Set(d, color.a);
  blend::ForEachVector(reinterpret_cast<int32_t*>(row), x0, x1, [&](int32_t* px, int x, int count) {
    const VF dist = at.Distance(d, x);
    const VF cover = border ? hn::Sub(half, hn::Sub(hn::Abs(hn::Add(dist, inset)), inset)) : hn::Sub(half, dist);
    const auto write = hn::And(hn::Gt(cover, zero), hn::FirstN(d, static_cast<size_t>(count)));
    if (hn::AllFalse(d, write)) return;
    const VI dst = blend::LoadPixels(px, count);
    blend::StorePixels(blend::BlendOver(d, dst, r, g, b, hn::Mul(a, hn::Min(cover, one)), write), px, count);
  });
}

void BlendRoundedFadeRowImpl(Color32* row, int x0, int x1, float py, const RoundedBox& box, float invSoft,
                             Color color) {
  const D d;
  const BoxRow at(d, box, py);
  const VF half = hn::Set(d, 0.5f), zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  const VF two = hn::Set(d, 2.0f), three = hn::Set(d, 3.0f), inv = hn::Set(d, invSoft);
  const VF r = hn::Set(d, color.r), g = hn::Set(d, color.g), b = hn::Set(d, color.b), a = hn::Set(d, color.a);
  blend::ForEachVector(reinterpret_cast<int32_t*>(row), x0, x1, [&](int32_t* px, int x, int count) {
    const VF t = hn::Min(hn::Max(hn::Sub(half, hn::Mul(at.Distance(d, x), inv)), zero), one);
    const auto write = hn::And(hn::Gt(t, zero), hn::FirstN(d, static_cast<size_t>(count)));
    if (hn::AllFalse(d, write)) return;
    const VF fade = hn::Mul(hn::Mul(t, t), hn::Sub(three, hn::Mul(two, t)));
    const VI dst = blend::LoadPixels(px, count);
    blend::StorePixels(blend::BlendOver(d, dst, r, g, b, hn::Mul(a, fade), hn::And(write, hn::Gt(fade, zero))), px,
                       count);
  });
}

// `rows` rows of `count` pixels: row k starts at first + k * step and reads its coverage
// from coverage + k * coverageStride.
void BlendCoverageRowsImpl(Color32* first, ptrdiff_t step, const uint8_t* coverage, ptrdiff_t coverageStride,
                           int count, int rows, Color color) {
  const D d;
  const DI di;
  const hn::Rebind<uint8_t, D> d8;
  const int lanes = static_cast<int>(hn::Lanes(d));
  constexpr float kInv255 = 1.0f / 255.0f;
  const VF r = hn::Set(d, color.r), g = hn::Set(d, color.g), b = hn::Set(d, color.b), a = hn::Set(d, color.a);
  const VF inv255 = hn::Set(d, kInv255);
  const VI full = hn::Set(di, 255);
  // Most of a glyph is fully covered or clear: with an opaque colour those lanes are the
  // colour's own bytes, as BlendOver makes them.
  const bool opaque = color.a >= 1.0f;
  const VI solid = hn::Set(di, static_cast<int32_t>(std::bit_cast<uint32_t>(Color32::From(color))));
  auto blend = [&](int32_t* p, const uint8_t* c, int n) {
    const auto live = hn::FirstN(di, static_cast<size_t>(n));
#if HWY_MEM_OPS_MIGHT_FAULT
    uint8_t padded[blend::kMaxLanes] = {};
    const uint8_t* bytes = c;
    if (n < lanes) {
      hn::SafeCopyN(static_cast<size_t>(n), d8, c, padded);
      bytes = padded;
    }
    const VI cover = hn::IfThenElseZero(live, hn::PromoteTo(di, hn::LoadU(d8, bytes)));
#else
    const VI cover = hn::IfThenElseZero(
        live, hn::PromoteTo(di, n < lanes ? hn::MaskedLoad(hn::FirstN(d8, static_cast<size_t>(n)), d8, c)
                                          : hn::LoadU(d8, c)));
#endif
    const auto write = hn::Ne(cover, hn::Zero(di));
    if (hn::AllFalse(di, write)) return;
    const VI dst = blend::LoadPixels(p, n);
    if (opaque && hn::AllTrue(di, hn::Or(hn::Eq(cover, full), hn::Not(write)))) {
      blend::StorePixels(hn::IfThenElse(write, solid, dst), p, n);
      return;
    }
    // The alpha as the one-pixel code forms it: the byte scaled to 0..1, then times the colour's.
    const VF alpha = hn::Mul(a, hn::Mul(hn::ConvertTo(d, cover), inv255));
    blend::StorePixels(blend::BlendOver(d, dst, r, g, b, alpha, hn::RebindMask(d, write)), p, n);
  };
  for (int k = 0; k < rows; ++k) {
    const uint8_t* cover = coverage + k * coverageStride;
    blend::ForEachVector(reinterpret_cast<int32_t*>(first + k * step), 0, count,
                         [&](int32_t* p, int x, int n) { blend(p, cover + x, n); });
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(BlendRoundedEdgeRowImpl);
HWY_EXPORT(BlendRoundedFadeRowImpl);
HWY_EXPORT(BlendCoverageRowsImpl);

namespace {

// The part of [x0, x1) of a row (centre py relative to the box) where every pixel has the
// same distance: where qx = |px| - (hx - r) <= min(qy, 0), the x term drops out of the
// formula. qx only grows with |px|, so the part is one run, found from the box and then
// checked exactly at its ends.
void FlatRun(const RoundedBox& box, float py, int x0, int x1, int& first, int& end) {
  first = end = x0;
  const float edge = box.hx - box.r;
  const float limit = std::min(std::fabs(py) - (box.hy - box.r), 0.0f);
  const float reach = edge + limit - 1.0f;  // a pixel inside what rounding could change
  if (!(reach > 0)) return;
  auto flat = [&](int x) { return std::fabs(static_cast<float>(x) + 0.5f - box.cx) - edge <= limit; };
  auto column = [&](double v) {
    return static_cast<int>(std::clamp(v, static_cast<double>(x0), static_cast<double>(x1)));
  };
  int a = column(std::ceil(static_cast<double>(box.cx) - reach - 0.5));
  int b = column(std::floor(static_cast<double>(box.cx) + reach - 0.5) + 1.0);
  while (a < b && !flat(a)) ++a;
  while (b > a && !flat(b - 1)) --b;
  first = a;
  end = b;
}

// Runs `vector` over [x0, x1) but for the flat run, which gets `flatColor` (its alpha the
// run's coverage times the colour's) in one BlendRow, or nothing when `cover` is not above 0.
template <class VectorFn, class CoverFn>
void SplitAtFlatRun(Color32* row, int x0, int x1, float py, const RoundedBox& box, Color color, CoverFn&& cover,
                    VectorFn&& vector) {
  int first, end;
  FlatRun(box, py, x0, x1, first, end);
  if (first >= end) {
    vector(x0, x1);
    return;
  }
  const float alpha = cover(RoundedBoxDistance(static_cast<float>(first) + 0.5f - box.cx, py, box.hx, box.hy, box.r));
  if (alpha > 0) BlendRow(row + first, end - first, {color.r, color.g, color.b, color.a * alpha});
  vector(x0, first);
  vector(end, x1);
}

}  // namespace

void BlendRoundedEdgeRow(Color32* row, int y, int x0, int x1, const RoundedBox& box, bool border, float borderHalf,
                         Color color) {
  if (x0 >= x1) return;
  const float py = static_cast<float>(y) + 0.5f - box.cy;
  SplitAtFlatRun(
      row, x0, x1, py, box, color,
      [&](float d) {
        const float a = border ? 0.5f - (std::fabs(d + borderHalf) - borderHalf) : 0.5f - d;
        return a > 0 ? std::min(a, 1.0f) : 0.0f;
      },
      [&](int from, int to) {
        if (from < to) HWY_DYNAMIC_DISPATCH(BlendRoundedEdgeRowImpl)(row, y, from, to, box, border, borderHalf, color);
      });
}

void BlendRoundedFadeRow(Color32* row, int x0, int x1, float py, const RoundedBox& box, float invSoft, Color color) {
  if (x0 >= x1) return;
  SplitAtFlatRun(
      row, x0, x1, py, box, color,
      [&](float d) {
        const float t = std::min(std::max(0.5f - d * invSoft, 0.0f), 1.0f);
        return t > 0 ? t * t * (3.0f - 2.0f * t) : 0.0f;
      },
      [&](int from, int to) {
        if (from < to) HWY_DYNAMIC_DISPATCH(BlendRoundedFadeRowImpl)(row, from, to, py, box, invSoft, color);
      });
}

void BlendCoverageRow(Color32* row, const uint8_t* coverage, int count, Color color) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(BlendCoverageRowsImpl)(row, 0, coverage, 0, count, 1, color);
}

void BlendCoverageRows(Color32* first, ptrdiff_t step, const uint8_t* coverage, ptrdiff_t coverageStride, int count,
                       int rows, Color color) {
  if (count > 0 && rows > 0)
    HWY_DYNAMIC_DISPATCH(BlendCoverageRowsImpl)(first, step, coverage, coverageStride, count, rows, color);
}

}  // namespace engine
#endif
