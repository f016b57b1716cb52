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

void SampleTimesColorImpl(const Texture* texture, Color tint, const FragmentBatch& f, ColorBatch& out) {
  const texlanes::D d;
  const size_t lanes = hn::Lanes(d), n = static_cast<size_t>(f.count);
  const auto white = hn::Set(d, 1.0f);
  const auto tr = hn::Set(d, tint.r), tg = hn::Set(d, tint.g), tb = hn::Set(d, tint.b), ta = hn::Set(d, tint.a);
  for (size_t i = 0; i < n; i += lanes) {
    texlanes::Sampled s{white, white, white, white};  // no texture reads as white
    if (texture) {
      const auto valid = hn::FirstN(d, n - i);
      s = texlanes::Sample(*texture, hn::MaskedLoad(valid, d, f.u + i), hn::MaskedLoad(valid, d, f.v + i));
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
HWY_EXPORT(SampleTimesColorImpl);
void SampleTimesColorBatch(const Texture* texture, Color tint, const FragmentBatch& fragments, ColorBatch& out) {
  HWY_DYNAMIC_DISPATCH(SampleTimesColorImpl)(texture, tint, fragments, out);
}
}  // namespace engine
#endif
