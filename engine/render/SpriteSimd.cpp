// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/SpriteSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/render/SpriteSimd.h"
// Per target, after highway.h.
#include "engine/render/BlendLanes-inl.h"
#include "engine/render/TextureLanes-inl.h"

#ifndef ENGINE_RENDER_SPRITE_SIMD_SHARED_
#define ENGINE_RENDER_SPRITE_SIMD_SHARED_
namespace engine::sprite_detail {
// TurnedSpriteRun for the rows of one sprite over the columns [x0, x1): what does not
// change from row to row is worked out once.
class TurnedRuns {
 public:
  TurnedRuns(const SpriteMapping& m, int x0, int x1)
      : m_OriginY(m.originY), m_X0(x0), m_X1(x1), m_Cos(m.cosA), m_Sin(m.sinA) {
    const double px = static_cast<double>(m.originX);
    const double xs = std::max(std::fabs(static_cast<double>(x0)), std::fabs(static_cast<double>(x1))) + 1.0;
    // lx = c * (x + 0.5 - originX) + s * dy + pivotX, ly = -s * (x + 0.5 - originX) + c * dy + pivotY.
    m_Across = Axis(m_Cos, -m_Cos * px + m.pivotX, std::max(m.showX0, 0.0f), std::min(m.showX1, m.width), px, xs);
    m_Along = Axis(-m_Sin, m_Sin * px + m.pivotY, std::max(m.showY0, 0.0f), std::min(m.showY1, m.height), px, xs);
  }

  void Row(int y, int& first, int& end) const {
    first = m_X0;
    end = m_X1;
    if (m_X0 >= m_X1) return;
    const double dy = static_cast<double>(static_cast<float>(y) + 0.5f - m_OriginY);
    Narrow(m_Across, m_Sin * dy, first, end);
    if (first < end) Narrow(m_Along, m_Cos * dy, first, end);
    if (end < first) end = first;
  }

 private:
  // A coordinate in the sprite along a row is a + b * (x + 0.5), a = a0 + (the row's part).
  struct Axis {
    double b = 0, a0 = 0, from = 0, to = 0, fixedSlack = 0, inverse = 0;
    bool flat = true;
    Axis() = default;
    Axis(double b_, double a0_, double showFrom, double showTo, double px, double xs)
        : b(b_), a0(a0_), from(showFrom), to(showTo) {
      const double size = std::max(std::fabs(showFrom), std::fabs(showTo));
      fixedSlack = std::fabs(b) * (xs + std::fabs(px)) + std::fabs(b * px) + size;
      flat = std::fabs(b) < 1e-9;
      inverse = flat ? 0.0 : 1.0 / b;
    }
  };

  // The per-pixel floats differ from the exact line by a few units in the last place of the
  // terms' size: widen by far more.
  void Narrow(const Axis& axis, double rowPart, int& first, int& end) const {
    const double a = axis.a0 + rowPart;
    const double slack = 1e-6 * (axis.fixedSlack + std::fabs(a)) + 1e-6;
    const double lo = axis.from - slack, hi = axis.to + slack;
    const double atFirst = a + axis.b * (m_X0 + 0.5), atLast = a + axis.b * (m_X1 - 0.5);
    if (std::max(atFirst, atLast) < lo || std::min(atFirst, atLast) > hi) {
      end = first;
      return;
    }
    if (axis.flat) return;
    // The reciprocal's rounding is far inside the pixels of slack below.
    double t0 = (lo - a) * axis.inverse - 0.5, t1 = (hi - a) * axis.inverse - 0.5;
    if (t0 > t1) std::swap(t0, t1);
    // Truncation is within one of floor and ceil, so a pixel more each way covers both, and
    // needs no library call.
    const double left = m_X0 - 4.0, right = m_X1 + 4.0;
    const int from = static_cast<int>(std::clamp(t0, left, right)) - 2;
    const int to = static_cast<int>(std::clamp(t1, left, right)) + 3;
    first = std::max(first, std::clamp(from, m_X0, m_X1));
    end = std::min(end, std::clamp(to, m_X0, m_X1));
  }

  float m_OriginY;
  int m_X0, m_X1;
  double m_Cos, m_Sin;
  Axis m_Across, m_Along;
};
}  // namespace engine::sprite_detail
#endif

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using blend::Channel;
using blend::D;
using blend::DI;
using blend::VF;
using blend::VI;

using texlanes::PlaceCoord;
using texlanes::WrapIndex;

struct Sampled {
  VF r, g, b, a;
  hn::Mask<D> any;  // lanes where some texel read has alpha > 0
};

