// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/particles/BlitSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/particles/BlitSimd.h"
// Per target, after highway.h.
#include "engine/render/BlendLanes-inl.h"

#ifndef ENGINE_PARTICLES_BLIT_SIMD_SHARED_
#define ENGINE_PARTICLES_BLIT_SIMD_SHARED_
namespace engine::blit_detail {
// Pixels whose texel coordinates are walked ahead of the vector part, and the room past
// them that a vector of at most 16 lanes reads.
constexpr int kChunk = 64, kRoom = 16;

// How far n float additions of `step` from `start` can drift from start + n * step, with
// room to spare: each addition rounds by at most half a unit in the last place of the
// largest value on the way, and the product form adds two roundings of its own.
inline float WalkSlack(float start, float step, int n) {
  const float largest =
      std::max(std::fabs(start), std::fabs(start + step * static_cast<float>(n))) + std::fabs(step) + 1.0f;
  return static_cast<float>(n + 4) * largest * 0x1p-21f;
}

// Narrows [lo, hi] (steps along a row) to where start + step * k lies in [0, size);
// `inverse` is 1 / step, worked out once for all the rows. Its rounding moves the ends by
// a few millionths of their distance, far inside the pixel of slack below for any place
// on a screen.
inline void ClipRun(float start, float step, float inverse, float size, float& lo, float& hi) {
  if (std::fabs(step) < 1e-12f) {
    if (!(start >= 0 && start < size)) hi = lo - 1;
    return;
  }
  float a = -start * inverse, b = (size - start) * inverse;
  if (a > b) std::swap(a, b);
  // A pixel's worth of slack each way; the per-pixel test settles the edges exactly.
  lo = std::max(lo, std::floor(a) - 1);
  hi = std::min(hi, std::ceil(b) + 1);
}
}  // namespace engine::blit_detail
#endif

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using blend::D;
using blend::DI;
using blend::VF;
using blend::VI;

