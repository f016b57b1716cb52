// Texture::Sample a vector of coordinates at a time, for the per-instruction-set kernels:
// included inside each kernel file's HWY_NAMESPACE once per target (Highway's -inl.h
// convention). The same coordinates, texels and arithmetic, in the same order, as Sample,
// so a kernel built without fused multiply-adds gets Sample's bits in every lane.
#if defined(ENGINE_RENDER_TEXTURE_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ENGINE_RENDER_TEXTURE_LANES_INL_H_
#undef ENGINE_RENDER_TEXTURE_LANES_INL_H_
#else
#define ENGINE_RENDER_TEXTURE_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <cstdint>

#include "engine/render/BlendLanes-inl.h"
#include "engine/render/Texture.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace texlanes {
namespace hn = hwy::HWY_NAMESPACE;
using blend::Channel;
using blend::D;
using blend::DI;
using blend::MF;
using blend::VF;
using blend::VI;

// Texture::Sample's texel index along one axis: within one texel of [0, size) under Repeat
// (by construction), anywhere under Clamp.
HWY_INLINE VI WrapIndex(DI di, VI i, VI size, VI last, bool repeat) {
  if (repeat) {
    const VI zero = hn::Zero(di);
    const VI below = hn::IfThenElse(hn::Lt(i, zero), hn::Add(i, size), i);
    return hn::IfThenElse(hn::Lt(i, size), below, hn::Sub(i, size));
  }
  return hn::Min(hn::Max(i, hn::Zero(di)), last);
}

// Texture coordinates as Texture::Sample places them: huge or non-finite ones read as 0,
// then wrapped into [0, 1) (Repeat) or kept within a texture of the edges (Clamp).
HWY_INLINE VF PlaceCoord(D d, VF c, bool repeat) {
  c = hn::IfThenElseZero(hn::And(hn::Gt(c, hn::Set(d, -1e6f)), hn::Lt(c, hn::Set(d, 1e6f))), c);
  if (repeat) return hn::Sub(c, hn::Floor(c));
  return hn::Max(hn::Min(c, hn::Set(d, 2.0f)), hn::Set(d, -1.0f));
}

// The texels a sample reads (indices into the pixels) and the bilinear weights; a point
// sample reads i00 only. Textures of one size, filter and wrap share it.
struct Footprint {
  VI i00, i01, i10, i11;
  VF tx, ty;
};

// True when `a` and `b` read the same footprint at every coordinate.
inline bool SameFootprint(const Texture& a, const Texture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Filter() == b.Filter() && a.Wrap() == b.Wrap();
}

// The footprint of a non-empty texture at (u, v); every index is inside the texture.
HWY_INLINE Footprint FindFootprint(const Texture& tex, VF u, VF v) {
  const D d;
  const DI di;
  const int w = tex.Width(), h = tex.Height();
  const bool repeat = tex.Wrap() == WrapMode::Repeat;
  u = PlaceCoord(d, u, repeat);
  v = PlaceCoord(d, v, repeat);
  const VF fw = hn::Set(d, static_cast<float>(w)), fh = hn::Set(d, static_cast<float>(h));
  const VI sw = hn::Set(di, w), sh = hn::Set(di, h), lastX = hn::Set(di, w - 1), lastY = hn::Set(di, h - 1);
  Footprint f;
  if (tex.Filter() == FilterMode::Point) {
    const VI x = WrapIndex(di, hn::ConvertTo(di, hn::Floor(hn::Mul(u, fw))), sw, lastX, repeat);
    const VI y = WrapIndex(di, hn::ConvertTo(di, hn::Floor(hn::Mul(v, fh))), sh, lastY, repeat);
    f.i00 = f.i01 = f.i10 = f.i11 = hn::Add(hn::Mul(y, sw), x);
    f.tx = f.ty = hn::Zero(d);
    return f;
  }
  const VF half = hn::Set(d, 0.5f);
  const VF fu = hn::Sub(hn::Mul(u, fw), half), fv = hn::Sub(hn::Mul(v, fh), half);
  const VI iu = hn::ConvertTo(di, hn::Floor(fu)), iv = hn::ConvertTo(di, hn::Floor(fv));
  f.tx = hn::Sub(fu, hn::ConvertTo(d, iu));
  f.ty = hn::Sub(fv, hn::ConvertTo(d, iv));
  const VI one = hn::Set(di, 1);
  const VI x0 = WrapIndex(di, iu, sw, lastX, repeat), x1 = WrapIndex(di, hn::Add(iu, one), sw, lastX, repeat);
  const VI row0 = hn::Mul(WrapIndex(di, iv, sh, lastY, repeat), sw);
  const VI row1 = hn::Mul(WrapIndex(di, hn::Add(iv, one), sh, lastY, repeat), sw);
  f.i00 = hn::Add(row0, x0), f.i01 = hn::Add(row0, x1);
  f.i10 = hn::Add(row1, x0), f.i11 = hn::Add(row1, x1);
  return f;
}

