// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/LightingSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include "engine/render/LightingSimd.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
// At most 16 lanes: the batch's arrays have that much room past their capacity.
using D = hn::CappedTag<float, 16>;

void LightBatchImpl(const BlinnPhongTerms& t, const FragmentBatch& f, ColorBatch& c) {
  const D d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const auto zero = hn::Zero(d), tiny = hn::Set(d, 1e-30f), shin = hn::Set(d, t.shininess);
  const auto lx = hn::Set(d, t.toLight.x), ly = hn::Set(d, t.toLight.y), lz = hn::Set(d, t.toLight.z);
  const auto side = hn::Set(d, f.frontFacing ? 1.0f : -1.0f);
  const auto ambR = hn::Set(d, t.ambient.r), ambG = hn::Set(d, t.ambient.g), ambB = hn::Set(d, t.ambient.b);
  const auto lightR = hn::Set(d, t.light.r), lightG = hn::Set(d, t.light.g), lightB = hn::Set(d, t.light.b);
  const auto specR = hn::Set(d, t.spec.r), specG = hn::Set(d, t.spec.g), specB = hn::Set(d, t.spec.b);
  for (int i = 0; i < f.count; i += lanes) {
    auto diffuse = zero, spec = zero;
    if (t.lit) {
      const auto nx = hn::Mul(hn::Load(d, f.normalX + i), side), ny = hn::Mul(hn::Load(d, f.normalY + i), side),
                 nz = hn::Mul(hn::Load(d, f.normalZ + i), side);
      // Lengths are folded into the dot products so that only two divisions remain.
      const auto n2 = hn::Add(hn::Add(hn::Mul(nx, nx), hn::Mul(ny, ny)), hn::Mul(nz, nz));
      const auto nl = hn::Add(hn::Add(hn::Mul(nx, lx), hn::Mul(ny, ly)), hn::Mul(nz, lz));
      const auto ndl = hn::IfThenElse(hn::Gt(n2, tiny), hn::Div(nl, hn::Sqrt(n2)), zero);
      hn::Vec<D> hx, hy, hz;
      if (t.orthographic) {
        hx = hn::Set(d, t.halfOrtho.x), hy = hn::Set(d, t.halfOrtho.y), hz = hn::Set(d, t.halfOrtho.z);
      } else {
        // |v| * (L + v / |v|): the half vector's direction without normalising v.
        const auto vx = hn::Sub(hn::Set(d, t.cameraPosition.x), hn::Load(d, f.posX + i));
        const auto vy = hn::Sub(hn::Set(d, t.cameraPosition.y), hn::Load(d, f.posY + i));
        const auto vz = hn::Sub(hn::Set(d, t.cameraPosition.z), hn::Load(d, f.posZ + i));
        const auto vlen = hn::Sqrt(hn::Add(hn::Add(hn::Mul(vx, vx), hn::Mul(vy, vy)), hn::Mul(vz, vz)));
        hx = hn::Add(hn::Mul(lx, vlen), vx), hy = hn::Add(hn::Mul(ly, vlen), vy), hz = hn::Add(hn::Mul(lz, vlen), vz);
      }
      const auto h2 = hn::Add(hn::Add(hn::Mul(hx, hx), hn::Mul(hy, hy)), hn::Mul(hz, hz));
      const auto nh2 = hn::Mul(n2, h2);
      const auto nh = hn::Div(hn::Add(hn::Add(hn::Mul(nx, hx), hn::Mul(ny, hy)), hn::Mul(nz, hz)), hn::Sqrt(nh2));
      // Kept above zero the four-lane way: a NaN comes out as 0.
      const auto ndh = hn::IfThenElse(hn::Gt(nh2, tiny), hn::IfThenElse(hn::Gt(nh, zero), nh, zero), zero);
      // Schlick's stand-in for pow(n.h, shininess): one division instead of exp and log.
      const auto lobe = hn::Div(ndh, hn::Add(hn::Sub(shin, hn::Mul(shin, ndh)), ndh));
      const auto facing = hn::Gt(ndl, zero);
      diffuse = hn::IfThenElse(facing, ndl, zero);
      spec = hn::IfThenElse(facing, lobe, zero);
    }
    auto light = [&](float* a, auto amb, auto lightC, auto specC) {
      hn::Store(hn::Add(hn::Mul(hn::Load(d, a + i), hn::Add(amb, hn::Mul(lightC, diffuse))), hn::Mul(specC, spec)), d,
                a + i);
    };
    light(c.r, ambR, lightR, specR);
    light(c.g, ambG, lightG, specG);
    light(c.b, ambB, lightB, specB);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(LightBatchImpl);
void LightBatch(const BlinnPhongTerms& terms, const FragmentBatch& batch, ColorBatch& inOut) {
  HWY_DYNAMIC_DISPATCH(LightBatchImpl)(terms, batch, inOut);
}
}  // namespace engine
#endif
