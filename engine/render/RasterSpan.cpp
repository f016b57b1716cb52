// Compiled once per instruction set by Highway's foreach_target; the dispatch at the end
// picks the best one the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/RasterSpan.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Highway's own include order: foreach_target first, then highway.
#include <hwy/highway.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/render/PixelBlend.h"
#include "engine/render/RasterSpan.h"
// Per target, after highway.h.
#include "engine/render/BlendLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
// At most 16 lanes: the batch's arrays have that much room past their capacity.
constexpr int kMaxLanes = 16;
using D = hn::CappedTag<float, kMaxLanes>;
using DI = hn::RebindToSigned<D>;

// Stores v, or only its lower half where no lane beyond that is in use: a run is mostly
// shorter than half a vector, and a half-width store is one operation where a full one
// is two, and crosses a cache line less often.
template <class DT, class V, class T>
HWY_INLINE void StoreRun(V v, DT tag, T* to, bool half) {
#if HWY_TARGET != HWY_SCALAR
  if (half) {
    const hn::Half<DT> dh;
    hn::StoreU(hn::LowerHalf(dh, v), dh, to);
    return;
  }
#else
  (void)half;
#endif
  hn::StoreU(v, tag, to);
}

// Writes the depths of the lanes that pass, one by one and never past `count`: for a short
// run at a row's end, where a whole-vector store would reach beyond the row.
template <class V, class M>
HWY_INLINE void StoreDepthsLaneByLane(V z, M ok, int count, float* to) {
  const D d;
  const DI di;
  // Zeroed: the optimised build's uninitialised-use check cannot see that Store fills them.
  HWY_ALIGN float zs[kMaxLanes] = {};
  HWY_ALIGN int32_t okLanes[kMaxLanes] = {};
  hn::Store(z, d, zs);
  hn::Store(hn::VecFromMask(di, hn::RebindMask(di, ok)), di, okLanes);
  for (int k = 0; k < count; ++k)
    if (okLanes[k]) to[k] = zs[k];
}

// A wide run's depths z along a vector, `left` of its pixels still to come: the depths as
// tested and stored (one below the near plane's reads as 0), and in `ok` the lanes inside
// the run and before the far plane.
template <class D, class V>
HWY_INLINE V RunDepths(D d, V z, int left, hn::Mask<D>& ok) {
  ok = hn::Le(z, hn::Set(d, 1.0f));
  if (left < static_cast<int>(hn::Lanes(d))) ok = hn::And(ok, hn::FirstN(d, static_cast<size_t>(left)));
  return hn::IfThenElse(hn::Lt(z, hn::Zero(d)), hn::Zero(d), z);
}

// The lanes of `ok` whose depth zc is not behind the one stored at depthAt. A whole vector
// is read where the row has room (the lanes past the run are masked off); at the row's end
// only the run's inRow pixels are.
template <class D, class V, class M>
HWY_INLINE M InFrontOfStored(D d, V zc, M ok, const float* depthAt, bool roomy, size_t inRow) {
  hn::VFromD<D> stored;
  if (roomy) {
    stored = hn::LoadU(d, depthAt);
  } else {
    HWY_ALIGN float tail[kMaxLanes] = {};
    hn::SafeCopyN(inRow, d, depthAt, tail);
    stored = hn::Load(d, tail);
  }
  return hn::And(ok, hn::Le(zc, stored));
}