// (x + 128 + ((x + 128) >> 8)) >> 8: x / 255 rounded, exact for the products of two bytes.
HWY_INLINE VI Div255(VI x) {
  const DI di;
  const VI t = hn::Add(x, hn::Set(di, 128));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

// Blends the nearest texels of `n` (at most one vector of) pixels at `p`, whose texel
// coordinates are (u, v).
struct ParticleLanes {
  const int32_t* texels;
  VF fw, fh;
  VI width, tr, tg, tb, ta;
  ParticleLanes(D d, DI di, const Image& texture, ByteTint tint)
      : texels(reinterpret_cast<const int32_t*>(texture.Row(0))),
        fw(hn::Set(d, static_cast<float>(texture.Width()))),
        fh(hn::Set(d, static_cast<float>(texture.Height()))),
        width(hn::Set(di, texture.Width())),
        tr(hn::Set(di, tint.r)),
        tg(hn::Set(di, tint.g)),
        tb(hn::Set(di, tint.b)),
        ta(hn::Set(di, tint.a)) {}

  HWY_INLINE void Shade(int32_t* p, int n, VF u, VF v) const {
    const D d;
    const DI di;
    const VF fzero = hn::Zero(d);
    const VI byte = hn::Set(di, 0xff);
    auto inside = hn::And(hn::And(hn::Ge(u, fzero), hn::Ge(v, fzero)), hn::And(hn::Lt(u, fw), hn::Lt(v, fh)));
    inside = hn::And(inside, hn::FirstN(d, static_cast<size_t>(n)));
    if (hn::AllFalse(d, inside)) return;
    const auto in = hn::RebindMask(di, inside);
    const VI index = hn::IfThenElseZero(in, hn::Add(hn::Mul(hn::ConvertTo(di, v), width), hn::ConvertTo(di, u)));
    const VI t = hn::GatherIndex(di, texels, index);
    const VI a = Div255(hn::Mul(hn::And(hn::ShiftRight<24>(t), byte), ta));
    const auto write = hn::And(in, hn::Ne(a, hn::Zero(di)));
    if (hn::AllFalse(di, write)) return;
    const VI dst = blend::LoadPixels(p, n);
    const VI keep = hn::Sub(hn::Set(di, 255), a);
    auto mix = [&](VI texel, VI tintChannel, VI dstChannel) {
      return Div255(hn::Add(hn::Mul(Div255(hn::Mul(texel, tintChannel)), a), hn::Mul(dstChannel, keep)));
    };
    const VI r = mix(hn::And(t, byte), tr, hn::And(dst, byte));
    const VI g = mix(hn::And(hn::ShiftRight<8>(t), byte), tg, hn::And(hn::ShiftRight<8>(dst), byte));
    const VI b = mix(hn::And(hn::ShiftRight<16>(t), byte), tb, hn::And(hn::ShiftRight<16>(dst), byte));
    const VI al = hn::Add(a, Div255(hn::Mul(hn::And(hn::ShiftRight<24>(dst), byte), keep)));
    const VI out = hn::Or(hn::Or(r, hn::ShiftLeft<8>(g)), hn::Or(hn::ShiftLeft<16>(b), hn::ShiftLeft<24>(al)));
    blend::StorePixels(hn::IfThenElse(write, out, dst), p, n);
  }
};

// `us` and `vs` hold the texel coordinates of the `count` pixels at `px`.
void BlitWalkedImpl(int32_t* px, int count, const float* us, const float* vs, const Image& texture, ByteTint tint) {
  const D d;
  const DI di;
  const ParticleLanes lanes(d, di, texture, tint);
  blend::ForEachVector(
      px, 0, count, [&](int32_t* p, int i, int n) { lanes.Shade(p, n, hn::LoadU(d, us + i), hn::LoadU(d, vs + i)); });
}

// The walk's coordinates stepped one addition at a time stay within `slackU` and `slackV`
// of u0 + k * dudx and v0 + k * dvdx. Where none of those lies that close to a whole number,
// the walked coordinates pick the same texels and pass the same edge tests, so the product
// form stands in for the walk. Each vector is checked and drawn in turn; the first pixel of
// the vector that fails is returned (count when none does), the pixels from it on undrawn.
int BlitSteppedImpl(int32_t* px, int count, float u0, float v0, float dudx, float dvdx, float slackU, float slackV,
                    const Image& texture, ByteTint tint) {
  const D d;
  const DI di;
  const VF su = hn::Set(d, slackU), sv = hn::Set(d, slackV);
  const VF bu = hn::Set(d, u0), bv = hn::Set(d, v0), du = hn::Set(d, dudx), dv = hn::Set(d, dvdx);
  const int lanes = static_cast<int>(hn::Lanes(d));
  const ParticleLanes shade(d, di, texture, tint);
  for (int i = 0; i < count; i += lanes) {
    const int n = std::min(lanes, count - i);
    const VF u = hn::Add(bu, hn::Mul(hn::Iota(d, static_cast<float>(i)), du));
    const VF v = hn::Add(bv, hn::Mul(hn::Iota(d, static_cast<float>(i)), dv));
    const auto clear =
        hn::And(hn::Gt(hn::Abs(hn::Sub(u, hn::Round(u))), su), hn::Gt(hn::Abs(hn::Sub(v, hn::Round(v))), sv));
    if (!hn::AllTrue(d, hn::Or(clear, hn::Not(hn::FirstN(d, static_cast<size_t>(n)))))) return i;
#if HWY_MEM_OPS_MIGHT_FAULT
    if (n == lanes) {
      shade.Shade(px + i, n, u, v);
      continue;
    }
    // Masked moves are made of whole-vector ones here: the last part goes through room.
    int32_t tail[blend::kMaxLanes] = {};
    hn::SafeCopyN(static_cast<size_t>(n), di, px + i, tail);
    shade.Shade(tail, n, u, v);
    hn::SafeCopyN(static_cast<size_t>(n), di, tail, px + i);
#else
    shade.Shade(px + i, n, u, v);
#endif
  }
  return count;
}

// A run as BlitParticleRun draws it: the product form when it stands in for the walk,
// else the walk a chunk at a time.
HWY_INLINE void Run(int32_t* px, int count, float u, float v, float dudx, float dvdx, const Image& texture,
                    ByteTint tint) {
  using blit_detail::kChunk;
  using blit_detail::kRoom;
  using blit_detail::WalkSlack;
  const int drawn =
      BlitSteppedImpl(px, count, u, v, dudx, dvdx, WalkSlack(u, dudx, count), WalkSlack(v, dvdx, count), texture, tint);
  if (drawn >= count) return;
  // The walk goes on from the first pixel not drawn, its coordinates stepped there one
  // addition a pixel as the walk from the run's start makes them.
  for (int i = 0; i < drawn; ++i) u += dudx, v += dvdx;
  float us[kChunk + kRoom] = {}, vs[kChunk + kRoom] = {};
  for (int x = drawn; x < count; x += kChunk) {
    const int n = std::min(kChunk, count - x);
    // One addition per pixel, as a pixel-by-pixel walk rounds them.
    for (int i = 0; i < n; ++i, u += dudx, v += dvdx) {
      us[i] = u;
      vs[i] = v;
    }
    BlitWalkedImpl(px + x, n, us, vs, texture, tint);
  }
}

void BlitRunImpl(Color32* row, int first, int last, float u, float v, float dudx, float dvdx, const Image& texture,
                 ByteTint tint) {
  Run(reinterpret_cast<int32_t*>(row + first), last - first + 1, u, v, dudx, dvdx, texture, tint);
}

void BlitParticleRowsImpl(Image& target, const ParticleRows& p) {
  using blit_detail::ClipRun;
  const float inverseU = std::fabs(p.dudx) < 1e-12f ? 0.0f : 1.0f / p.dudx;
  const float inverseV = std::fabs(p.dvdx) < 1e-12f ? 0.0f : 1.0f / p.dvdx;
  for (int y = p.y0; y < p.y1; ++y) {
    const float dx = static_cast<float>(p.x0) + 0.5f - p.cx, dy = static_cast<float>(y) + 0.5f - p.cy;
    const float u0 = dx * p.dudx + dy * p.dudy + p.fw * 0.5f;
    const float v0 = dx * p.dvdx + dy * p.dvdy + p.fh * 0.5f;
    // Only the run of pixels whose texel lies inside the box: a turned sprite's box is up
    // to twice its area.
    float lo = 0, hi = static_cast<float>(p.x1 - p.x0 - 1);
    ClipRun(u0 - p.boxX0, p.dudx, inverseU, p.boxWidth, lo, hi);
    ClipRun(v0 - p.boxY0, p.dvdx, inverseV, p.boxHeight, lo, hi);
    if (lo > hi) continue;
    const int first = p.x0 + static_cast<int>(std::ceil(lo)), last = p.x0 + static_cast<int>(std::floor(hi));
    if (first > last) continue;
    const float u = u0 + p.dudx * static_cast<float>(first - p.x0), v = v0 + p.dvdx * static_cast<float>(first - p.x0);
    Run(reinterpret_cast<int32_t*>(target.Row(y) + first), last - first + 1, u, v, p.dudx, p.dvdx, *p.texture,
        p.tint);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(BlitRunImpl);
HWY_EXPORT(BlitParticleRowsImpl);

void BlitParticleRun(Color32* row, int first, int last, float u, float v, float dudx, float dvdx, const Image& texture,
                     ByteTint tint) {
  if (texture.Empty() || first > last) return;
  HWY_DYNAMIC_DISPATCH(BlitRunImpl)(row, first, last, u, v, dudx, dvdx, texture, tint);
}

void BlitParticleRows(Image& target, const ParticleRows& rows) {
  if (!rows.texture || rows.texture->Empty() || rows.y0 >= rows.y1 || rows.x0 >= rows.x1) return;
  HWY_DYNAMIC_DISPATCH(BlitParticleRowsImpl)(target, rows);
}

}  // namespace engine
#endif