// `count` texels from p on, in the first lanes (the others 0): a texture row's end is never
// read past.
HWY_INLINE VI LoadTexels(const int32_t* p, int count) {
  const DI di;
  if (count >= static_cast<int>(hn::Lanes(di))) return hn::LoadU(di, p);
#if HWY_MEM_OPS_MIGHT_FAULT
  int32_t room[blend::kMaxLanes] = {};
  hn::SafeCopyN(static_cast<size_t>(count), di, p, room);
  return hn::LoadU(di, room);
#else
  return hn::MaskedLoad(hn::FirstN(di, static_cast<size_t>(count)), di, p);
#endif
}

#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128
// For every lane, the texels at `index` and index + 1 (the caller keeps both inside the
// texture): `lo` and `hi`.
HWY_INLINE void GatherPairs(const int32_t* texels, VI index, VI& lo, VI& hi) {
  const DI di;
  const hn::Half<DI> dh;
  const hn::Repartition<int64_t, DI> d64;
  const VI bytes = hn::ShiftLeft<2>(index);
  const int64_t* base = reinterpret_cast<const int64_t*>(texels);
  const VI first = hn::BitCast(di, hn::GatherOffset(d64, base, hn::PromoteTo(d64, hn::LowerHalf(dh, bytes))));
  const VI second = hn::BitCast(di, hn::GatherOffset(d64, base, hn::PromoteTo(d64, hn::UpperHalf(dh, bytes))));
  lo = hn::ConcatEven(di, second, first);
  hi = hn::ConcatOdd(di, second, first);
}
#endif

