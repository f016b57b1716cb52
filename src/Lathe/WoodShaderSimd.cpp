// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Lathe/WoodShaderSimd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>

#include "Lathe/WoodShaderSimd.h"

HWY_BEFORE_NAMESPACE();
namespace WoodSimd {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<float>;
using V = hn::Vec<D>;

// A noise table as Noise reads it, with what its lookups share worked out once (plain
// numbers, not vectors: those may not be members on every instruction set).
struct NoiseTable {
  const float* table;
  int cells;
  float n, inv, twice;  // the cell count, its reciprocal, and twice it
  NoiseTable(const float* t, int c)
      : table(t),
        cells(c),
        n(static_cast<float>(c)),
        inv(1.0f / static_cast<float>(c)),
        twice(2.0f * static_cast<float>(c)) {}
};

// Smooth value noise read from a table of `cells` + 1 entries, as NoiseTable does it:
// garbage coordinates read the first cell, others wrap around the table. Only the lanes
// of `valid` count; the others come out as anything.
HWY_INLINE V Noise(D d, const NoiseTable& t, V x, hn::Mask<D> valid) {
  const hn::RebindToSigned<D> di;
  const float* table = t.table;
  const int cells = t.cells;
  const V n = hn::Set(d, t.n);
  // |x| < 1e6 is the same test as -1e6 < x < 1e6, NaN failing both.
  x = hn::IfThenElseZero(hn::Lt(hn::Abs(x), hn::Set(d, 1e6f)), x);
  const V cell = hn::Floor(x);
  V f = hn::Sub(x, cell);
  f = hn::Mul(hn::Mul(f, f), hn::Sub(hn::Set(d, 3.0f), hn::Mul(hn::Set(d, 2.0f), f)));
  // Floor-modulo of the cell by the table size. The cells of a vector mostly lie within two
  // turns of the table from 0 on, where one subtraction does; the general form otherwise.
  // Both give the exact whole number.
  V m;
  if (hn::AllTrue(d, hn::And(hn::Ge(cell, hn::Zero(d)), hn::Lt(cell, hn::Set(d, t.twice))))) {
    m = hn::IfThenElse(hn::Ge(cell, n), hn::Sub(cell, n), cell);
  } else {
    // The quotient through the reciprocal is at most one off for the range let through
    // above, and the two corrections after it put that right; every step is exact on
    // whole numbers below 2^24.
    m = hn::Sub(cell, hn::Mul(hn::Floor(hn::Mul(cell, hn::Set(d, t.inv))), n));
    m = hn::IfThenElse(hn::Lt(m, hn::Zero(d)), hn::Add(m, n), m);
    m = hn::IfThenElse(hn::Ge(m, n), hn::Sub(m, n), m);
  }
  auto i = hn::ConvertTo(di, m);
  // Neighbouring pixels read a few neighbouring cells: when all of a vector's lie within
  // a vector's width of the table, that stretch is loaded and the lanes picked from it,
  // much cheaper than gathering every lane. The window is placed around the first lane's
  // cell (pixels go either way along the table) and kept inside the table.
  const int lanes = static_cast<int>(hn::Lanes(d));
  if (cells >= lanes) {
    i = hn::IfThenElse(hn::RebindMask(di, valid), i, hn::Set(di, hn::GetLane(i)));
    const int base = std::clamp(hn::GetLane(i) - lanes / 2, 0, cells - lanes);
    const auto at = hn::Sub(i, hn::Set(di, base));
    const hn::RebindToUnsigned<D> du;
    if (hn::AllTrue(du, hn::Lt(hn::BitCast(du, at), hn::Set(du, static_cast<uint32_t>(lanes))))) {
      const auto pick = hn::IndicesFromVec(d, at);
      const V a = hn::TableLookupLanes(hn::LoadU(d, table + base), pick);
      const V b = hn::TableLookupLanes(hn::LoadU(d, table + base + 1), pick);
      return hn::Add(a, hn::Mul(hn::Sub(b, a), f));
    }
  }
  const V a = hn::GatherIndex(d, table, i);
  const V b = hn::GatherIndex(d, table + 1, i);
  return hn::Add(a, hn::Mul(hn::Sub(b, a), f));
}

// Schlick's rational approximation of pow(ndh, s): 0 stays 0, 1 stays 1, and a larger s narrows
// the highlight. For s = 10 and ndh = 0.9 it gives 0.9 / 1.9 = 0.47. s must be above 0, or ndh = 0
// divides zero by zero.
HWY_INLINE V Lobe(D d, V ndh, float s) {
  const V sv = hn::Set(d, s);
  return hn::Div(ndh, hn::Add(hn::Sub(sv, hn::Mul(sv, ndh)), ndh));
}

HWY_INLINE V Dot3(V ax, V ay, V az, V bx, V by, V bz) {
  return hn::Add(hn::Add(hn::Mul(ax, bx), hn::Mul(ay, by)), hn::Mul(az, bz));
}

// FastNormalize, lane by lane.
HWY_INLINE void Normalize(D d, V& x, V& y, V& z) {
  const V l2 = Dot3(x, y, z, x, y, z);
  const V inv = hn::Div(hn::Set(d, 1.0f), hn::Sqrt(l2));
  // A zero vector makes inv infinite; the mask then yields a zero vector instead of NaN, and every
  // dot product with it is 0.
  const auto ok = hn::Gt(l2, hn::Set(d, 1e-24f));
  x = hn::IfThenElseZero(ok, hn::Mul(x, inv));
  y = hn::IfThenElseZero(ok, hn::Mul(y, inv));
  z = hn::IfThenElseZero(ok, hn::Mul(z, inv));
}

void ShadeImpl(const Params& params, const engine::FragmentBatch& f, const PaintBatch* paint, engine::ColorBatch& out) {
  // A copy of its own: the stores to `out` could alias the caller's, which would have every
  // parameter read again (and the table's reciprocal divided out again) for every vector.
  const Params p = params;
  const bool frontFacing = f.frontFacing;
  const D d;
  const size_t lanes = hn::Lanes(d);
  const size_t count = static_cast<size_t>(f.count);
  const V one = hn::Set(d, 1.0f), zero = hn::Zero(d), half = hn::Set(d, 0.5f);
  const NoiseTable fibres(p.fibreTable, p.fibreCells), marks(p.markTable, p.markCells);
  const V streak = hn::Set(d, 2.0f * p.streak), lines = hn::Set(d, 2.0f * p.lines);
  for (size_t i = 0; i < count; i += lanes) {
    // Lanes past the end read as zero (the arrays are padded for the whole vector).
    const auto valid = hn::FirstN(d, count - i);
    auto ld = [&](const float* a) { return hn::MaskedLoad(valid, d, a + i); };
    const V ring = ld(f.a);
    const V t = hn::Sub(ring, hn::Floor(ring));
    // Early wood pale, darkening slowly into the late wood, then a sharp edge.
    const V lateT = hn::IfThenElseZero(hn::Gt(t, hn::Set(d, 0.55f)),
                                       hn::Mul(hn::Sub(t, hn::Set(d, 0.55f)), hn::Set(d, 1.0f / 0.45f)));
    const V late = hn::Mul(hn::Mul(lateT, lateT), hn::Set(d, p.ringStrength));
    V texture = one;
    if (p.fibres) {
      const V x = hn::Add(hn::Mul(ld(f.u), hn::Set(d, p.fibresAround)), hn::Mul(ring, hn::Set(d, p.fibreDrift)));
      const V noise = Noise(d, fibres, x, valid);
      texture = hn::Add(texture, hn::Mul(streak, hn::Sub(noise, half)));
    }
    if (p.marks) {
      const V noise = Noise(d, marks, hn::Mul(ld(f.v), hn::Set(d, p.marksPerUnit)), valid);
      texture = hn::Add(texture, hn::Mul(lines, hn::Sub(noise, half)));
    }
    const V keep = hn::Sub(one, late);
    V ar = hn::Mul(hn::Mul(ld(f.r), hn::Add(keep, hn::Mul(hn::Set(d, p.grain[0]), late))), texture);
    V ag = hn::Mul(hn::Mul(ld(f.g), hn::Add(keep, hn::Mul(hn::Set(d, p.grain[1]), late))), texture);
    V ab = hn::Mul(hn::Mul(ld(f.b), hn::Add(keep, hn::Mul(hn::Set(d, p.grain[2]), late))), texture);

    V ndl = zero, ndh = zero;
    if (p.lit) {
      V nx = ld(f.normalX), ny = ld(f.normalY), nz = ld(f.normalZ);
      if (!frontFacing) nx = hn::Neg(nx), ny = hn::Neg(ny), nz = hn::Neg(nz);
      Normalize(d, nx, ny, nz);
      ndl =
          hn::Max(Dot3(nx, ny, nz, hn::Set(d, p.toLight[0]), hn::Set(d, p.toLight[1]), hn::Set(d, p.toLight[2])), zero);
      V hx, hy, hz;
      if (p.orthographic) {
        hx = hn::Set(d, p.halfOrtho[0]), hy = hn::Set(d, p.halfOrtho[1]), hz = hn::Set(d, p.halfOrtho[2]);
      } else {
        V ex = hn::Sub(hn::Set(d, p.cameraPosition[0]), ld(f.posX));
        V ey = hn::Sub(hn::Set(d, p.cameraPosition[1]), ld(f.posY));
        V ez = hn::Sub(hn::Set(d, p.cameraPosition[2]), ld(f.posZ));
        Normalize(d, ex, ey, ez);
        hx = hn::Add(hn::Set(d, p.toLight[0]), ex);
        hy = hn::Add(hn::Set(d, p.toLight[1]), ey);
        hz = hn::Add(hn::Set(d, p.toLight[2]), ez);
        Normalize(d, hx, hy, hz);
      }
      ndh = hn::IfThenElseZero(hn::Gt(ndl, zero), hn::Max(Dot3(nx, ny, nz, hx, hy, hz), zero));
    }
    const V lobe = Lobe(d, ndh, p.shininess);
    V hr = hn::Mul(hn::Set(d, p.spec[0]), lobe), hg = hn::Mul(hn::Set(d, p.spec[1]), lobe),
      hb = hn::Mul(hn::Set(d, p.spec[2]), lobe);
    if (paint) {
      const V a = ld(paint->a);
      ar = hn::Add(ar, hn::Mul(hn::Sub(ld(paint->r), ar), a));
      ag = hn::Add(ag, hn::Mul(hn::Sub(ld(paint->g), ag), a));
      ab = hn::Add(ab, hn::Mul(hn::Sub(ld(paint->b), ab), a));
      const V coat = Lobe(d, ndh, p.paintShininess);
      hr = hn::Add(hr, hn::Mul(hn::Sub(hn::Mul(hn::Set(d, p.paintSpec[0]), coat), hr), a));
      hg = hn::Add(hg, hn::Mul(hn::Sub(hn::Mul(hn::Set(d, p.paintSpec[1]), coat), hg), a));
      hb = hn::Add(hb, hn::Mul(hn::Sub(hn::Mul(hn::Set(d, p.paintSpec[2]), coat), hb), a));
    }
    const V dr = hn::Add(hn::Set(d, p.ambient[0]), hn::Mul(hn::Set(d, p.light[0]), ndl));
    const V dg = hn::Add(hn::Set(d, p.ambient[1]), hn::Mul(hn::Set(d, p.light[1]), ndl));
    const V db = hn::Add(hn::Set(d, p.ambient[2]), hn::Mul(hn::Set(d, p.light[2]), ndl));
    hn::Store(hn::Add(hn::Mul(ar, dr), hr), d, out.r + i);
    hn::Store(hn::Add(hn::Mul(ag, dg), hg), d, out.g + i);
    hn::Store(hn::Add(hn::Mul(ab, db), hb), d, out.b + i);
    hn::Store(one, d, out.a + i);
  }
}

// std::clamp(v, lo, hi), NaN kept.
template <class DT, class VT>
HWY_INLINE VT Clamp(DT d, VT v, float lo, float hi) {
  const VT l = hn::Set(d, lo), h = hn::Set(d, hi);
  return hn::IfThenElse(hn::Lt(v, l), l, hn::IfThenElse(hn::Lt(h, v), h, v));
}

// m * (x, y, z, w) for matrix m[col][row], row `r`: the order Matrix4x4 multiplies in.
template <class DT, class VT>
HWY_INLINE VT Row(DT d, const engine::Matrix4x4& m, int r, VT x, VT y, VT z, VT w) {
  return hn::Add(hn::Add(hn::Add(hn::Mul(hn::Set(d, m.m[0][r]), x), hn::Mul(hn::Set(d, m.m[1][r]), y)),
                         hn::Mul(hn::Set(d, m.m[2][r]), z)),
                 hn::Mul(hn::Set(d, m.m[3][r]), w));
}

void ShadeVerticesImpl(const VertexParams& p, const VertexLanes& in, int count, VertexResults& out) {
  // At most kVertexLanes lanes: the lane arrays are that long.
  const hn::CappedTag<float, kVertexLanes> d;
  using VV = hn::Vec<decltype(d)>;
  const hn::RebindToSigned<decltype(d)> di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const engine::ObjectTransforms& t = *p.transforms;
  const VV zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  for (int i = 0; i < count; i += lanes) {
    const VV px = hn::Load(d, in.px + i), py = hn::Load(d, in.py + i), pz = hn::Load(d, in.pz + i);
    const VV nx = hn::Load(d, in.nx + i), ny = hn::Load(d, in.ny + i), nz = hn::Load(d, in.nz + i);
    // The normal with small tilts along the axis taken out (RoundedNormal).
    const VV len = hn::Sqrt(hn::Add(hn::Add(hn::Mul(nx, nx), hn::Mul(ny, ny)), hn::Mul(nz, nz)));
    const VV tilt = hn::Div(hn::Abs(ny), len);
    constexpr float kKeepFrom = 0.3f, kKeepFull = 0.6f;
    VV k = Clamp(d, hn::Div(hn::Sub(tilt, hn::Set(d, kKeepFrom)), hn::Set(d, kKeepFull - kKeepFrom)), 0.0f, 1.0f);
    k = hn::Mul(hn::Mul(k, k), hn::Sub(hn::Set(d, 3.0f), hn::Mul(hn::Set(d, 2.0f), k)));
    const VV sny = hn::IfThenElse(hn::Gt(len, hn::Set(d, 1e-12f)), hn::Mul(ny, k), ny);
    // Object -> world -> clip, the normal through the normal matrix.
    VV world[4];
    for (int r = 0; r < 4; ++r) world[r] = Row(d, t.model, r, px, py, pz, one);
    for (int r = 0; r < 4; ++r)
      hn::Store(Row(d, t.viewProjection, r, world[0], world[1], world[2], world[3]), d, out.clip[r] + i);
    for (int r = 0; r < 3; ++r) {
      hn::Store(world[r], d, out.world[r] + i);
      hn::Store(Row(d, t.normalMatrix, r, nx, sny, nz, zero), d, out.normal[r] + i);
    }
    // The wood's colour and ring at this radius (WoodByRadius::At).
    const VV r2 = hn::Add(hn::Mul(px, px), hn::Mul(pz, pz));
    const VV radius = hn::Sqrt(r2);
    hn::Store(hn::Add(hn::Mul(radius, hn::Set(d, p.ringFrequency)), hn::Load(d, in.wobble + i)), d, out.color[3] + i);
    VV color[3] = {hn::Set(d, p.color[0]), hn::Set(d, p.color[1]), hn::Set(d, p.color[2])};
    if (p.gradient) {
      const VV rel = p.maxRadius > 1e-6f ? Clamp(d, hn::Div(radius, hn::Set(d, p.maxRadius)), 0.0f, 1.0f) : zero;
      const VV x = hn::Mul(rel, hn::Set(d, 8.0f));
      // Kept inside the table even for a broken (NaN) radius.
      const auto index = hn::Max(hn::Min(hn::ConvertTo(di, x), hn::Set(di, 7)), hn::Zero(di));
      const VV f = hn::Sub(x, hn::ConvertTo(d, index));
      for (int c = 0; c < 3; ++c) {
        const VV a = hn::GatherIndex(d, p.samples[c], index), b = hn::GatherIndex(d, p.samples[c] + 1, index);
        const VV g = hn::Add(a, hn::Mul(hn::Sub(b, a), f));
        color[c] = hn::Add(color[c], hn::Mul(hn::Sub(g, color[c]), hn::Set(d, p.weight)));
      }
    }
    // The round look (Roundness): from the direction round the axis at the vertex.
    VV bright = one;
    if (p.roundness > 0) {
      const auto keep =
          hn::Or(hn::Not(hn::Gt(r2, hn::Set(d, 1e-12f))), hn::Gt(hn::Abs(ny), hn::Mul(hn::Set(d, 0.7f), len)));
      const VV inv = hn::Div(one, hn::Sqrt(r2));
      const VV ax = hn::Mul(px, inv), az = hn::Mul(pz, inv);
      VV rx = Row(d, t.normalMatrix, 0, ax, zero, az, zero), ry = Row(d, t.normalMatrix, 1, ax, zero, az, zero),
         rz = Row(d, t.normalMatrix, 2, ax, zero, az, zero);
      // FastNormalize, lane by lane.
      const VV l2 = hn::Add(hn::Add(hn::Mul(rx, rx), hn::Mul(ry, ry)), hn::Mul(rz, rz));
      const VV invLength = hn::Div(one, hn::Sqrt(l2));
      const auto ok = hn::Gt(l2, hn::Set(d, 1e-24f));
      rx = hn::IfThenElseZero(ok, hn::Mul(rx, invLength));
      ry = hn::IfThenElseZero(ok, hn::Mul(ry, invLength));
      rz = hn::IfThenElseZero(ok, hn::Mul(rz, invLength));
      const VV dot = hn::Add(hn::Add(hn::Mul(rx, hn::Set(d, p.forward[0])), hn::Mul(ry, hn::Set(d, p.forward[1]))),
                             hn::Mul(rz, hn::Set(d, p.forward[2])));
      const VV facing = Clamp(d, hn::Neg(dot), 0.0f, 1.0f);
      const VV f2 = hn::Mul(facing, facing), f4 = hn::Mul(f2, f2);
      const VV f16 = hn::Mul(hn::Mul(hn::Mul(f4, f4), f4), f4);
      constexpr float kEdgeShade = 0.58f, kSheen = 0.22f;
      const VV round =
          hn::Add(hn::Add(hn::Set(d, kEdgeShade), hn::Mul(hn::Set(d, 1.0f - kEdgeShade), hn::Sqrt(facing))),
                  hn::Mul(hn::Set(d, kSheen), f16));
      const VV shaded = hn::Add(one, hn::Mul(hn::Sub(round, one), hn::Set(d, std::min(p.roundness, 1.0f))));
      bright = hn::IfThenElse(keep, one, shaded);
    }
    for (int c = 0; c < 3; ++c) hn::Store(hn::Mul(color[c], bright), d, out.color[c] + i);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace WoodSimd
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace WoodSimd {
HWY_EXPORT(ShadeImpl);
void Shade(const Params& p, const engine::FragmentBatch& f, const PaintBatch* paint, engine::ColorBatch& out) {
  HWY_DYNAMIC_DISPATCH(ShadeImpl)(p, f, paint, out);
}
HWY_EXPORT(ShadeVerticesImpl);
void ShadeVertices(const VertexParams& p, const VertexLanes& in, int count, VertexResults& out) {
  HWY_DYNAMIC_DISPATCH(ShadeVerticesImpl)(p, in, count, out);
}
}  // namespace WoodSimd
#endif