int AppendSpansImpl(const SpanInput& in, SpanCursor& at, FragmentBatch& batch, int pending) {
  const D d;
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const SetupTriangle& t = *in.triangle;
  float* const varyingArrays[kVaryingCount] = {batch.posX,    batch.posY,    batch.posZ, batch.normalX,
                                               batch.normalY, batch.normalZ, batch.u,    batch.v,
                                               batch.r,       batch.g,       batch.b,    batch.a};
  const auto one = hn::Set(d, 1.0f);
  const int planes = in.varyings ? kPlaneCount : 1;
  // Only the arrays the shader reads are filled.
  int active[kVaryingCount];
  int activeCount = 0;
  for (int k = 0; k < kVaryingCount && in.varyings; ++k)
    if (in.values & (1u << k)) active[activeCount++] = k;
  const bool storeDepth = (in.values & FragmentValue::kDepth) != 0;
  int n = pending;
  for (; at.row < in.rowCount; ++at.row, at.pixel = 0) {
    const SpanRow& row = in.rows[at.row];
    // Every plane at the run's first pixel, a vector of planes at a time.
    HWY_ALIGN float rowBase[kPlaneStride];
    const auto px = hn::Set(d, static_cast<float>(row.xFirst) + 0.5f - t.originX);
    const auto py = hn::Set(d, static_cast<float>(row.y) + 0.5f - t.originY);
    for (int k = 0; k < planes; k += lanes) {
      const auto b = hn::Add(hn::Add(hn::LoadU(d, t.base + k), hn::Mul(hn::LoadU(d, t.ddx + k), px)),
                             hn::Mul(hn::LoadU(d, t.ddy + k), py));
      hn::Store(b, d, rowBase + k);
    }
    const auto z0 = hn::Set(d, rowBase[0]), dz = hn::Set(d, t.ddx[0]);
    for (int j = at.pixel; j < row.count; j += lanes) {
      if (n + lanes > FragmentBatch::kCapacity) {
        at.pixel = j;
        return n;
      }
      const int x0 = row.xFirst + j;
      const int left = row.count - j;
      const auto fj = hn::Iota(d, static_cast<float>(j));
      hn::Mask<D> ok;
      const auto zc = RunDepths(d, hn::Add(z0, hn::Mul(dz, fj)), left, ok);
      float* const depthAt = row.depthRow + x0;
      const bool roomy = left >= lanes || x0 + lanes <= in.rowWidth;
      if (in.depthTest) ok = InFrontOfStored(d, zc, ok, depthAt, roomy, static_cast<size_t>(std::min(left, lanes)));
      if (hn::AllFalse(d, ok)) continue;
      // The passing pixels nearly always start the vector without a gap (all of it, or the
      // run's tail): those go in as they are. Only where the depth test cuts holes are they
      // packed first (in registers, much faster than a compressing store).
      const size_t passing = hn::CountTrue(d, ok);
      const bool gapless = hn::AllFalse(d, hn::Xor(ok, hn::FirstN(d, passing)));
      if (in.depthWrite) {
        if (passing == static_cast<size_t>(lanes)) {
          hn::StoreU(zc, d, depthAt);
        } else if (roomy) {
          hn::BlendedStore(zc, ok, d, depthAt);
        } else {
          StoreDepthsLaneByLane(zc, ok, left, depthAt);
        }
      }
      const auto oki = hn::RebindMask(di, ok);
      auto put = [&](auto v, auto mask, auto tag, auto* dst) {
        if (gapless)
          hn::StoreU(v, tag, dst);
        else
          hn::StoreU(hn::Compress(v, mask), tag, dst);
      };
      put(hn::Iota(di, x0), oki, di, batch.x + n);
      hn::StoreU(hn::Set(di, row.y), di, batch.y + n);
      if (storeDepth) put(zc, ok, d, batch.depth + n);
      if (in.varyings) {
        if (in.orthographic) {
          // Every vertex has w = 1: the divide would change nothing.
          for (int i = 0; i < activeCount; ++i) {
            const int k = active[i];
            const auto v = hn::Add(hn::Set(d, rowBase[k + 2]), hn::Mul(hn::Set(d, t.ddx[k + 2]), fj));
            put(v, ok, d, varyingArrays[k] + n);
          }
        } else {
          const auto w = hn::Div(one, hn::Add(hn::Set(d, rowBase[1]), hn::Mul(hn::Set(d, t.ddx[1]), fj)));
          for (int i = 0; i < activeCount; ++i) {
            const int k = active[i];
            const auto v = hn::Mul(hn::Add(hn::Set(d, rowBase[k + 2]), hn::Mul(hn::Set(d, t.ddx[k + 2]), fj)), w);
            put(v, ok, d, varyingArrays[k] + n);
          }
        }
      }
      n += static_cast<int>(passing);
    }
  }
  return n;
}

// NarrowRowRuns over a box kVectors vectors wide: each vector's edges step down the rows on
// their own, and a row's run is the first pixel inside and how many are.
template <int kVectors>
HWY_INLINE int RowRunsOver(const NarrowEdges& in, SpanRow* rows) {
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(di));
  using VI = hn::VFromD<DI>;
  // Lanes past the box are masked off; what they hold (even wrapped round) does not count.
  const auto inBox = hn::FirstN(di, static_cast<size_t>(in.lastK - (kVectors - 1) * lanes) + 1);
  VI e0[kVectors], e1[kVectors], e2[kVectors];
  for (int v = 0; v < kVectors; ++v) {
    const auto k = hn::Iota(di, v * lanes);
    e0[v] = hn::Add(hn::Set(di, in.start[0]), hn::Mul(hn::Set(di, in.stepX[0]), k));
    e1[v] = hn::Add(hn::Set(di, in.start[1]), hn::Mul(hn::Set(di, in.stepX[1]), k));
    e2[v] = hn::Add(hn::Set(di, in.start[2]), hn::Mul(hn::Set(di, in.stepX[2]), k));
  }
  const auto dy0 = hn::Set(di, in.stepY[0]), dy1 = hn::Set(di, in.stepY[1]), dy2 = hn::Set(di, in.stepY[2]);
  int n = 0;
  for (int r = 0; r < in.rowCount; ++r) {
    intptr_t first = -1;
    int count = 0;
    for (int v = 0; v < kVectors; ++v) {
      // Inside all three edges: no sign bit in any of them.
      auto inside = hn::Gt(hn::Or(hn::Or(e0[v], e1[v]), e2[v]), hn::Set(di, -1));
      if (v == kVectors - 1) inside = hn::And(inBox, inside);
      e0[v] = hn::Add(e0[v], dy0), e1[v] = hn::Add(e1[v], dy1), e2[v] = hn::Add(e2[v], dy2);
      // A straight line crosses a triangle in one run: its first pixel and its length.
      if (first < 0) {
        first = hn::FindFirstTrue(di, inside);
        if (first >= 0) first += v * lanes;
      }
      count += static_cast<int>(hn::CountTrue(di, inside));
    }
    if (first < 0) continue;
    const int y = in.yFirst + r;
    rows[n++] = {y, in.minX + static_cast<int>(first), count, in.depth + static_cast<ptrdiff_t>(y) * in.depthStride};
  }
  return n;
}

int NarrowRowRunsImpl(const NarrowEdges& in, SpanRow* rows) {
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(di));
  switch (in.lastK / lanes) {
    case 0: return RowRunsOver<1>(in, rows);
    case 1: return RowRunsOver<2>(in, rows);
    case 2: return RowRunsOver<3>(in, rows);
    case 3: return RowRunsOver<4>(in, rows);
    default: return -1;
  }
}

// Calls f(std::integral_constant<int, I>{}) for I = 0, 1, ..., one call after another.
template <class F, int... I>
HWY_INLINE void Unrolled(F&& f, std::integer_sequence<int, I...>) {
  (f(std::integral_constant<int, I>{}), ...);
}

