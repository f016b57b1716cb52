// Vector forms of PackColor and BlendOver for the per-instruction-set kernels: included
// inside each kernel file's HWY_NAMESPACE once per target (Highway's -inl.h convention).
#if defined(ENGINE_RENDER_BLEND_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ENGINE_RENDER_BLEND_LANES_INL_H_
#undef ENGINE_RENDER_BLEND_LANES_INL_H_
#else
#define ENGINE_RENDER_BLEND_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <cstdint>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace blend {
namespace hn = hwy::HWY_NAMESPACE;
// At most 16 lanes, so callers' vector-sized scratch arrays have a fixed size.
constexpr int kMaxLanes = 16;
using D = hn::CappedTag<float, kMaxLanes>;
using DI = hn::RebindToSigned<D>;
using VF = hn::Vec<D>;
using VI = hn::Vec<DI>;
using MF = hn::Mask<D>;

// One byte channel (0..255) of packed pixels as floats.
template <int kShift>
HWY_INLINE VF Channel(D d, VI pixels) {
  const DI di;
  // The top byte needs no mask once shifted down without its sign.
  if constexpr (kShift == 24) {
    const hn::RebindToUnsigned<DI> du;
    return hn::ConvertTo(d, hn::BitCast(di, hn::ShiftRight<24>(hn::BitCast(du, pixels))));
  }
  return hn::ConvertTo(d, hn::And(hn::ShiftRight<kShift>(pixels), hn::Set(di, 0xff)));
}

// Truncation of floats known to lie well inside int32's range, for vectors of any width: on
// x86 the instruction alone, as ConvertTo also mends the results of out-of-range lanes,
// three more instructions a vector.
template <class DT, class V>
HWY_INLINE hn::VFromD<DT> TruncateInRange(DT di, V v) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  if constexpr (sizeof(v.raw) == 64) return hn::VFromD<DT>{_mm512_cvttps_epi32(v.raw)};
#endif
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
  if constexpr (sizeof(v.raw) == 32) return hn::VFromD<DT>{_mm256_cvttps_epi32(v.raw)};
#endif
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_SSSE3
  if constexpr (sizeof(v.raw) == 16) return hn::VFromD<DT>{_mm_cvttps_epi32(v.raw)};
#endif
  return hn::ConvertTo(di, v);
}

// PackColor for one channel: clamped to [0, 1] (NaN to 0), scaled and rounded half up.
HWY_INLINE VI Pack(D d, VF v) {
  const VF c = hn::Min(hn::Max(v, hn::Zero(d)), hn::Set(d, 1.0f));
  return TruncateInRange(DI(), hn::Add(hn::Mul(c, hn::Set(d, 255.0f)), hn::Set(d, 0.5f)));
}

HWY_INLINE VI PackPixels(D d, VF r, VF g, VF b, VF a) {
  return hn::Or(hn::Or(Pack(d, r), hn::ShiftLeft<8>(Pack(d, g))),
                hn::Or(hn::ShiftLeft<16>(Pack(d, b)), hn::ShiftLeft<24>(Pack(d, a))));
}

// BlendOver(dst, {sr, sg, sb, sa}) in the lanes of `write`; the others keep dst.
HWY_INLINE VI BlendOver(D d, VI dst, VF sr, VF sg, VF sb, VF sa, MF write) {
  const DI di;
  constexpr float kInv255 = 1.0f / 255.0f;
  const VF zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  const VF a = hn::Min(hn::Max(sa, zero), one);
  write = hn::And(write, hn::Gt(a, zero));
  const VF keep = hn::Mul(hn::Sub(one, a), hn::Set(d, kInv255));
  // An opaque lane needs no case of its own: with a = 1 and keep = 0 the sums are the
  // source's channels exactly (an alpha above 1 packs to 255 either way), the bytes the
  // one-pixel code packs straight from the source.
  const VI blended = PackPixels(d, hn::Add(hn::Mul(sr, a), hn::Mul(Channel<0>(d, dst), keep)),
                                hn::Add(hn::Mul(sg, a), hn::Mul(Channel<8>(d, dst), keep)),
                                hn::Add(hn::Mul(sb, a), hn::Mul(Channel<16>(d, dst), keep)),
                                hn::Add(a, hn::Mul(Channel<24>(d, dst), keep)));
  return hn::IfThenElse(hn::RebindMask(di, write), blended, dst);
}

// The `count` pixels at p, at most a vector of them: the lanes past them read as 0.
HWY_INLINE VI LoadPixels(const int32_t* p, int count) {
  const DI di;
  if (count >= static_cast<int>(hn::Lanes(di))) return hn::LoadU(di, p);
  return hn::MaskedLoad(hn::FirstN(di, static_cast<size_t>(count)), di, p);
}

// Stores the first `count` lanes of v at p; nothing past them is written.
HWY_INLINE void StorePixels(VI v, int32_t* p, int count) {
  const DI di;
  if (count >= static_cast<int>(hn::Lanes(di))) {
    hn::StoreU(v, di, p);
    return;
  }
  hn::BlendedStore(v, hn::FirstN(di, static_cast<size_t>(count)), di, p);
}

// Runs shade(pixels, x, count) over [x0, x1) of a row a vector at a time; shade reads and
// writes its `count` pixels through LoadPixels and StorePixels, so nothing past the run is
// read or written.
template <class ShadeFn>
HWY_INLINE void ForEachVector(int32_t* row, int x0, int x1, ShadeFn&& shade) {
  const D d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  int x = x0;
  for (; x + lanes <= x1; x += lanes) shade(row + x, x, lanes);
  if (x < x1) {
#if HWY_MEM_OPS_MIGHT_FAULT
    // Masked moves are made of whole-vector ones here: the last part goes through a
    // vector's worth of room.
    int32_t tail[kMaxLanes] = {};
    const DI di;
    const size_t n = static_cast<size_t>(x1 - x);
    hn::SafeCopyN(n, di, row + x, tail);
    shade(tail, x, x1 - x);
    hn::SafeCopyN(n, di, tail, row + x);
#else
    // The masked moves touch the row itself: a copy through room on the stack would be
    // written in parts and read whole, which the processor cannot forward.
    shade(row + x, x, x1 - x);
#endif
  }
}

}  // namespace blend
}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#endif
