// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Finishing/PaintStampSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>
#include <cstring>

#include "Finishing/PaintStampSimd.h"
// Per target, after highway.h.
#include "engine/render/BlendLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace stamp_blend {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The channel quotients are below 256.
using engine::HWY_NAMESPACE::blend::TruncateInRange;

// 1 / d for whole d in 1..255, a hair above: from the processor's estimate, one Newton step
// (within a few steps of float of 1 / d) and then sixteen steps up. Anything from just
// above 1 / d to thousands of steps above it truncates n * r to n / d for every sum a stamp
// divides (n < 256 * d), as kStampReciprocals does; the division it replaces was most of
// the blend's wait.
template <class DF>
HWY_INLINE hn::Vec<DF> ReciprocalAbove(DF df, hn::Vec<DF> d) {
  const hn::RebindToSigned<DF> di;
  const auto estimate = hn::ApproximateReciprocal(d);
  const auto refined = hn::Mul(estimate, hn::NegMulAdd(d, estimate, hn::Set(df, 2.0f)));
  return hn::BitCast(df, hn::Add(hn::BitCast(di, refined), hn::Set(di, 16)));
}

// One pixel per 32-bit lane. Each channel's weighted sum n (below 256 * outA) is divided by
// outA with a multiply by a reciprocal a hair above 1 / outA, which truncates to the
// integer quotient.
// `sprite(columns)` gives the sprite row's pixels at those columns (all in the row).
template <class D, class SpriteAt>
HWY_INLINE void BlendLanes(D di, engine::Color32* row, const StampRowSource& src, int first, int fresh,
                           engine::Color32 tint, const SpriteAt& spriteAt) {
  const hn::RebindToFloat<D> df;
  const auto zero = hn::Zero(di), one = hn::Set(di, 1), byte = hn::Set(di, 255), k257 = hn::Set(di, 257);
  // x / 255, floored, for x up to 255 * 255: (x + 1) * 257 >> 16.
  auto div255 = [&](auto x) { return hn::ShiftRight<16>(hn::Mul(hn::Add(x, one), k257)); };
  // The coverage: the sprite's alpha at each column's sprite pixel times the tint's alpha
  // (0 for columns off the sprite). Lanes below `fresh` were blended by the run before:
  // they are kept as they are now.
  const auto column = hn::LoadU(di, src.spriteX + first);
  const auto sprite = spriteAt(hn::Max(column, zero));
  const auto on = hn::AndNot(hn::FirstN(di, static_cast<size_t>(fresh)), hn::Gt(column, hn::Set(di, -1)));
  const auto a = hn::IfThenElseZero(
      on, div255(hn::Mul(hn::And(hn::ShiftRight<24>(sprite), byte), hn::Set(di, static_cast<int32_t>(src.alpha)))));
  const auto painted = hn::Gt(a, zero);
  if (hn::AllFalse(di, painted)) return;
  int32_t* const px = reinterpret_cast<int32_t*>(row + first);
  const auto p = hn::LoadU(di, px);
  const auto dr = hn::And(p, byte), dg = hn::And(hn::ShiftRight<8>(p), byte);
  const auto db = hn::And(hn::ShiftRight<16>(p), byte), da = hn::And(hn::ShiftRight<24>(p), byte);
  const auto wd = div255(hn::Mul(da, hn::Sub(byte, a)));
  const auto outA = hn::Add(a, wd);
  const auto half = hn::ShiftRight<1>(outA);
  // Worked out in place, as a table lookup would cost more. outA is 0 only where nothing is
  // painted.
  const auto reciprocal = ReciprocalAbove(df, hn::ConvertTo(df, hn::Max(outA, one)));
  auto mix = [&](int s, auto dc) {
    const auto sum = hn::Add(hn::Add(hn::Mul(hn::Set(di, s), a), hn::Mul(dc, wd)), half);
    return TruncateInRange(di, hn::Mul(hn::ConvertTo(df, sum), reciprocal));
  };
  const auto out = hn::Or(hn::Or(mix(tint.r, dr), hn::ShiftLeft<8>(mix(tint.g, dg))),
                          hn::Or(hn::ShiftLeft<16>(mix(tint.b, db)), hn::ShiftLeft<24>(outA)));
  hn::StoreU(hn::IfThenElse(painted, out, p), di, px);
}

// Whole vectors, then one more that ends at the run's end and overlaps the last one
// (its already blended lanes masked off), so no pixel is read or written past the run.
template <class D, class SpriteAt>
HWY_INLINE void BlendLanesOfRun(D di, engine::Color32* row, const StampRowSource& src, int count, engine::Color32 tint,
                                const SpriteAt& spriteAt) {
  const int lanes = static_cast<int>(hn::Lanes(di));
  int i = 0;
  for (; i + lanes <= count; i += lanes) BlendLanes(di, row, src, i, 0, tint, spriteAt);
  if (i < count) BlendLanes(di, row, src, count - lanes, lanes - (count - i), tint, spriteAt);
}