int AppendNarrowSpansImpl(const NarrowSpans& in, int& row, FragmentBatch& batch, int pending) {
  const D d;
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const NarrowEdges& e = in.edges;
  if (e.lastK >= lanes) return -1;
  const SetupTriangle& t = *in.triangle;
  // Per filled array: where it goes and which plane it reads.
  constexpr int kVectors = kPlaneStride;  // enough for one lane per vector
  const int vectors = (in.varyings ? kPlaneCount + lanes - 1 : lanes) / lanes;
  NarrowArrays own;
  NarrowArrays& arrays = in.arrays != nullptr ? *in.arrays : own;
  const uint32_t mask = in.varyings ? in.values & ((1u << kVaryingCount) - 1) : 0u;
  if (arrays.batch != &batch || arrays.mask != mask) {
    float* const varyingArrays[kVaryingCount] = {batch.posX,    batch.posY,    batch.posZ, batch.normalX,
                                                 batch.normalY, batch.normalZ, batch.u,    batch.v,
                                                 batch.r,       batch.g,       batch.b,    batch.a};
    arrays.batch = &batch;
    arrays.mask = mask;
    arrays.count = 0;
    for (uint32_t m = mask; m != 0; m &= m - 1) {
      const int k = std::countr_zero(m);
      arrays.dst[arrays.count] = varyingArrays[k];
      arrays.planeOf[arrays.count++] = k + 2;
    }
  }
  // Copied whole rather than read where they are kept: every vector store may alias those,
  // so each would be loaded again after it.
  float* dst[kVaryingCount];
  int planeOf[kVaryingCount];
  std::memcpy(dst, arrays.dst, sizeof dst);
  std::memcpy(planeOf, arrays.planeOf, sizeof planeOf);
  const int activeCount = arrays.count;
  const bool storeDepth = (in.values & FragmentValue::kDepth) != 0;
  using Index = decltype(hn::IndicesFromVec(d, hn::Zero(di)));
  // Where the fill counts its arrays at run time: each one's plane vector, lane and change
  // along the row at each lane (the same product AppendSpans forms), read back every row.
  int source[kVaryingCount];
  HWY_ALIGN int32_t lane[kVaryingCount * kMaxLanes];
  HWY_ALIGN float step[kVaryingCount * kMaxLanes];
  // kFixed: the number of arrays filled, where it is known when compiled (0 otherwise); their
  // lanes and steps then stay in registers. Only with one vector of planes.
  auto rows = [&](auto oneVector, auto fixed, int n) {
    constexpr bool kOneVector = decltype(oneVector)::value;
    constexpr int kFixed = decltype(fixed)::value;
    static_assert(kFixed == 0 || kOneVector);
    // Formed here rather than captured: the kernels are calls of their own, and captured
    // vectors would be stored for each of them to read back.
    const auto zero = hn::Zero(d), one = hn::Set(d, 1.0f);
    const auto iota = hn::Iota(d, 0.0f);
    const auto dz = hn::Mul(hn::Set(d, t.ddx[0]), iota);
    const auto inBox = hn::FirstN(di, static_cast<size_t>(e.lastK) + 1);
    const auto iotaI = hn::Iota(di, 0);
    auto edge = [&](int k) {
      const int32_t start = static_cast<int32_t>(e.start[k] + static_cast<int64_t>(e.stepY[k]) * row);
      return hn::Add(hn::Set(di, start), hn::Mul(hn::Set(di, e.stepX[k]), iotaI));
    };
    // Kept here rather than captured: written through a reference, they would go to memory
    // and back on every row.
    auto e0 = edge(0), e1 = edge(1), e2 = edge(2);
    const auto dy0 = hn::Set(di, e.stepY[0]), dy1 = hn::Set(di, e.stepY[1]), dy2 = hn::Set(di, e.stepY[2]);
    const bool depthTest = in.depthTest, depthWrite = in.depthWrite;
    const int rowWidth = in.rowWidth, rowCount = e.rowCount, yFirst = e.yFirst, minX = e.minX;
    float* const depthRows = e.depth;
    const ptrdiff_t depthStride = e.depthStride;
    int r = row;
    Index fixedLane[kFixed > 0 ? kFixed : 1];
    hn::VFromD<D> fixedStep[kFixed > 0 ? kFixed : 1];
    if constexpr (kFixed > 0) {
      Unrolled(
          [&](auto i) {
            fixedLane[i] = hn::IndicesFromVec(d, hn::Set(di, planeOf[i]));
            fixedStep[i] = hn::Mul(hn::Set(d, t.ddx[planeOf[i]]), iota);
          },
          std::make_integer_sequence<int, kFixed>{});
    } else {
      for (int i = 0; i < activeCount; ++i) {
        const int plane = planeOf[i];
        source[i] = plane / lanes;
        hn::Store(hn::Set(di, plane % lanes), di, lane + i * lanes);
        hn::Store(hn::Mul(hn::Set(d, t.ddx[plane]), iota), d, step + i * lanes);
      }
    }
    // Each column's planes before the row's part is added: a run's planes are then a load
    // and an add away from its first pixel, not a conversion and four more steps.
    constexpr bool kColumns = kOneVector && HWY_TARGET != HWY_SCALAR;
    HWY_ALIGN float columnPlanes[kColumns ? kMaxLanes * kMaxLanes : 1];
    if constexpr (kColumns) {
      const auto base0 = hn::LoadU(d, t.base), ddx0 = hn::LoadU(d, t.ddx);
      for (int k = 0; k <= e.lastK; ++k) {
        const auto px = hn::Set(d, static_cast<float>(minX + k) + 0.5f - t.originX);
        hn::Store(hn::Add(base0, hn::Mul(ddx0, px)), d, columnPlanes + k * lanes);
      }
    }
    for (; r < rowCount; ++r, e0 = hn::Add(e0, dy0), e1 = hn::Add(e1, dy1), e2 = hn::Add(e2, dy2)) {
      // Inside all three edges: no sign bit in any of them. A row crosses the triangle in one
      // run: its first pixel and its length.
      const auto inside = hn::And(inBox, hn::Gt(hn::Or(hn::Or(e0, e1), e2), hn::Set(di, -1)));
      const intptr_t first = hn::FindFirstTrue(di, inside);
      if (first < 0) continue;
      if (n + lanes > FragmentBatch::kCapacity) break;
      const int count = static_cast<int>(hn::CountTrue(di, inside));
      const int y = yFirst + r, x0 = minX + static_cast<int>(first);
      const auto px = hn::Set(d, static_cast<float>(x0) + 0.5f - t.originX);
      const auto py = hn::Set(d, static_cast<float>(y) + 0.5f - t.originY);
      auto planeVector = [&](int v) {
        return hn::Add(hn::Add(hn::LoadU(d, t.base + v * lanes), hn::Mul(hn::LoadU(d, t.ddx + v * lanes), px)),
                       hn::Mul(hn::LoadU(d, t.ddy + v * lanes), py));
      };
      // With one vector of planes it stays in a register (an array of them would go through
      // memory, and reading a vector just stored is slow).
      hn::VFromD<D> rowPlanes;
      if constexpr (kColumns)
        rowPlanes = hn::Add(hn::Load(d, columnPlanes + first * lanes), hn::Mul(hn::LoadU(d, t.ddy), py));
      else
        rowPlanes = planeVector(0);
      hn::VFromD<D> planes[kVectors];
      if constexpr (!kOneVector)
        for (int v = 0; v < vectors; ++v) planes[v] = planeVector(v);
      // Array i's values along the run.
      auto valuesAt = [&](auto i) {
        if constexpr (kFixed > 0) {
          return hn::Add(hn::TableLookupLanes(rowPlanes, fixedLane[i]), fixedStep[i]);
        } else {
          const auto index = hn::IndicesFromVec(d, hn::Load(di, lane + i * lanes));
          const auto stepAt = hn::Load(d, step + i * lanes);
          if constexpr (kOneVector)
            return hn::Add(hn::TableLookupLanes(rowPlanes, index), stepAt);
          else
            return hn::Add(hn::TableLookupLanes(planes[source[i]], index), stepAt);
        }
      };
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
      // Most runs fit half a vector: worked out in half-width vectors, which cost half as
      // much per operation where the full ones go through the units in two halves. The same
      // lanes hold the same values. Masked loads and stores never touch memory outside the
      // run, so the row's end needs nothing of its own.
      if constexpr (kFixed > 0) {
        if (count <= lanes / 2) {
          const hn::Half<D> dh;
          const hn::Half<DI> dhi;
          const auto planesLo = hn::LowerHalf(dh, rowPlanes), planesHi = hn::UpperHalf(dh, rowPlanes);
          const auto zh = hn::Add(hn::Set(dh, hn::GetLane(rowPlanes)), hn::LowerHalf(dh, dz));
          const auto zeroH = hn::Zero(dh);
          const auto zch = hn::IfThenElse(hn::Lt(zh, zeroH), zeroH, zh);
          const auto inRun = hn::FirstN(dh, static_cast<size_t>(count));
          auto okh = hn::And(hn::Le(zh, hn::Set(dh, 1.0f)), inRun);
          float* const depthAtH = depthRows + y * depthStride + x0;
          if (depthTest) {
            const hn::VFromD<decltype(dh)> stored{_mm256_maskz_loadu_ps(inRun.raw, depthAtH)};
            okh = hn::And(okh, hn::Le(zch, stored));
          }
          const unsigned okBits = okh.raw;
          if (depthWrite) _mm256_mask_storeu_ps(depthAtH, okh.raw, zch.raw);
          auto storeHalf = [&](auto packed) {
            constexpr bool kPacked = decltype(packed)::value;
            const auto okhi = hn::RebindMask(dhi, okh);
            auto put = [&](auto v, auto tag, auto* to, auto mask) {
              if constexpr (kPacked)
                hn::StoreU(hn::Compress(v, mask), tag, to);
              else
                hn::StoreU(v, tag, to);
            };
            put(hn::Iota(dhi, x0), dhi, batch.x + n, okhi);
            hn::StoreU(hn::Set(dhi, y), dhi, batch.y + n);
            if (storeDepth) put(zch, dh, batch.depth + n, okh);
            Unrolled(
                [&](auto i) {
                  const hn::VFromD<decltype(dh)> picked{
                      _mm256_permutex2var_ps(planesLo.raw, _mm512_castsi512_si256(fixedLane[i].raw), planesHi.raw)};
                  put(hn::Add(picked, hn::LowerHalf(dh, fixedStep[i])), dh, dst[i] + n, okh);
                },
                std::make_integer_sequence<int, kFixed>{});
          };
          // Gapless: the passing pixels start the run with no hole.
          if ((okBits & (okBits + 1)) == 0)
            storeHalf(std::false_type{});
          else
            storeHalf(std::true_type{});
          n += std::popcount(okBits);
          continue;
        }
      }
#endif
      const auto z = hn::Add(hn::Set(d, hn::GetLane(rowPlanes)), dz);
      // A depth below the near plane's reads as 0.
      const auto zc = hn::IfThenElse(hn::Lt(z, zero), zero, z);
      auto ok = hn::And(hn::Le(z, one), hn::RebindMask(d, hn::FirstN(di, static_cast<size_t>(count))));
      float* const depthAt = depthRows + y * depthStride + x0;
      // Whole vectors are read and written where the row has room (the lanes beyond the run
      // are masked off); only at the row's end lane by lane.
      const bool roomy = x0 + lanes <= rowWidth;
      const bool half = count <= lanes / 2;
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
      // A run of at most half a vector reads and writes only that half where the row has
      // room for it.
      const bool halfDepth = half && x0 + lanes / 2 <= rowWidth;
#else
      constexpr bool halfDepth = false;
#endif
      if (depthTest) {
        hn::VFromD<D> stored;
        if (halfDepth) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
          stored = hn::VFromD<D>{_mm512_castps256_ps512(_mm256_loadu_ps(depthAt))};
#endif
        } else if (roomy) {
          stored = hn::LoadU(d, depthAt);
        } else {
          HWY_ALIGN float tail[kMaxLanes];
          for (int k = 0; k < lanes; ++k) tail[k] = k < count ? depthAt[k] : 0.0f;
          stored = hn::Load(d, tail);
        }
        ok = hn::And(ok, hn::Le(zc, stored));
      }
      const size_t passing = hn::CountTrue(d, ok);
      const bool gapless = hn::AllFalse(d, hn::Xor(ok, hn::FirstN(d, passing)));
      if (depthWrite) {
        if (halfDepth) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
          _mm256_mask_storeu_ps(depthAt, static_cast<__mmask8>(ok.raw), _mm512_castps512_ps256(zc.raw));
#endif
        } else if (roomy) {
          hn::BlendedStore(zc, ok, d, depthAt);
        } else {
          StoreDepthsLaneByLane(zc, ok, count, depthAt);
        }
      }
      const auto xs = hn::Iota(di, x0);
      const auto ys = hn::Set(di, y);
      // The run's arrays, stored as they are or, where the depth test cut holes, with the
      // passing pixels packed first; how they are stored is decided once for the run.
      auto store = [&](auto halfStores, auto packed) {
        constexpr bool kHalf = decltype(halfStores)::value, kPacked = decltype(packed)::value;
        const auto oki = hn::RebindMask(di, ok);
        auto put = [&](auto v, auto tag, auto* to, auto mask) {
          if constexpr (kPacked)
            StoreRun(hn::Compress(v, mask), tag, to, kHalf);
          else
            StoreRun(v, tag, to, kHalf);
        };
        put(xs, di, batch.x + n, oki);
        StoreRun(ys, di, batch.y + n, kHalf);
        if (storeDepth) put(zc, d, batch.depth + n, ok);
        if constexpr (kFixed > 0) {
          Unrolled([&](auto i) { put(valuesAt(i), d, dst[i] + n, ok); }, std::make_integer_sequence<int, kFixed>{});
        } else {
          for (int i = 0; i < activeCount; ++i) put(valuesAt(i), d, dst[i] + n, ok);
        }
      };
      if (gapless) {
        if (half)
          store(std::true_type{}, std::false_type{});
        else
          store(std::false_type{}, std::false_type{});
      } else if (half) {
        store(std::true_type{}, std::true_type{});
      } else {
        store(std::false_type{}, std::true_type{});
      }
      n += static_cast<int>(passing);
    }
    row = r;
    return n;
  };
  if (vectors != 1) return rows(std::false_type{}, std::integral_constant<int, 0>{}, pending);
  // The sets of arrays the game's shaders read: colour; colour and uv, or colour and normal;
  // the four colours and the normal (an untextured, lit "Standard"); those and u (wood
  // without tool marks); colour, uv and normal; everything.
  switch (activeCount) {
    case 4: return rows(std::true_type{}, std::integral_constant<int, 4>{}, pending);
    case 6: return rows(std::true_type{}, std::integral_constant<int, 6>{}, pending);
    case 7: return rows(std::true_type{}, std::integral_constant<int, 7>{}, pending);
    case 8: return rows(std::true_type{}, std::integral_constant<int, 8>{}, pending);
    case 9: return rows(std::true_type{}, std::integral_constant<int, 9>{}, pending);
    case 12: return rows(std::true_type{}, std::integral_constant<int, 12>{}, pending);
    default: return rows(std::true_type{}, std::integral_constant<int, 0>{}, pending);
  }
}