// Texture::Sample at (u, v) for every lane (scaled to 0..1), with the lanes that read only
// clear texels marked; `active` lanes only, the others read texel 0 (or, when `sameRow`
// says every lane has the same v, whatever the row holds). `sameRow` lets a sprite drawn
// larger than its texture pick each lane's texels out of two loaded runs of a row pair
// instead of gathering them one by one.
HWY_INLINE bool SampleLanes(const Texture& tex, VF u, VF v, hn::Mask<D> active, Sampled& out, bool sameRow) {
  const D d;
  const DI di;
  const Image& img = tex.GetImage();
  const int w = img.Width(), h = img.Height();
  const bool repeat = tex.Wrap() == WrapMode::Repeat;
  const int32_t* texels = reinterpret_cast<const int32_t*>(img.Row(0));
  u = PlaceCoord(d, u, repeat);
  v = PlaceCoord(d, v, repeat);
  const VF fw = hn::Set(d, static_cast<float>(w)), fh = hn::Set(d, static_cast<float>(h));
  const VI sw = hn::Set(di, w), sh = hn::Set(di, h), lastX = hn::Set(di, w - 1), lastY = hn::Set(di, h - 1);
  const VI alphaBits = hn::Set(di, static_cast<int32_t>(0xff000000u));
  const auto activeI = hn::RebindMask(di, active);
  constexpr float kInv255 = 1.0f / 255.0f;
  const VF inv255 = hn::Set(d, kInv255);
  if (tex.Filter() == FilterMode::Point) {
    const VI x = WrapIndex(di, hn::ConvertTo(di, hn::Floor(hn::Mul(u, fw))), sw, lastX, repeat);
    const VI y = WrapIndex(di, hn::ConvertTo(di, hn::Floor(hn::Mul(v, fh))), sh, lastY, repeat);
    const VI t = hn::GatherIndex(di, texels, hn::IfThenElseZero(activeI, hn::Add(hn::Mul(y, sw), x)));
    out.any = hn::RebindMask(d, hn::And(activeI, hn::Ne(hn::And(t, alphaBits), hn::Zero(di))));
    if (hn::AllFalse(d, out.any)) return false;
    out.r = hn::Mul(Channel<0>(d, t), inv255);
    out.g = hn::Mul(Channel<8>(d, t), inv255);
    out.b = hn::Mul(Channel<16>(d, t), inv255);
    out.a = hn::Mul(Channel<24>(d, t), inv255);
    return true;
  }
  const VF half = hn::Set(d, 0.5f), one = hn::Set(d, 1.0f);
  const VF fu = hn::Sub(hn::Mul(u, fw), half), fv = hn::Sub(hn::Mul(v, fh), half);
  const VF flu = hn::Floor(fu), flv = hn::Floor(fv);
  const VI iu = hn::ConvertTo(di, flu), iv = hn::ConvertTo(di, flv);
  const VF tx = hn::Sub(fu, hn::ConvertTo(d, iu)), ty = hn::Sub(fv, hn::ConvertTo(d, iv));
  const VI x0 = WrapIndex(di, iu, sw, lastX, repeat),
           x1 = WrapIndex(di, hn::Add(iu, hn::Set(di, 1)), sw, lastX, repeat);
  const VI y0 = WrapIndex(di, iv, sh, lastY, repeat),
           y1 = WrapIndex(di, hn::Add(iv, hn::Set(di, 1)), sh, lastY, repeat);
  VI t00, t01, t10, t11;
  bool fetched = false;
  if (sameRow) {
    // When the active lanes' texels lie within one vector's width of a row, that run of
    // the two rows is loaded once and each lane's texels are picked out of it.
    const int lanes = static_cast<int>(hn::Lanes(di));
    const VI lo = hn::MinOfLanes(di, hn::IfThenElse(activeI, hn::Min(x0, x1), hn::Set(di, w)));
    const VI hi = hn::MaxOfLanes(di, hn::IfThenElse(activeI, hn::Max(x0, x1), hn::Zero(di)));
    const int first = hn::GetLane(lo);
    if (hn::GetLane(hi) - first < lanes) {
      const int32_t* bottom = texels + static_cast<ptrdiff_t>(hn::GetLane(y0)) * w + first;
      const int32_t* top = texels + static_cast<ptrdiff_t>(hn::GetLane(y1)) * w + first;
      const VI r0 = LoadTexels(bottom, w - first), r1 = LoadTexels(top, w - first);
      const auto i0 = hn::IndicesFromVec(di, hn::IfThenElseZero(activeI, hn::Sub(x0, lo)));
      const auto i1 = hn::IndicesFromVec(di, hn::IfThenElseZero(activeI, hn::Sub(x1, lo)));
      t00 = hn::TableLookupLanes(r0, i0);
      t01 = hn::TableLookupLanes(r0, i1);
      t10 = hn::TableLookupLanes(r1, i0);
      t11 = hn::TableLookupLanes(r1, i1);
      fetched = true;
    }
  }
#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128
  if (!fetched && !repeat && w >= 2) {
    // Clamped, a lane's two texels of a row are next to each other, or both the same edge
    // texel: one 64-bit load from the pair starting at min(x0, w - 2) holds them, so each
    // row takes one gather of half as many wide lanes instead of two of narrow ones.
    const VI pair = hn::Min(x0, hn::Set(di, w - 2));
    const auto firstLow = hn::Eq(x0, pair), secondLow = hn::Eq(x1, pair);
    VI lo, hi;
    GatherPairs(texels, hn::IfThenElseZero(activeI, hn::Add(hn::Mul(y0, sw), pair)), lo, hi);
    t00 = hn::IfThenElse(firstLow, lo, hi);
    t01 = hn::IfThenElse(secondLow, lo, hi);
    GatherPairs(texels, hn::IfThenElseZero(activeI, hn::Add(hn::Mul(y1, sw), pair)), lo, hi);
    t10 = hn::IfThenElse(firstLow, lo, hi);
    t11 = hn::IfThenElse(secondLow, lo, hi);
    fetched = true;
  }
#endif
  if (!fetched) {
    const VI row0 = hn::IfThenElseZero(activeI, hn::Mul(y0, sw)), row1 = hn::IfThenElseZero(activeI, hn::Mul(y1, sw));
    const VI c0 = hn::IfThenElseZero(activeI, x0), c1 = hn::IfThenElseZero(activeI, x1);
    t00 = hn::GatherIndex(di, texels, hn::Add(row0, c0));
    t01 = hn::GatherIndex(di, texels, hn::Add(row0, c1));
    t10 = hn::GatherIndex(di, texels, hn::Add(row1, c0));
    t11 = hn::GatherIndex(di, texels, hn::Add(row1, c1));
  }
  const VI alphaAny = hn::And(hn::Or(hn::Or(t00, t01), hn::Or(t10, t11)), alphaBits);
  out.any = hn::RebindMask(d, hn::And(activeI, hn::Ne(alphaAny, hn::Zero(di))));
  if (hn::AllFalse(d, out.any)) return false;
  const VF sx = hn::Sub(one, tx), sy = hn::Sub(one, ty);
  // (bottom * (1 - ty) + top * ty) / 255, each row mixed across x first, as Sample does.
  auto mix = [&](VF a00, VF a01, VF a10, VF a11) {
    const VF bottom = hn::Add(hn::Mul(a00, sx), hn::Mul(a01, tx));
    const VF top = hn::Add(hn::Mul(a10, sx), hn::Mul(a11, tx));
    return hn::Mul(hn::Add(hn::Mul(bottom, sy), hn::Mul(top, ty)), inv255);
  };
  out.r = mix(Channel<0>(d, t00), Channel<0>(d, t01), Channel<0>(d, t10), Channel<0>(d, t11));
  out.g = mix(Channel<8>(d, t00), Channel<8>(d, t01), Channel<8>(d, t10), Channel<8>(d, t11));
  out.b = mix(Channel<16>(d, t00), Channel<16>(d, t01), Channel<16>(d, t10), Channel<16>(d, t11));
  out.a = mix(Channel<24>(d, t00), Channel<24>(d, t01), Channel<24>(d, t10), Channel<24>(d, t11));
  return true;
}

