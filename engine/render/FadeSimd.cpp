// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/FadeSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/FadeSimd.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RasterSpan.h"
// Per target, after highway.h.
#include "engine/render/BlendLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// As BlendOver for a colour whose alpha (clamped) lies strictly between 0 and 1.
void BlendRowImpl(Color32* row, int count, float r, float g, float b, float a) {
  const blend::D d;
  const blend::DI di;
  constexpr float kInv255 = 1.0f / 255.0f;
  const float keep = (1.0f - a) * kInv255;
  const auto vk = hn::Set(d, keep);
  const auto sr = hn::Set(d, r * a), sg = hn::Set(d, g * a), sb = hn::Set(d, b * a), sa = hn::Set(d, a);
  const auto byte = hn::Set(di, 0xff);
  auto channel = [&](auto p, auto src) {
    return blend::Pack(d, hn::Add(src, hn::Mul(hn::ConvertTo(d, hn::And(p, byte)), vk)));
  };
  blend::ForEachVector(reinterpret_cast<int32_t*>(row), 0, count, [&](int32_t* px, int, int n) {
    const auto p = blend::LoadPixels(px, n);
    const auto out = hn::Or(hn::Or(channel(p, sr), hn::ShiftLeft<8>(channel(hn::ShiftRight<8>(p), sg))),
                            hn::Or(hn::ShiftLeft<16>(channel(hn::ShiftRight<16>(p), sb)),
                                   hn::ShiftLeft<24>(channel(hn::And(hn::ShiftRight<24>(p), byte), sa))));
    blend::StorePixels(out, px, n);
  });
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(BlendRowImpl);
void BlendRow(Color32* row, int count, Color color) {
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  if (!(a > 0.0f) || count <= 0) return;
  if (a >= 1.0f) {
    FillRow(row, count, PackColor(color));
    return;
  }
  HWY_DYNAMIC_DISPATCH(BlendRowImpl)(row, count, color.r, color.g, color.b, a);
}
}  // namespace engine
#endif