void WriteColorsImpl(const FragmentBatch& f, const ColorBatch& c, int count, Image& image) {
  const D d;
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  // Offsets into the image fit an int: it is far smaller than 2^31 pixels.
  const int width = image.Width();
  int32_t* const out = reinterpret_cast<int32_t*>(image.Row(0));
  for (int i = 0; i < count; i += lanes) {
    // As PackColor: clamped (a NaN to 0), scaled, rounded half up.
    const auto pixels =
        blend::PackPixels(d, hn::Load(d, c.r + i), hn::Load(d, c.g + i), hn::Load(d, c.b + i), hn::Load(d, c.a + i));
    const int y = f.y[i], x = f.x[i];
    // Most vectors of fragments are one run along a row: stored in one go.
    if (i + lanes <= count && hn::AllTrue(di, hn::And(hn::Eq(hn::Load(di, f.y + i), hn::Set(di, y)),
                                                      hn::Eq(hn::Load(di, f.x + i), hn::Iota(di, x))))) {
      hn::StoreU(pixels, di, reinterpret_cast<int32_t*>(image.Row(y) + x));
      continue;
    }
    // Otherwise each pixel to its own offset, worked out a vector at a time: looking up each
    // pixel's row would be redone for every store, the stores being able to alias it. A
    // whole vector goes in one scatter, which writes a pixel met twice in lane order; the
    // tail one pixel at a time.
    const auto at = hn::Add(hn::Mul(hn::Load(di, f.y + i), hn::Set(di, width)), hn::Load(di, f.x + i));
    if (i + lanes <= count) {
      hn::ScatterIndex(pixels, di, out, at);
      continue;
    }
    HWY_ALIGN int32_t packed[kMaxLanes], where[kMaxLanes];
    hn::Store(pixels, di, packed);
    hn::Store(at, di, where);
    for (int k = 0; k < count - i; ++k) out[where[k]] = packed[k];
  }
}

