// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/TextureSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include "engine/render/TextureSimd.h"
// Per target, after highway.h.
#include "engine/render/TextureLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void SampleBatchImpl(const Texture& texture, const float* u, const float* v, int count, float* r, float* g, float* b,
                     float* a) {
  const texlanes::D d;
  const size_t lanes = hn::Lanes(d), n = static_cast<size_t>(count);
  for (size_t i = 0; i < n; i += lanes) {
    const auto valid = hn::FirstN(d, n - i);
    const texlanes::Sampled s =
        texlanes::Sample(texture, hn::MaskedLoad(valid, d, u + i), hn::MaskedLoad(valid, d, v + i));
    hn::StoreU(s.r, d, r + i);
    hn::StoreU(s.g, d, g + i);
    hn::StoreU(s.b, d, b + i);
    hn::StoreU(s.a, d, a + i);
  }
}

void SampleTimesColorImpl(const Texture* texture, Color tint, const FragmentBatch& f, ColorBatch& out) {
  const texlanes::D d;
  const size_t lanes = hn::Lanes(d), n = static_cast<size_t>(f.count);
  const auto one = hn::Set(d, 1.0f);
  const auto tr = hn::Set(d, tint.r), tg = hn::Set(d, tint.g), tb = hn::Set(d, tint.b), ta = hn::Set(d, tint.a);
  const bool empty = texture && (texture->Width() == 0 || texture->Height() == 0);
  for (size_t i = 0; i < n; i += lanes) {
    texlanes::Sampled s{one, one, one, one};
    if (empty) s.r = s.g = s.b = s.a = hn::Zero(d);
    if (texture && !empty) {
      const auto valid = hn::FirstN(d, n - i);
      s = texlanes::Read(*texture, texlanes::FindFootprint(*texture, hn::MaskedLoad(valid, d, f.u + i),
                                                           hn::MaskedLoad(valid, d, f.v + i)));
    }
    hn::Store(hn::Mul(hn::Mul(s.r, tr), hn::Load(d, f.r + i)), d, out.r + i);
    hn::Store(hn::Mul(hn::Mul(s.g, tg), hn::Load(d, f.g + i)), d, out.g + i);
    hn::Store(hn::Mul(hn::Mul(s.b, tb), hn::Load(d, f.b + i)), d, out.b + i);
    hn::Store(hn::Mul(hn::Mul(s.a, ta), hn::Load(d, f.a + i)), d, out.a + i);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(SampleBatchImpl);
void SampleBatch(const Texture& texture, const float* u, const float* v, int count, float* r, float* g, float* b,
                 float* a) {
  if (count <= 0) return;
  HWY_DYNAMIC_DISPATCH(SampleBatchImpl)(texture, u, v, count, r, g, b, a);
}
HWY_EXPORT(SampleTimesColorImpl);
void SampleTimesColorBatch(const Texture* texture, Color tint, const FragmentBatch& fragments, ColorBatch& out) {
  HWY_DYNAMIC_DISPATCH(SampleTimesColorImpl)(texture, tint, fragments, out);
}
}  // namespace engine
#endif
