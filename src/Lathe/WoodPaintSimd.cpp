// The paint layers of the wood, a vector of fragments at a time. Compiled once per
// instruction set by Highway's foreach_target; the dispatch at the end picks the best one
// the processor runs. The same arithmetic in the same order as the one-pixel PaintAt in
// WoodShader.cpp, without fused multiply-adds, so both give the same bits.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Lathe/WoodPaintSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include "Finishing/TextureMapping.h"
#include "Lathe/WoodShaderSimd.h"
// Per target, after highway.h.
#include "engine/render/TextureLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace WoodSimd {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
namespace tl = engine::HWY_NAMESPACE::texlanes;
using tl::D;
using tl::MF;
using tl::Sampled;
using tl::VF;

HWY_INLINE VF Clamp01(D d, VF v) { return hn::Min(hn::Max(v, hn::Zero(d)), hn::Set(d, 1.0f)); }

// Straight-alpha `top` over `under`; clear where the result has (almost) no alpha.
HWY_INLINE Sampled Over(D d, const Sampled& top, const Sampled& under) {
  const VF ua = hn::Mul(under.a, hn::Sub(hn::Set(d, 1.0f), top.a));
  const VF a = hn::Add(top.a, ua);
  const MF shows = hn::Not(hn::Le(a, hn::Set(d, 1e-5f)));
  const VF k = hn::Div(hn::Set(d, 1.0f), a);
  auto mix = [&](VF t, VF u) {
    return hn::IfThenElseZero(shows, hn::Mul(hn::Add(hn::Mul(t, top.a), hn::Mul(u, ua)), k));
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), hn::IfThenElseZero(shows, a)};
}

HWY_INLINE Sampled Select(MF m, const Sampled& yes, const Sampled& no) {
  return {hn::IfThenElse(m, yes.r, no.r), hn::IfThenElse(m, yes.g, no.g), hn::IfThenElse(m, yes.b, no.b),
          hn::IfThenElse(m, yes.a, no.a)};
}

HWY_INLINE VF AlphaOr1(D d, const engine::Texture* t, VF u, VF v) {
  return t ? tl::Sample<true>(*t, u, v).a : hn::Set(d, 1.0f);
}

// The canvas inside the zone over the baked paint, where u >= threshold.
HWY_INLINE Sampled Layers(D d, const PaintSources& s, VF u, VF v) {
  const VF zero = hn::Zero(d);
  Sampled pc{zero, zero, zero, zero};
  const MF from = hn::Ge(u, hn::Set(d, s.threshold));
  if (hn::AllFalse(d, from)) return pc;
  // The canvas and the baked paint usually share a size, filter and wrap: one footprint.
  const engine::Texture& canvas = *s.canvas;
  const bool canvasEmpty = canvas.Width() == 0 || canvas.Height() == 0;
  tl::Footprint fp{};
  if (!canvasEmpty) fp = tl::FindFootprint(canvas, u, v);
  const VF zone = AlphaOr1(d, s.zone, u, v);
  const MF inZone = hn::And(from, hn::Gt(zone, zero));
  if (!canvasEmpty && !hn::AllFalse(d, inZone)) {
    const Sampled c = tl::Read(canvas, fp);
    const VF a = Clamp01(d, hn::Mul(hn::Mul(c.a, zone), AlphaOr1(d, s.mask, u, v)));
    pc = {hn::IfThenElseZero(inZone, c.r), hn::IfThenElseZero(inZone, c.g), hn::IfThenElseZero(inZone, c.b),
          hn::IfThenElseZero(inZone, a)};
  }
  if (s.baked) {
    Sampled baked;
    if (!canvasEmpty && tl::SameFootprint(*s.baked, canvas))
      baked = tl::Read(*s.baked, fp);
    else
      baked = tl::Sample(*s.baked, u, v);
    baked.a = Clamp01(d, baked.a);
    pc = Select(from, Over(d, pc, baked), pc);
  }
  return pc;
}

// The stencil design over the paint where the reveal has reached, inside its span.
HWY_INLINE Sampled Design(D d, const PaintSources& s, VF u, VF v, const Sampled& pc) {
  const float lo = s.designLo, hi = s.designHi;
  if (!(hi > lo)) return pc;
  VF order = hn::Sub(hn::Set(d, kRevealStartU), u);
  order = hn::Sub(order, hn::Floor(order));
  MF inside = hn::And(hn::Lt(order, hn::Set(d, s.designThreshold)),
                      hn::And(hn::Ge(v, hn::Set(d, lo)), hn::Le(v, hn::Set(d, hi))));
  if (hn::AllFalse(d, inside)) return pc;
  const engine::Vector4 m = s.designMapping;
  const VF along = hn::Div(hn::Sub(v, hn::Set(d, lo)), hn::Set(d, hi - lo));
  VF du = hn::Add(hn::Mul(u, hn::Set(d, m.x)), hn::Set(d, m.z));
  VF dw = hn::Add(hn::Mul(along, hn::Set(d, m.y)), hn::Set(d, m.w));
  const VF big = hn::Set(d, 1e6f), low = hn::Set(d, -1e6f);
  inside =
      hn::And(inside, hn::And(hn::And(hn::Gt(du, low), hn::Lt(du, big)), hn::And(hn::Gt(dw, low), hn::Lt(dw, big))));
  if (hn::AllFalse(d, inside)) return pc;
  du = hn::Sub(du, hn::Floor(du));
  dw = hn::Sub(dw, hn::Floor(dw));
  Sampled art = tl::Sample(*s.design, du, dw);
  art.a = Clamp01(d, art.a);
  return Select(inside, Over(d, art, pc), pc);
}

void SamplePaintImpl(const PaintSources& s, const engine::FragmentBatch& f, PaintBatch& out) {
  const D d;
  const size_t lanes = hn::Lanes(d);
  const size_t count = static_cast<size_t>(f.count);
  for (size_t i = 0; i < count; i += lanes) {
    // Lanes past the end read uv 0 (the arrays are padded for the whole vector).
    const auto valid = hn::FirstN(d, count - i);
    const VF u = hn::MaskedLoad(valid, d, f.u + i), v = hn::MaskedLoad(valid, d, f.v + i);
    Sampled pc = Layers(d, s, u, v);
    if (s.design) pc = Design(d, s, u, v, pc);
    hn::Store(pc.r, d, out.r + i);
    hn::Store(pc.g, d, out.g + i);
    hn::Store(pc.b, d, out.b + i);
    hn::Store(pc.a, d, out.a + i);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace WoodSimd
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace WoodSimd {
HWY_EXPORT(SamplePaintImpl);
void SamplePaint(const PaintSources& s, const engine::FragmentBatch& f, PaintBatch& out) {
  HWY_DYNAMIC_DISPATCH(SamplePaintImpl)(s, f, out);
}
}  // namespace WoodSimd
#endif