// The `count` (at most one vector of) pixels at px, starting at column x.
HWY_INLINE void ShadeLanes(int32_t* px, int x, int count, float ly0, const SpriteMapping& m) {
  const D d;
  const VF fx = hn::Add(hn::Iota(d, static_cast<float>(x)), hn::Set(d, 0.5f));
  VF lx, ly;
  auto active = hn::FirstN(d, static_cast<size_t>(count));
  if (m.turned) {
    // Back into the sprite's own frame; ly0 is the row's centre relative to the pivot.
    const VF dx = hn::Sub(fx, hn::Set(d, m.originX));
    lx = hn::Add(hn::Add(hn::Mul(hn::Set(d, m.cosA), dx), hn::Set(d, m.sinA * ly0)), hn::Set(d, m.pivotX));
    ly = hn::Add(hn::Add(hn::Mul(hn::Set(d, -m.sinA), dx), hn::Set(d, m.cosA * ly0)), hn::Set(d, m.pivotY));
    const VF x0 = hn::Set(d, std::max(m.showX0, 0.0f)), x1 = hn::Set(d, std::min(m.showX1, m.width));
    const VF y0 = hn::Set(d, std::max(m.showY0, 0.0f)), y1 = hn::Set(d, std::min(m.showY1, m.height));
    active = hn::And(active, hn::And(hn::And(hn::Ge(lx, x0), hn::Lt(lx, x1)), hn::And(hn::Ge(ly, y0), hn::Lt(ly, y1))));
    if (hn::AllFalse(d, active)) return;
  } else {
    lx = hn::Sub(fx, hn::Set(d, m.originX));
    ly = hn::Set(d, ly0);
  }
  const VF u = hn::Add(hn::Set(d, m.uv.x), hn::Mul(hn::Div(lx, hn::Set(d, m.width)), hn::Set(d, m.uv.width)));
  const VF v = hn::Add(hn::Set(d, m.uv.y), hn::Mul(hn::Div(ly, hn::Set(d, m.height)), hn::Set(d, m.uv.height)));
  Sampled s;
  if (!SampleLanes(*m.texture, u, v, active, s, !m.turned)) return;
  const VF sr = hn::Mul(s.r, hn::Set(d, m.tint.r)), sg = hn::Mul(s.g, hn::Set(d, m.tint.g));
  const VF sb = hn::Mul(s.b, hn::Set(d, m.tint.b)), sa = hn::Mul(s.a, hn::Set(d, m.tint.a));
  const VI dst = blend::LoadPixels(px, count);
  blend::StorePixels(blend::BlendOver(d, dst, sr, sg, sb, sa, s.any), px, count);
}

void DrawSpriteRowImpl(Color32* row, int y, int x0, int x1, const SpriteMapping& m) {
  // The row's centre: relative to the pivot when turned, in the sprite when upright.
  const float ly0 = static_cast<float>(y) + 0.5f - m.originY;
  blend::ForEachVector(reinterpret_cast<int32_t*>(row), x0, x1,
                       [&](int32_t* px, int x, int count) { ShadeLanes(px, x, count, ly0, m); });
}

void DrawSpriteRowsImpl(Image& target, int y0, int y1, int x0, int x1, const SpriteMapping& m) {
  if (!m.turned) {
    for (int y = y0; y < y1; ++y) DrawSpriteRowImpl(target.Row(y), y, x0, x1, m);
    return;
  }
  const sprite_detail::TurnedRuns runs(m, x0, x1);
  for (int y = y0; y < y1; ++y) {
    int first, end;
    runs.Row(y, first, end);
    if (first < end) DrawSpriteRowImpl(target.Row(y), y, first, end, m);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(DrawSpriteRowImpl);
HWY_EXPORT(DrawSpriteRowsImpl);

void TurnedSpriteRun(const SpriteMapping& m, int y, int x0, int x1, int& first, int& end) {
  sprite_detail::TurnedRuns(m, x0, x1).Row(y, first, end);
}

void DrawSpriteRow(Color32* row, int y, int x0, int x1, const SpriteMapping& m) {
  if (!m.texture || m.texture->Width() == 0 || m.texture->Height() == 0) return;
  int first = x0, end = x1;
  if (m.turned) TurnedSpriteRun(m, y, x0, x1, first, end);
  if (first >= end) return;
  HWY_DYNAMIC_DISPATCH(DrawSpriteRowImpl)(row, y, first, end, m);
}

void DrawSpriteRows(Image& target, int y0, int y1, int x0, int x1, const SpriteMapping& m) {
  if (!m.texture || m.texture->Width() == 0 || m.texture->Height() == 0 || y0 >= y1 || x0 >= x1) return;
  HWY_DYNAMIC_DISPATCH(DrawSpriteRowsImpl)(target, y0, y1, x0, x1, m);
}

}  // namespace engine
#endif