struct Sampled {
  VF r, g, b, a;
};

// Sample's filtering of one channel: (bottom * (1 - ty) + top * ty) / 255, each row mixed
// across x first.
template <int kShift>
HWY_INLINE VF FilterChannel(D d, VI t00, VI t01, VI t10, VI t11, VF tx, VF ty) {
  const VF one = hn::Set(d, 1.0f), inv255 = hn::Set(d, 1.0f / 255.0f);
  const VF sx = hn::Sub(one, tx), sy = hn::Sub(one, ty);
  const VF bottom = hn::Add(hn::Mul(Channel<kShift>(d, t00), sx), hn::Mul(Channel<kShift>(d, t01), tx));
  const VF top = hn::Add(hn::Mul(Channel<kShift>(d, t10), sx), hn::Mul(Channel<kShift>(d, t11), tx));
  return hn::Mul(hn::Add(hn::Mul(bottom, sy), hn::Mul(top, ty)), inv255);
}

// Texture::Sample through a footprint found for this texture (or one of the same size,
// filter and wrap). kAlphaOnly leaves r, g and b unset.
template <bool kAlphaOnly = false>
HWY_INLINE Sampled Read(const Texture& tex, const Footprint& f) {
  const D d;
  const DI di;
  const int32_t* texels = reinterpret_cast<const int32_t*>(tex.GetImage().Row(0));
  Sampled s;
  if (kAlphaOnly) s.r = s.g = s.b = hn::Zero(d);
  if (tex.Filter() == FilterMode::Point) {
    const VI t = hn::GatherIndex(di, texels, f.i00);
    const VF inv255 = hn::Set(d, 1.0f / 255.0f);
    s.a = hn::Mul(Channel<24>(d, t), inv255);
    if (!kAlphaOnly) {
      s.r = hn::Mul(Channel<0>(d, t), inv255);
      s.g = hn::Mul(Channel<8>(d, t), inv255);
      s.b = hn::Mul(Channel<16>(d, t), inv255);
    }
    return s;
  }
  const VI t00 = hn::GatherIndex(di, texels, f.i00), t01 = hn::GatherIndex(di, texels, f.i01);
  const VI t10 = hn::GatherIndex(di, texels, f.i10), t11 = hn::GatherIndex(di, texels, f.i11);
  s.a = FilterChannel<24>(d, t00, t01, t10, t11, f.tx, f.ty);
  if (!kAlphaOnly) {
    s.r = FilterChannel<0>(d, t00, t01, t10, t11, f.tx, f.ty);
    s.g = FilterChannel<8>(d, t00, t01, t10, t11, f.tx, f.ty);
    s.b = FilterChannel<16>(d, t00, t01, t10, t11, f.tx, f.ty);
  }
  return s;
}

// Texture::Sample(u, v) in every lane; an empty texture reads transparent black.
template <bool kAlphaOnly = false>
HWY_INLINE Sampled Sample(const Texture& tex, VF u, VF v) {
  if (tex.Width() == 0 || tex.Height() == 0) {
    const VF zero = hn::Zero(D());
    return {zero, zero, zero, zero};
  }
  return Read<kAlphaOnly>(tex, FindFootprint(tex, u, v));
}

}  // namespace texlanes
}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#endif  // ENGINE_RENDER_TEXTURE_LANES_INL_H_