// With 16 lanes a sprite row of up to 64 pixels (the brushes' width) is held in four registers
// and its pixels picked by lane permutes: the gather from memory cost more than all of the
// blend's arithmetic. Narrower vectors would need too many permutes: they gather.
template <class D>
HWY_INLINE void BlendRun(D di, engine::Color32* row, const StampRowSource& src, int count, engine::Color32 tint) {
  const size_t lanes = hn::Lanes(di);
  constexpr int kHeld = 64;
  if (lanes == 16 && src.width > 0 && src.width <= kHeld) {
    // The row's pixels and zeros past its end. Where a masked load cannot fault the row is
    // read in place; a copy into a padded block cost a tenth of the blend.
    const int32_t* const pixels = reinterpret_cast<const int32_t*>(src.spriteRow);
#if HWY_MEM_OPS_MIGHT_FAULT
    HWY_ALIGN int32_t padded[kHeld] = {};
    std::memcpy(padded, pixels, sizeof(int32_t) * static_cast<size_t>(src.width));
    auto held = [&](int k) { return hn::Load(di, padded + k * static_cast<int>(lanes)); };
#else
    auto held = [&](int k) {
      const int first = k * static_cast<int>(lanes);
      return src.width > first
                 ? hn::MaskedLoad(hn::FirstN(di, static_cast<size_t>(src.width - first)), di, pixels + first)
                 : hn::Zero(di);
    };
#endif
    const auto t0 = held(0), t1 = held(1), t2 = held(2), t3 = held(3);
    const auto within = hn::Set(di, static_cast<int32_t>(lanes - 1)), one = hn::Set(di, 1), two = hn::Set(di, 2);
    BlendLanesOfRun(di, row, src, count, tint, [&](auto column) {
      const auto at = hn::IndicesFromVec(di, hn::And(column, within));
      const auto quarter = hn::ShiftRight<4>(column);
      const auto second = hn::TestBit(quarter, one), upper = hn::TestBit(quarter, two);
      return hn::IfThenElse(upper, hn::IfThenElse(second, hn::TableLookupLanes(t3, at), hn::TableLookupLanes(t2, at)),
                            hn::IfThenElse(second, hn::TableLookupLanes(t1, at), hn::TableLookupLanes(t0, at)));
    });
    return;
  }
  BlendLanesOfRun(di, row, src, count, tint, [&](auto column) {
    return hn::GatherIndex(di, reinterpret_cast<const int32_t*>(src.spriteRow), column);
  });
}

// The reciprocal the blend uses for each divisor 1..255 (index 0: that of 1).
void StampReciprocalsImpl(float* out) {
  const hn::ScalableTag<float> df;
  const int lanes = static_cast<int>(hn::Lanes(df));
  constexpr int kMostLanes = 64;
  if (lanes > kMostLanes) return;
  HWY_ALIGN float d[kMostLanes], r[kMostLanes];
  for (int i = 0; i < 256; i += lanes) {
    for (int k = 0; k < lanes; ++k) d[k] = static_cast<float>(std::max(i + k, 1));
    hn::Store(ReciprocalAbove(df, hn::Load(df, d)), df, r);
    for (int k = 0; k < lanes && i + k < 256; ++k) out[i + k] = r[k];
  }
}

void StampSpriteRowImpl(engine::Color32* row, const StampRowSource& src, int count, engine::Color32 tint) {
  const hn::ScalableTag<int32_t> wide;
  const hn::CappedTag<int32_t, 8> eight;
  const hn::CappedTag<int32_t, 4> four;
  if (count >= static_cast<int>(hn::Lanes(wide)))
    BlendRun(wide, row, src, count, tint);
  else if (count >= static_cast<int>(hn::Lanes(eight)))
    BlendRun(eight, row, src, count, tint);
  else if (count >= static_cast<int>(hn::Lanes(four)))
    BlendRun(four, row, src, count, tint);
  else
    for (int i = 0; i < count; ++i)
      if (const int a = StampCoverage(src, i); a > 0) row[i] = StampOver(row[i], tint, a);
}

}  // namespace HWY_NAMESPACE
}  // namespace stamp_blend
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace stamp_blend {
HWY_EXPORT(StampSpriteRowImpl);
HWY_EXPORT(StampReciprocalsImpl);
void Dispatch(engine::Color32* row, const StampRowSource& src, int count, engine::Color32 tint) {
  HWY_DYNAMIC_DISPATCH(StampSpriteRowImpl)(row, src, count, tint);
}
void Reciprocals(float* out) { HWY_DYNAMIC_DISPATCH(StampReciprocalsImpl)(out); }
}  // namespace stamp_blend

void StampSpriteRow(engine::Color32* row, const StampRowSource& src, int count, engine::Color32 tint) {
  if (count > 0) stamp_blend::Dispatch(row, src, count, tint);
}

std::array<float, 256> StampBlendReciprocals() {
  std::array<float, 256> r{};
  stamp_blend::Reciprocals(r.data());
  return r;
}
#endif
