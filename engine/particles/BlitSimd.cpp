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

#include "engine/particles/BlitSimd.h"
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
    const VI dst = hn::LoadU(di, p);
    const VI keep = hn::Sub(hn::Set(di, 255), a);
    auto mix = [&](VI texel, VI tintChannel, VI dstChannel) {
      return Div255(hn::Add(hn::Mul(Div255(hn::Mul(texel, tintChannel)), a), hn::Mul(dstChannel, keep)));
    };
    const VI r = mix(hn::And(t, byte), tr, hn::And(dst, byte));
    const VI g = mix(hn::And(hn::ShiftRight<8>(t), byte), tg, hn::And(hn::ShiftRight<8>(dst), byte));
    const VI b = mix(hn::And(hn::ShiftRight<16>(t), byte), tb, hn::And(hn::ShiftRight<16>(dst), byte));
    const VI al = hn::Add(a, Div255(hn::Mul(hn::And(hn::ShiftRight<24>(dst), byte), keep)));
    const VI out = hn::Or(hn::Or(r, hn::ShiftLeft<8>(g)), hn::Or(hn::ShiftLeft<16>(b), hn::ShiftLeft<24>(al)));
    hn::StoreU(hn::IfThenElse(write, out, dst), di, p);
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
// of u0 + k * dudx and v0 + k * dvdx. When none of those lies that close to a whole number,
// the walked coordinates pick the same texels and pass the same edge tests, so the product
// form stands in for the walk; otherwise nothing is drawn and false comes back.
bool BlitSteppedImpl(int32_t* px, int count, float u0, float v0, float dudx, float dvdx, float slackU, float slackV,
                     const Image& texture, ByteTint tint) {
  const D d;
  const DI di;
  const VF su = hn::Set(d, slackU), sv = hn::Set(d, slackV);
  const VF bu = hn::Set(d, u0), bv = hn::Set(d, v0), du = hn::Set(d, dudx), dv = hn::Set(d, dvdx);
  const int lanes = static_cast<int>(hn::Lanes(d));
  auto at = [&](VF base, VF step, int i) { return hn::Add(base, hn::Mul(hn::Iota(d, static_cast<float>(i)), step)); };
  for (int i = 0; i < count; i += lanes) {
    const VF u = at(bu, du, i), v = at(bv, dv, i);
    const auto clear =
        hn::And(hn::Gt(hn::Abs(hn::Sub(u, hn::Round(u))), su), hn::Gt(hn::Abs(hn::Sub(v, hn::Round(v))), sv));
    if (!hn::AllTrue(d, hn::Or(clear, hn::Not(hn::FirstN(d, static_cast<size_t>(count - i)))))) return false;
  }
  const ParticleLanes shade(d, di, texture, tint);
  blend::ForEachVector(px, 0, count,
                       [&](int32_t* p, int i, int n) { shade.Shade(p, n, at(bu, du, i), at(bv, dv, i)); });
  return true;
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(BlitWalkedImpl);
HWY_EXPORT(BlitSteppedImpl);
namespace {
// Pixels whose texel coordinates are walked ahead of the vector part, and the room past
// them that a vector of at most 16 lanes reads.
constexpr int kChunk = 64, kRoom = 16;

// How far n float additions of `step` from `start` can drift from start + n * step, with
// room to spare: each addition rounds by at most half a unit in the last place of the
// largest value on the way, and the product form adds two roundings of its own.
float WalkSlack(float start, float step, int n) {
  const float largest =
      std::max(std::fabs(start), std::fabs(start + step * static_cast<float>(n))) + std::fabs(step) + 1.0f;
  return static_cast<float>(n + 4) * largest * 0x1p-21f;
}
}  // namespace

void BlitParticleRun(Color32* row, int first, int last, float u, float v, float dudx, float dvdx, const Image& texture,
                     ByteTint tint) {
  if (texture.Empty() || first > last) return;
  const int count = last - first + 1;
  int32_t* px = reinterpret_cast<int32_t*>(row + first);
  if (HWY_DYNAMIC_DISPATCH(BlitSteppedImpl)(px, count, u, v, dudx, dvdx, WalkSlack(u, dudx, count),
                                            WalkSlack(v, dvdx, count), texture, tint))
    return;
  float us[kChunk + kRoom] = {}, vs[kChunk + kRoom] = {};
  for (int x = 0; x < count; x += kChunk) {
    const int n = std::min(kChunk, count - x);
    // One addition per pixel, as a pixel-by-pixel walk rounds them.
    for (int i = 0; i < n; ++i, u += dudx, v += dvdx) {
      us[i] = u;
      vs[i] = v;
    }
    HWY_DYNAMIC_DISPATCH(BlitWalkedImpl)(px + x, n, us, vs, texture, tint);
  }
}

}  // namespace engine
#endif