void BlendColorsImpl(const FragmentBatch& f, const ColorBatch& c, int count, Image& image) {
  const D d;
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const int width = image.Width();
  for (int i = 0; i < count;) {
    const int y = f.y[i], x = f.x[i];
    // The fragments from i on that continue one run of distinct pixels along a row go in
    // one vector; a pixel met twice is thus composited twice, in order.
    const auto run =
        hn::And(hn::Eq(hn::LoadU(di, f.y + i), hn::Set(di, y)), hn::Eq(hn::LoadU(di, f.x + i), hn::Iota(di, x)));
    const intptr_t broken = hn::FindFirstTrue(di, hn::Not(run));
    const int length = std::min(broken < 0 ? lanes : static_cast<int>(broken), count - i);
    if (length < 2 || x + lanes > width) {
      BlendOver(image.Row(y)[x], {c.r[i], c.g[i], c.b[i], c.a[i]});
      ++i;
      continue;
    }
    int32_t* const dst = reinterpret_cast<int32_t*>(image.Row(y) + x);
    // As BlendOver: an opaque colour replaces the pixel, a clear one (or NaN alpha) leaves it.
    const auto inRun = hn::FirstN(d, static_cast<size_t>(length));
    const auto out = blend::BlendOver(d, hn::LoadU(di, dst), hn::LoadU(d, c.r + i), hn::LoadU(d, c.g + i),
                                      hn::LoadU(d, c.b + i), hn::LoadU(d, c.a + i), inRun);
    hn::BlendedStore(out, hn::RebindMask(di, inRun), di, dst);
    i += length;
  }
}

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
// BlendTintedSpans with 16 lanes: every plane at a run's start comes from one vector sum and
// each lane's plane from one permute, and two runs of at most half a vector share a vector,
// each half read and written at its own row (masked, so never past a run). Most of these
// draws' runs are a few pixels of a thin strip or line.
int BlendTintedSpans16(const TintedSpans& in, Image& image) {
  using V = hn::VFromD<D>;
  using M = hn::MFromD<D>;
  const D d;
  const DI di;
  const SetupTriangle& t = *in.triangle;
  constexpr int kRed = 2 + 8;
  const V base = hn::LoadU(d, t.base), ddx = hn::LoadU(d, t.ddx), ddy = hn::LoadU(d, t.ddy);
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  const V tr = hn::Set(d, in.tint[0]), tg = hn::Set(d, in.tint[1]), tb = hn::Set(d, in.tint[2]),
          ta = hn::Set(d, in.tint[3]);
  const V dz = hn::Set(d, t.ddx[0]), dw = hn::Set(d, t.ddx[1]);
  const V dr = hn::Set(d, t.ddx[kRed]), dg = hn::Set(d, t.ddx[kRed + 1]), db = hn::Set(d, t.ddx[kRed + 2]),
          da = hn::Set(d, t.ddx[kRed + 3]);
  // Plane k in the low half from the first vector, in the high half from the second.
  auto index = [](int k) { return _mm512_mask_blend_epi32(0xff00, _mm512_set1_epi32(k), _mm512_set1_epi32(16 + k)); };
  const __m512i iz = index(0), iw = index(1), ir = index(kRed), ig = index(kRed + 1), ib = index(kRed + 2),
                ia = index(kRed + 3);
  auto spread = [](V lo, V hi, __m512i k) { return V{_mm512_permutex2var_ps(lo.raw, k, hi.raw)}; };
  // As AppendSpans forms them.
  auto planesAt = [&](const SpanRow& row) {
    const V px = hn::Set(d, static_cast<float>(row.xFirst) + 0.5f - t.originX);
    const V py = hn::Set(d, static_cast<float>(row.y) + 0.5f - t.originY);
    return hn::Add(hn::Add(base, hn::Mul(ddx, px)), hn::Mul(ddy, py));
  };
  const bool orthographic = in.orthographic, depthTest = in.depthTest;
  // The lanes from pixel x on whose depth is read: past the columns that hold this frame's
  // depth a lane takes 1 instead (nothing there), so it passes if it is before the far plane.
  const int64_t depthX0 = in.depthX0, depthX1 = in.depthX1;
  const bool everywhere = in.depthX0 == INT_MIN && in.depthX1 == INT_MAX;
  auto readable = [&](int x) {
    if (everywhere) return 0xffffu;
    const int64_t lo = std::clamp<int64_t>(depthX0 - x, 0, 16), hi = std::clamp<int64_t>(depthX1 - x, 0, 16);
    return ((1u << hi) - 1) & ~((1u << lo) - 1);
  };
  const __m256 one8 = _mm256_set1_ps(1.0f);
  // The lanes of `inRun` at pixel fj of their runs whose planes are lo's (low half) and hi's
  // (high half), over `stored` depths and `pixels`: the lanes that pass and their new pixels.
  // Inlined: a call would pass its vectors and the mask through memory.
  auto shade = [&](V lo, V hi, V fj, M inRun, V stored, hn::VFromD<DI> pixels, M & ok) __attribute__((always_inline)) {
    const V z = hn::Add(spread(lo, hi, iz), hn::Mul(dz, fj));
    // A depth below the near plane's reads as 0.
    const V zc = hn::IfThenElse(hn::Lt(z, zero), zero, z);
    ok = hn::And(inRun, hn::Le(z, one));
    if (depthTest) ok = hn::And(ok, hn::Le(zc, stored));
    if (hn::AllFalse(d, ok)) return pixels;
    auto value = [&](__m512i k, V step) { return hn::Add(spread(lo, hi, k), hn::Mul(step, fj)); };
    V cr = value(ir, dr), cg = value(ig, dg), cb = value(ib, db), ca = value(ia, da);
    if (!orthographic) {
      const V w = hn::Div(one, value(iw, dw));
      cr = hn::Mul(cr, w), cg = hn::Mul(cg, w), cb = hn::Mul(cb, w), ca = hn::Mul(ca, w);
    }
    return blend::BlendOver(d, pixels, hn::Mul(cr, tr), hn::Mul(cg, tg), hn::Mul(cb, tb), hn::Mul(ca, ta), ok);
  };
  const V iota = hn::Iota(d, 0.0f);
  const V halves = V{_mm512_insertf32x8(iota.raw, _mm512_castps512_ps256(iota.raw), 1)};
  int passed = 0;
  for (int r = 0; r < in.rowCount;) {
    const SpanRow& a = in.rows[r];
    if (a.count <= 8 && r + 1 < in.rowCount && in.rows[r + 1].count <= 8) {
      const SpanRow& b = in.rows[r + 1];
      const __mmask8 ma = static_cast<__mmask8>((1u << a.count) - 1), mb = static_cast<__mmask8>((1u << b.count) - 1);
      const float* za = a.depthRow + a.xFirst;
      const float* zb = b.depthRow + b.xFirst;
      int32_t* const pa = reinterpret_cast<int32_t*>(image.Row(a.y) + a.xFirst);
      int32_t* const pb = reinterpret_cast<int32_t*>(image.Row(b.y) + b.xFirst);
      const __mmask8 ra = static_cast<__mmask8>(ma & readable(a.xFirst)),
                     rb = static_cast<__mmask8>(mb & readable(b.xFirst));
      const V stored = depthTest ? V{_mm512_insertf32x8(_mm512_castps256_ps512(_mm256_mask_loadu_ps(one8, ra, za)),
                                                        _mm256_mask_loadu_ps(one8, rb, zb), 1)}
                                 : zero;
      const hn::VFromD<DI> pixels{_mm512_inserti32x8(_mm512_castsi256_si512(_mm256_maskz_loadu_epi32(ma, pa)),
                                                     _mm256_maskz_loadu_epi32(mb, pb), 1)};
      M ok;
      const M inRun{static_cast<__mmask16>(ma | (mb << 8))};
      const auto out = shade(planesAt(a), planesAt(b), halves, inRun, stored, pixels, ok);
      const unsigned bits = ok.raw;
      if (bits != 0) {
        _mm256_mask_storeu_epi32(pa, static_cast<__mmask8>(bits), _mm512_castsi512_si256(out.raw));
        _mm256_mask_storeu_epi32(pb, static_cast<__mmask8>(bits >> 8), _mm512_extracti32x8_epi32(out.raw, 1));
        passed += std::popcount(bits);
      }
      r += 2;
      continue;
    }
    const V planes = planesAt(a);
    for (int j = 0; j < a.count; j += 16) {
      const int x0 = a.xFirst + j;
      const M inRun = hn::FirstN(d, static_cast<size_t>(std::min(a.count - j, 16)));
      const __mmask16 read = static_cast<__mmask16>(inRun.raw & readable(x0));
      const V stored = depthTest ? V{_mm512_mask_loadu_ps(one.raw, read, a.depthRow + x0)} : zero;
      int32_t* const to = reinterpret_cast<int32_t*>(image.Row(a.y) + x0);
      const hn::VFromD<DI> pixels{_mm512_maskz_loadu_epi32(inRun.raw, to)};
      M ok;
      const auto out =
          shade(planes, planes, hn::Add(iota, hn::Set(d, static_cast<float>(j))), inRun, stored, pixels, ok);
      if (!hn::AllFalse(d, ok)) {
        _mm512_mask_storeu_epi32(to, ok.raw, out.raw);
        passed += static_cast<int>(hn::CountTrue(d, ok));
      }
    }
    ++r;
  }
  return passed;
}
#endif

