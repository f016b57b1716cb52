// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/RasterSpan.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include "engine/render/RasterSpan.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
// At most 16 lanes: the batch's arrays have that much room past their capacity.
using D = hn::CappedTag<float, 16>;
using DI = hn::RebindToSigned<D>;

int AppendSpanImpl(const SpanInput& in, FragmentBatch& batch, int pending) {
  const D d;
  const DI di;
  constexpr int kMaxLanes = 16;
  const int lanes = static_cast<int>(hn::Lanes(d));
  float* const varyingArrays[kVaryingCount] = {batch.posX,    batch.posY,    batch.posZ, batch.normalX,
                                               batch.normalY, batch.normalZ, batch.u,    batch.v,
                                               batch.r,       batch.g,       batch.b,    batch.a};
  const auto zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  const auto z0 = hn::Set(d, in.rowBase[0]), dz = hn::Set(d, in.ddx[0]);
  const auto w0 = hn::Set(d, in.varyings ? in.rowBase[1] : 1.0f), dw = hn::Set(d, in.varyings ? in.ddx[1] : 0.0f);
  const int end = in.first + in.count;
  int n = pending;
  for (int j = in.first; j < end; j += lanes) {
    const int x0 = in.xFirst + j;
    const int left = end - j;
    const auto fj = hn::Iota(d, static_cast<float>(j));
    const auto z = hn::Add(z0, hn::Mul(dz, fj));
    // A depth below the near plane's reads as 0.
    const auto zc = hn::IfThenElse(hn::Lt(z, zero), zero, z);
    auto ok = hn::Le(z, one);
    if (left < lanes) ok = hn::And(ok, hn::FirstN(d, static_cast<size_t>(left)));
    float* const depthAt = in.depthRow + x0;
    HWY_ALIGN float tail[kMaxLanes];
    if (in.depthTest) {
      hn::VFromD<D> stored;
      if (left >= lanes) {
        stored = hn::LoadU(d, depthAt);
      } else {
        for (int k = 0; k < lanes; ++k) tail[k] = k < left ? depthAt[k] : 0.0f;
        stored = hn::Load(d, tail);
      }
      ok = hn::And(ok, hn::Le(zc, stored));
    }
    if (hn::AllFalse(d, ok)) continue;
    if (in.depthWrite) {
      if (left >= lanes) {
        hn::BlendedStore(zc, ok, d, depthAt);
      } else {
        // A short tail is written lane by lane, never past the run.
        HWY_ALIGN float zs[kMaxLanes];
        HWY_ALIGN int32_t okLanes[kMaxLanes];
        hn::Store(zc, d, zs);
        hn::Store(hn::VecFromMask(di, hn::RebindMask(di, ok)), di, okLanes);
        for (int k = 0; k < left; ++k)
          if (okLanes[k]) depthAt[k] = zs[k];
      }
    }
    const auto oki = hn::RebindMask(di, ok);
    hn::CompressStore(hn::Iota(di, x0), oki, di, batch.x + n);
    hn::CompressStore(hn::Set(di, in.y), oki, di, batch.y + n);
    hn::CompressStore(zc, ok, d, batch.depth + n);
    if (in.varyings) {
      if (in.orthographic) {
        // Every vertex has w = 1: the divide would change nothing.
        for (int k = 0; k < kVaryingCount; ++k) {
          const auto v = hn::Add(hn::Set(d, in.rowBase[k + 2]), hn::Mul(hn::Set(d, in.ddx[k + 2]), fj));
          hn::CompressStore(v, ok, d, varyingArrays[k] + n);
        }
      } else {
        const auto w = hn::Div(one, hn::Add(w0, hn::Mul(dw, fj)));
        for (int k = 0; k < kVaryingCount; ++k) {
          const auto v = hn::Mul(hn::Add(hn::Set(d, in.rowBase[k + 2]), hn::Mul(hn::Set(d, in.ddx[k + 2]), fj)), w);
          hn::CompressStore(v, ok, d, varyingArrays[k] + n);
        }
      }
    }
    n += static_cast<int>(hn::CountTrue(d, ok));
  }
  return n - pending;
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(AppendSpanImpl);
int AppendSpan(const SpanInput& in, FragmentBatch& batch, int pending) {
  return HWY_DYNAMIC_DISPATCH(AppendSpanImpl)(in, batch, pending);
}
}  // namespace engine
#endif