int BlendTintedSpansImpl(const TintedSpans& in, Image& image) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  return BlendTintedSpans16(in, image);
#else
  const D d;
  const DI di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const SetupTriangle& t = *in.triangle;
  // The colour's planes follow depth, 1/w and the ten values before it.
  constexpr int kRed = 2 + 8;
  const auto one = hn::Set(d, 1.0f);
  const auto tr = hn::Set(d, in.tint[0]), tg = hn::Set(d, in.tint[1]), tb = hn::Set(d, in.tint[2]),
             ta = hn::Set(d, in.tint[3]);
  const auto dz = hn::Set(d, t.ddx[0]), dw = hn::Set(d, t.ddx[1]);
  const auto dr = hn::Set(d, t.ddx[kRed]), dg = hn::Set(d, t.ddx[kRed + 1]), db = hn::Set(d, t.ddx[kRed + 2]),
             da = hn::Set(d, t.ddx[kRed + 3]);
  int passed = 0;
  for (int r = 0; r < in.rowCount; ++r) {
    const SpanRow& row = in.rows[r];
    // The planes at the run's first pixel, as AppendSpans forms them.
    const float px = static_cast<float>(row.xFirst) + 0.5f - t.originX;
    const float py = static_cast<float>(row.y) + 0.5f - t.originY;
    auto at = [&](int k) { return hn::Set(d, t.base[k] + t.ddx[k] * px + t.ddy[k] * py); };
    const auto z0 = at(0), w0 = at(1), r0 = at(kRed), g0 = at(kRed + 1), b0 = at(kRed + 2), a0 = at(kRed + 3);
    int32_t* const pixels = reinterpret_cast<int32_t*>(image.Row(row.y));
    for (int j = 0; j < row.count; j += lanes) {
      const int x0 = row.xFirst + j;
      const int left = row.count - j;
      const auto fj = hn::Iota(d, static_cast<float>(j));
      hn::Mask<D> ok;
      const auto zc = RunDepths(d, hn::Add(z0, hn::Mul(dz, fj)), left, ok);
      // Whole vectors where the row has room (the lanes past the run are masked off); at the
      // row's end through a vector's worth of room.
      const bool roomy = left >= lanes || x0 + lanes <= in.rowWidth;
      const size_t inRow = static_cast<size_t>(std::min(left, lanes));
      if (in.depthTest) {
        const auto inFront = InFrontOfStored(d, zc, ok, row.depthRow + x0, roomy, inRow);
        if (x0 < in.depthX0 || x0 + lanes > in.depthX1) {
          // Past the columns that hold this frame's depth there is nothing: every lane before
          // the far plane passes.
          const auto xs = hn::Iota(di, x0);
          const auto read =
              hn::RebindMask(d, hn::AndNot(hn::Lt(xs, hn::Set(di, in.depthX0)), hn::Lt(xs, hn::Set(di, in.depthX1))));
          ok = hn::Or(hn::And(read, inFront), hn::AndNot(read, ok));
        } else {
          ok = inFront;
        }
      }
      if (hn::AllFalse(d, ok)) continue;
      passed += static_cast<int>(hn::CountTrue(d, ok));
      auto value = [&](auto base, auto step) { return hn::Add(base, hn::Mul(step, fj)); };
      hn::VFromD<D> cr, cg, cb, ca;
      if (in.orthographic) {
        cr = value(r0, dr), cg = value(g0, dg), cb = value(b0, db), ca = value(a0, da);
      } else {
        const auto w = hn::Div(one, value(w0, dw));
        cr = hn::Mul(value(r0, dr), w), cg = hn::Mul(value(g0, dg), w), cb = hn::Mul(value(b0, db), w),
        ca = hn::Mul(value(a0, da), w);
      }
      // The shader's products, then BlendOver.
      cr = hn::Mul(cr, tr), cg = hn::Mul(cg, tg), cb = hn::Mul(cb, tb), ca = hn::Mul(ca, ta);
      int32_t* const dst = pixels + x0;
      if (roomy) {
        const auto out = blend::BlendOver(d, hn::LoadU(di, dst), cr, cg, cb, ca, ok);
        hn::BlendedStore(out, hn::RebindMask(di, ok), di, dst);
      } else {
        HWY_ALIGN int32_t tail[kMaxLanes] = {};
        hn::SafeCopyN(inRow, di, dst, tail);
        hn::Store(blend::BlendOver(d, hn::Load(di, tail), cr, cg, cb, ca, ok), di, tail);
        hn::SafeCopyN(inRow, di, tail, dst);
      }
    }
  }
  return passed;
#endif
}

void FillImpl(uint32_t* p, int count, uint32_t value) {
  const hn::ScalableTag<uint32_t> du;
  const int lanes = static_cast<int>(hn::Lanes(du));
  const auto v = hn::Set(du, value);
  int i = 0;
  for (; i + lanes <= count; i += lanes) hn::StoreU(v, du, p + i);
  for (; i < count; ++i) p[i] = value;
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {
HWY_EXPORT(AppendSpansImpl);
HWY_EXPORT(WriteColorsImpl);
HWY_EXPORT(FillImpl);
HWY_EXPORT(BlendColorsImpl);
void BlendColors(const FragmentBatch& fragments, const ColorBatch& colors, int count, Image& image) {
  HWY_DYNAMIC_DISPATCH(BlendColorsImpl)(fragments, colors, count, image);
}
HWY_EXPORT(BlendTintedSpansImpl);
int BlendTintedSpans(const TintedSpans& in, Image& image) {
  return HWY_DYNAMIC_DISPATCH(BlendTintedSpansImpl)(in, image);
}
HWY_EXPORT(NarrowRowRunsImpl);
HWY_EXPORT(AppendNarrowSpansImpl);
int AppendNarrowSpans(const NarrowSpans& in, int& row, FragmentBatch& batch, int pending) {
  return HWY_DYNAMIC_DISPATCH(AppendNarrowSpansImpl)(in, row, batch, pending);
}
int NarrowRowRuns(const NarrowEdges& in, SpanRow* rows) { return HWY_DYNAMIC_DISPATCH(NarrowRowRunsImpl)(in, rows); }
void WriteColors(const FragmentBatch& fragments, const ColorBatch& colors, int count, Image& image) {
  HWY_DYNAMIC_DISPATCH(WriteColorsImpl)(fragments, colors, count, image);
}
void FillRow(float* row, int count, float value) {
  HWY_DYNAMIC_DISPATCH(FillImpl)(reinterpret_cast<uint32_t*>(row), count, std::bit_cast<uint32_t>(value));
}
void FillRow(Color32* row, int count, Color32 value) {
  HWY_DYNAMIC_DISPATCH(FillImpl)(reinterpret_cast<uint32_t*>(row), count, std::bit_cast<uint32_t>(value));
}
int AppendSpans(const SpanInput& in, SpanCursor& at, FragmentBatch& batch, int pending) {
  return HWY_DYNAMIC_DISPATCH(AppendSpansImpl)(in, at, batch, pending);
}
}  // namespace engine
#endif
