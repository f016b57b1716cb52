#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/render/PixelBlend.h"
#include "engine/render/RasterSpan.h"
#include "engine/render/SetupSimd.h"

namespace engine {
namespace {

// Far enough outside any target that clipping against it is rare, near enough that the
// fixed-point edge functions stay well inside 64 bits.
constexpr float kGuardBandPixels = 8192.0f;
constexpr float kMinW = 1e-6f;
constexpr double kMaxScreen = 1 << 20;
constexpr int kMaxPolygon = 12;
// The widest box whose rows are tested a vector of pixels at a time (in up to four vectors,
// when the vectors are 16 wide): a thin sliver's box is often much wider than its runs.
constexpr int64_t kNarrowWidth = 64;
// Rows whose runs are found before their pixels are filled.
constexpr int kMaxSpanRows = 16;

struct ClipVertex {
  float p[4];  // clip-space x, y, z, w
  float v[kVaryingCount];
};

ClipVertex ToClip(const VertexOutput& o) {
  return {{o.clipPosition.x, o.clipPosition.y, o.clipPosition.z, o.clipPosition.w},
          {o.worldPosition.x, o.worldPosition.y, o.worldPosition.z, o.worldNormal.x, o.worldNormal.y, o.worldNormal.z,
           o.uv.x, o.uv.y, o.color.r, o.color.g, o.color.b, o.color.a}};
}

enum ClipPlane { kNear, kPositiveW, kLeft, kRight, kBottom, kTop, kPlaneTotal };

inline float Distance(const ClipVertex& v, int plane, float gx, float gy) {
  switch (plane) {
    case kNear: return v.p[2] + v.p[3];
    case kPositiveW: return v.p[3] - kMinW;
    case kLeft: return v.p[0] + gx * v.p[3];
    case kRight: return gx * v.p[3] - v.p[0];
    case kBottom: return v.p[1] + gy * v.p[3];
    default: return gy * v.p[3] - v.p[1];
  }
}

// Always interpolated from the inside vertex towards the outside one, so the two triangles
// sharing a clipped edge compute the very same new vertex.
ClipVertex Intersect(const ClipVertex& in, const ClipVertex& out, float dIn, float dOut) {
  float t = dIn / (dIn - dOut);
  ClipVertex r;
  for (int k = 0; k < 4; ++k) r.p[k] = in.p[k] + (out.p[k] - in.p[k]) * t;
  for (int k = 0; k < kVaryingCount; ++k) r.v[k] = in.v[k] + (out.v[k] - in.v[k]) * t;
  return r;
}

// Round half away from zero; independent of the floating-point rounding mode, and inline
// where llrint is a library call.
int64_t RoundToFixed(double v) { return static_cast<int64_t>(v >= 0 ? v + 0.5 : v - 0.5); }

int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Screen position of a clip-space vertex; false when it lands absurdly far out. Always
// inline: as a call it handed its answer back through memory, which the caller read back
// in wider pieces than it was written in, a load the processor cannot forward from the
// stores and waited out, once per vertex.
[[gnu::always_inline]] inline bool Project(const float* c, const PixelRect& viewport, ScreenVertex& s) {
  const double vx = viewport.x0, vy = viewport.y0;
  const double vw = viewport.x1 - viewport.x0, vh = viewport.y1 - viewport.y0;
  float iw = 1.0f / c[3];
  double sx = vx + (c[0] * iw * 0.5 + 0.5) * vw;
  double sy = vy + (c[1] * iw * 0.5 + 0.5) * vh;
  // Only float trouble (absurd coordinates clipped with little precision left) lands this
  // far out; refusing it keeps the edge functions far from overflow.
  if (!(std::fabs(sx) < kMaxScreen && std::fabs(sy) < kMaxScreen)) return false;
  s.X = RoundToFixed(sx * kSubPixel);
  s.Y = RoundToFixed(sy * kSubPixel);
  s.depth = c[2] * iw * 0.5f + 0.5f;
  s.invW = iw;
  return true;
}

// The run of a row's pixels inside all three edges. Each edge function is linear along the
// row (e + k * step at pixel k), so an edge with a positive step bounds the run on the left
// and one with a negative step on the right. Where it crosses zero is estimated with a
// double multiplication by the reciprocal step, held to the box, and corrected by one
// pixel either way to the exact integer answer: no 64-bit division, no walk pixel by
// pixel, and no branch that depends on the row. The estimate is within one pixel of the
// truth, since the quotient is at most the box's width and a double carries 53 bits.
class EdgeRuns {
 public:
  EdgeRuns(const SetupTriangle& t, int64_t lastK) : m_LastK(lastK) {
    for (int k = 0; k < 3; ++k) {
      const int64_t step = t.edgeA[k] * kSubPixel;
      Edge& edge = step > 0 ? m_Left[m_LeftCount++] : (step < 0 ? m_Right[m_RightCount++] : m_Flat[m_FlatCount++]);
      edge = {k, step, step != 0 ? 1.0 / static_cast<double>(step) : 0.0};
    }
  }

  // Pixels [kLo, kHi] of the row (0 at the box's left) whose edge values at pixel 0 are e;
  // false when none are inside.
  bool Find(const int64_t e[3], int64_t& kLo, int64_t& kHi) const {
    kLo = 0;
    kHi = m_LastK;
    for (int i = 0; i < m_FlatCount; ++i)
      if (e[m_Flat[i].index] < 0) return false;
    for (int i = 0; i < m_LeftCount; ++i) {
      // The first k in [0, lastK + 1] with e + k * step >= 0.
      const Edge& edge = m_Left[i];
      const int64_t ek = e[edge.index];
      int64_t k = CeilHeld(-static_cast<double>(ek) * edge.inverse);
      k -= static_cast<int64_t>(k > 0 && ek + (k - 1) * edge.step >= 0);
      k += static_cast<int64_t>(k <= m_LastK && ek + k * edge.step < 0);
      kLo = std::max(kLo, k);
    }
    for (int i = 0; i < m_RightCount; ++i) {
      // The last k in [-1, lastK] with e + k * step >= 0.
      const Edge& edge = m_Right[i];
      const int64_t ek = e[edge.index];
      int64_t k = CeilHeld(-static_cast<double>(ek) * edge.inverse) - 1;
      k += static_cast<int64_t>(k < m_LastK && ek + (k + 1) * edge.step >= 0);
      k -= static_cast<int64_t>(k >= 0 && ek + k * edge.step < 0);
      kHi = std::min(kHi, k);
    }
    return kLo <= kHi;
  }

 private:
  struct Edge {
    int index;
    int64_t step;
    double inverse;
  };
  // ceil(q) held to [0, lastK + 1], where the products with a step cannot overflow; a NaN
  // reads as 0. Truncation and a compare rather than std::ceil, a library call on
  // baseline x86-64.
  int64_t CeilHeld(double q) const {
    q = std::min(std::max(q, 0.0), static_cast<double>(m_LastK + 1));
    const int64_t k = static_cast<int64_t>(q);
    return k + static_cast<int64_t>(static_cast<double>(k) < q);
  }

  Edge m_Left[3], m_Right[3], m_Flat[3];
  int m_LeftCount = 0, m_RightCount = 0, m_FlatCount = 0;
  int64_t m_LastK;
};

// Fills `out` with the triangle's edge functions over rows [yFirst, yLast] of its box in
// 32 bits, when every value there fits; false otherwise. The row count is left to the caller.
// An edge function is linear, so over the box it is largest at the corner where both of its
// steps add (e + max(0, dx * lastK) + max(0, dy * rows)) and smallest where both take away:
// those two decide exactly what checking all four corners would.
bool NarrowFits(const SetupTriangle& t, int64_t startX, int yFirst, int yLast, NarrowEdges& out) {
  constexpr int64_t kLimit = INT32_MAX;
  const int64_t lastK = t.maxX - t.minX, rows = yLast - yFirst;
  if (lastK >= kNarrowWidth) return false;
  const int64_t sampleY = static_cast<int64_t>(yFirst) * kSubPixel + kSubPixel / 2;
  for (int k = 0; k < 3; ++k) {
    const int64_t e = t.edgeA[k] * startX + t.edgeB[k] * sampleY + t.edgeC[k];
    const int64_t dx = t.edgeA[k] * kSubPixel, dy = t.edgeB[k] * kSubPixel;
    // The steps themselves must fit too, even where a one-pixel-wide box never uses them,
    // and so must their products across the box's vectors of 16.
    if (std::abs(dx) > kLimit / ((lastK / 16 + 1) * 16) || std::abs(dy) > kLimit) return false;
    const int64_t acrossX = dx * lastK, downY = dy * rows;
    const int64_t highest = e + std::max<int64_t>(acrossX, 0) + std::max<int64_t>(downY, 0);
    const int64_t lowest = e + std::min<int64_t>(acrossX, 0) + std::min<int64_t>(downY, 0);
    if (highest > kLimit || lowest < -kLimit) return false;
    // A full band of rows is stepped past the last one; that sum must not overflow either.
    if (std::abs(e + dy * (rows + kMaxSpanRows)) > kLimit) return false;
    out.start[k] = static_cast<int32_t>(e);
    out.stepX[k] = static_cast<int32_t>(dx);
    out.stepY[k] = static_cast<int32_t>(dy);
  }
  out.lastK = static_cast<int>(lastK);
  out.minX = t.minX;
  out.yFirst = yFirst;
  return true;
}

// A triangle's corner on the screen, with the values its planes start from (kPlaneStride).
struct Corner {
  int64_t X, Y;
  const float* planes;
};

// Which of a triangle's planes the draw reads: depth always, the others only with varyings.
uint32_t PlaneLanes(const SetupParams& p) {
  return p.varyings ? 0x3u | ((p.values & ((1u << kVaryingCount) - 1)) << 2) : 0x1u;
}

bool EmitProjected(Corner c0, Corner c1, Corner c2, const SetupParams& p, std::vector<SetupTriangle>& out) {
  const int64_t area = (c1.X - c0.X) * (c2.Y - c0.Y) - (c2.X - c0.X) * (c1.Y - c0.Y);
  if (area == 0) return false;
  // Front faces wind clockwise on screen; with y up that is a negative area.
  const bool front = area < 0;
  if ((p.cull == CullMode::Back && !front) || (p.cull == CullMode::Front && front)) return false;
  if (front) std::swap(c1, c2);

  const int64_t minXf = std::min({c0.X, c1.X, c2.X}), maxXf = std::max({c0.X, c1.X, c2.X});
  const int64_t minYf = std::min({c0.Y, c1.Y, c2.Y}), maxYf = std::max({c0.Y, c1.Y, c2.Y});
  constexpr int64_t half = kSubPixel / 2;
  const int64_t minX = std::max<int64_t>(CeilDiv(minXf - half, kSubPixel), p.viewport.x0);
  const int64_t maxX = std::min<int64_t>(FloorDiv(maxXf - half, kSubPixel), p.viewport.x1 - 1);
  const int64_t minY = std::max<int64_t>(CeilDiv(minYf - half, kSubPixel), p.viewport.y0);
  const int64_t maxY = std::min<int64_t>(FloorDiv(maxYf - half, kSubPixel), p.viewport.y1 - 1);
  if (minX > maxX || minY > maxY) return false;
  // Filled where it stays: copying one in took a good part of a triangle's set-up.
  SetupTriangle& t = out.emplace_back();
  t.minX = static_cast<int>(minX);
  t.maxX = static_cast<int>(maxX);
  t.minY = static_cast<int>(minY);
  t.maxY = static_cast<int>(maxY);

  // Edge k runs from the corner after k to the one after that.
  auto edge = [&t](int k, const Corner& i, const Corner& j) {
    const int64_t dx = j.X - i.X, dy = j.Y - i.Y;
    t.edgeA[k] = -dy;
    t.edgeB[k] = dx;
    // Top-left rule: a pixel centre exactly on an edge belongs to the triangle only for
    // left edges and flat top edges, so of two triangles sharing it exactly one draws it.
    const bool owns = dy < 0 || (dy == 0 && dx < 0);
    t.edgeC[k] = dy * i.X - dx * i.Y - (owns ? 0 : 1);
  };
  edge(0, c1, c2);
  edge(1, c2, c0);
  edge(2, c0, c1);

  t.originX = static_cast<float>(static_cast<double>(c0.X) / kSubPixel);
  t.originY = static_cast<float>(static_cast<double>(c0.Y) / kSubPixel);
  const double dx1 = static_cast<double>(c1.X - c0.X) / kSubPixel, dy1 = static_cast<double>(c1.Y - c0.Y) / kSubPixel;
  const double dx2 = static_cast<double>(c2.X - c0.X) / kSubPixel, dy2 = static_cast<double>(c2.Y - c0.Y) / kSubPixel;
  const double invDet = 1.0 / (dx1 * dy2 - dx2 * dy1);
  SetUpPlanes(c0.planes, c1.planes, c2.planes, dx1, dy1, dx2, dy2, invDet, PlaneLanes(p), t);
  t.drawIndex = p.drawIndex;
  t.frontFacing = front;
  return true;
}

// The values a vertex's planes start from, in their order.
void PlaneValues(float depth, float invW, const float* varyings, float* planes) {
  planes[0] = depth;
  planes[1] = invW;
  for (int k = 0; k < kVaryingCount; ++k) planes[k + 2] = varyings[k] * invW;
  std::fill(planes + kPlaneCount, planes + kPlaneStride, 0.0f);
}

bool Emit(const ClipVertex* tri[3], const SetupParams& p, std::vector<SetupTriangle>& out) {
  ScreenVertex sv[3];
  float planes[3][kPlaneStride];
  for (int i = 0; i < 3; ++i) {
    if (!Project(tri[i]->p, p.viewport, sv[i])) return false;
    PlaneValues(sv[i].depth, sv[i].invW, tri[i]->v, planes[i]);
  }
  return EmitProjected({sv[0].X, sv[0].Y, planes[0]}, {sv[1].X, sv[1].Y, planes[1]}, {sv[2].X, sv[2].Y, planes[2]}, p,
                       out);
}

}  // namespace

void PrepareVertices(const VertexOutput* in, int count, const PixelRect& viewport, PreparedVertex* out) {
  const float vw = static_cast<float>(std::max(viewport.x1 - viewport.x0, 1));
  const float vh = static_cast<float>(std::max(viewport.y1 - viewport.y0, 1));
  const float gx = 1.0f + 2.0f * kGuardBandPixels / vw, gy = 1.0f + 2.0f * kGuardBandPixels / vh;
  for (int i = 0; i < count; ++i) {
    PreparedVertex& r = out[i];
    const ClipVertex cv = ToClip(in[i]);
    const float x = cv.p[0], y = cv.p[1], z = cv.p[2], w = cv.p[3];
    r.flags = 0;
    r.X = r.Y = 0;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(w)) {
      r.flags = PreparedVertex::kBroken;
      continue;
    }
    // The view volume's sides, for the whole-triangle reject, as ClipAndSetUp tests them.
    for (int axis = 0; axis < 3; ++axis) {
      if (cv.p[axis] > w) r.flags |= 1u << (2 * axis);
      if (cv.p[axis] < -w) r.flags |= 1u << (2 * axis + 1);
    }
    const bool clipped =
        z + w < 0 || w - kMinW < 0 || x + gx * w < 0 || gx * w - x < 0 || y + gy * w < 0 || gy * w - y < 0;
    ScreenVertex screen;
    if (clipped) {
      r.flags |= PreparedVertex::kNeedsClipping;
    } else if (!Project(cv.p, viewport, screen)) {
      r.flags |= PreparedVertex::kUnprojectable;
    } else {
      r.X = screen.X;
      r.Y = screen.Y;
      PlaneValues(screen.depth, screen.invW, cv.v, r.planes);
    }
  }
}

int SetUpPrepared(const uint32_t* indices, int first, int end, const PreparedVertex* prepared,
                  const VertexOutput* outputs, const SetupParams& p, std::vector<SetupTriangle>& out) {
  constexpr uint32_t kOutside = PreparedVertex::kOutsideMask;
  int emitted = 0;
  for (int i = first; i < end; ++i) {
    const uint32_t* idx = indices + static_cast<size_t>(i) * 3;
    const PreparedVertex &a = prepared[idx[0]], &b = prepared[idx[1]], &c = prepared[idx[2]];
    if (a.flags & b.flags & c.flags & kOutside) continue;
    const uint32_t any = a.flags | b.flags | c.flags;
    if (any & ~kOutside) {
      // Rare: a vertex that is broken, has to be clipped or cannot be placed.
      if (any & PreparedVertex::kBroken) continue;
      if (any & PreparedVertex::kNeedsClipping)
        emitted += ClipAndSetUp(outputs[idx[0]], outputs[idx[1]], outputs[idx[2]], p, out);
      continue;
    }
    emitted += EmitProjected({a.X, a.Y, a.planes}, {b.X, b.Y, b.planes}, {c.X, c.Y, c.planes}, p, out) ? 1 : 0;
  }
  return emitted;
}

int ClipAndSetUp(const VertexOutput& a, const VertexOutput& b, const VertexOutput& c, const SetupParams& p,
                 std::vector<SetupTriangle>& out) {
  const ClipVertex v[3] = {ToClip(a), ToClip(b), ToClip(c)};
  // A broken vertex (NaN, infinity) would poison the fixed-point maths: drop the triangle.
  for (const ClipVertex& cv : v)
    if (!std::isfinite(cv.p[0]) || !std::isfinite(cv.p[1]) || !std::isfinite(cv.p[2]) || !std::isfinite(cv.p[3]))
      return 0;
  // Entirely outside one side of the view volume: nothing to do.
  for (int axis = 0; axis < 3; ++axis) {
    if (v[0].p[axis] > v[0].p[3] && v[1].p[axis] > v[1].p[3] && v[2].p[axis] > v[2].p[3]) return 0;
    if (v[0].p[axis] < -v[0].p[3] && v[1].p[axis] < -v[1].p[3] && v[2].p[axis] < -v[2].p[3]) return 0;
  }
  const float vw = static_cast<float>(std::max(p.viewport.x1 - p.viewport.x0, 1));
  const float vh = static_cast<float>(std::max(p.viewport.y1 - p.viewport.y0, 1));
  const float gx = 1.0f + 2.0f * kGuardBandPixels / vw, gy = 1.0f + 2.0f * kGuardBandPixels / vh;

  unsigned outside = 0;
  for (const ClipVertex& cv : v) {
    const float x = cv.p[0], y = cv.p[1], z = cv.p[2], w = cv.p[3];
    outside |= (z + w < 0 ? 1u << kNear : 0u) | (w - kMinW < 0 ? 1u << kPositiveW : 0u) |
               (x + gx * w < 0 ? 1u << kLeft : 0u) | (gx * w - x < 0 ? 1u << kRight : 0u) |
               (y + gy * w < 0 ? 1u << kBottom : 0u) | (gy * w - y < 0 ? 1u << kTop : 0u);
  }

  if (outside == 0) {
    const ClipVertex* tri[3] = {&v[0], &v[1], &v[2]};
    return Emit(tri, p, out) ? 1 : 0;
  }

  ClipVertex bufA[kMaxPolygon], bufB[kMaxPolygon];
  ClipVertex* poly = bufA;
  ClipVertex* next = bufB;
  int n = 3;
  std::copy(v, v + 3, poly);
  for (int plane = 0; plane < kPlaneTotal && n >= 3; ++plane) {
    if (!(outside & (1u << plane))) continue;
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const ClipVertex& cur = poly[i];
      const ClipVertex& nxt = poly[(i + 1) % n];
      float dc = Distance(cur, plane, gx, gy), dn = Distance(nxt, plane, gx, gy);
      if (dc >= 0) next[m++] = cur;
      if ((dc >= 0) != (dn >= 0)) next[m++] = dc >= 0 ? Intersect(cur, nxt, dc, dn) : Intersect(nxt, cur, dn, dc);
    }
    std::swap(poly, next);
    n = m;
  }
  int emitted = 0;
  for (int i = 1; i + 1 < n; ++i) {
    const ClipVertex* tri[3] = {&poly[0], &poly[i], &poly[i + 1]};
    emitted += Emit(tri, p, out) ? 1 : 0;
  }
  return emitted;
}

void FlushFragments(RasterScratch& scratch, RenderTarget& target, const LightingEnvironment& lighting) {
  FragmentBatch& batch = scratch.fragments;
  const int count = scratch.pending;
  if (count == 0 || !scratch.draw) return;
  const RasterDraw& draw = *scratch.draw;
  ColorBatch& colors = scratch.colors;
  batch.count = count;
  if (draw.prepared) {
    draw.shader->ShadePrepared(batch, *draw.prepared, colors);
  } else {
    draw.shader->ShadeBatch(batch, *draw.material, lighting, colors);
  }
  Image& image = target.ColorImage();
  if (draw.state.transparent) {
    BlendColors(batch, colors, count, image);
  } else {
    WriteColors(batch, colors, count, image);
  }
  scratch.pending = 0;
}

bool CompositesTinted(const RasterDraw& draw, Color& tint) {
  return draw.state.transparent && !draw.state.depthWrite && draw.varyings &&
         draw.shader->TintsVertexColor(*draw.material, tint);
}

int64_t RasterizeRows(const SetupTriangle& t, int yBegin, int yEnd, const RasterDraw& draw, RenderTarget& target,
                      const LightingEnvironment& lighting, RasterScratch& scratch) {
  int yFirst = std::max(t.minY, yBegin);
  const int yLast = std::min(t.maxY, yEnd - 1);
  if (yFirst > yLast) return 0;
  // Fragments wait in the scratch batch across triangles of the same draw and facing, so
  // the shader runs on full batches. Depth is written as each pixel passes, so a later
  // triangle tests against it just as if every earlier one had been shaded already.
  FragmentBatch& batch = scratch.fragments;
  if (scratch.tintedDraw != &draw) {
    scratch.tintedDraw = &draw;
    // Nothing is shaded per pixel and nothing waits for a later triangle's depth, so the
    // pixels go straight into the image, in the order a batch would have composited them.
    scratch.tinted = CompositesTinted(draw, scratch.tint);
  }
  const bool tinted = scratch.tinted;
  // Nearly always the whole triangle lies where depth is kept: its runs are not checked.
  const bool depthKept = t.minX >= scratch.depthX0 && t.maxX < scratch.depthX1;
  const int depthX0 = depthKept ? INT_MIN : scratch.depthX0, depthX1 = depthKept ? INT_MAX : scratch.depthX1;
  // A tinted draw never leaves fragments waiting: any there are another draw's.
  if (scratch.pending > 0 && (tinted || scratch.draw != &draw || batch.frontFacing != t.frontFacing))
    FlushFragments(scratch, target, lighting);
  scratch.draw = &draw;
  batch.frontFacing = t.frontFacing;

  const bool varyings = draw.varyings;
  const int64_t startX = static_cast<int64_t>(t.minX) * kSubPixel + kSubPixel / 2;
  const int64_t lastK = t.maxX - t.minX;

  // The rows' runs first (a band holds few rows), then their pixels in one go.
  SpanRow rows[kMaxSpanRows];
  int rowCount = 0;
  int64_t covered = 0;
  const auto pixels = [&] {
    if (rowCount == 0) return;
    if (tinted) {
      const TintedSpans tintedSpans{&t,
                                    rows,
                                    rowCount,
                                    target.Width(),
                                    draw.state.depthTest,
                                    t.ddx[1] == 0.0f && t.ddy[1] == 0.0f && t.base[1] == 1.0f,
                                    {scratch.tint.r, scratch.tint.g, scratch.tint.b, scratch.tint.a},
                                    depthX0,
                                    depthX1};
      covered += BlendTintedSpans(tintedSpans, target.ColorImage());
      rowCount = 0;
      return;
    }
    SpanInput span{};
    span.triangle = &t;
    span.rows = rows;
    span.rowCount = rowCount;
    span.rowWidth = target.Width();
    span.depthTest = draw.state.depthTest;
    span.depthWrite = draw.state.depthWrite;
    span.varyings = varyings;
    span.values = draw.values;
    // Every vertex has w = 1 under an orthographic camera, so 1/w is exactly 1 everywhere.
    span.orthographic = varyings && t.ddx[1] == 0.0f && t.ddy[1] == 0.0f && t.base[1] == 1.0f;
    SpanCursor at;
    for (;;) {
      const int before = scratch.pending;
      scratch.pending = AppendSpans(span, at, batch, scratch.pending);
      covered += scratch.pending - before;
      if (at.row >= rowCount) break;
      FlushFragments(scratch, target, lighting);
    }
    rowCount = 0;
  };
  // A small triangle's edge functions fit in 32 bits over its box: its rows are tested a
  // vector of pixels at a time.
  // The edges are found where the kernel reads them: copying them over after their fields
  // were written one by one cost a stalled read of each part of the copy.
  NarrowSpans spans;
  NarrowEdges& narrow = spans.edges;
  if (NarrowFits(t, startX, yFirst, yLast, narrow)) {
    narrow.depth = target.DepthRow(0);
    narrow.depthStride = target.Width();
    // Without a divide by w, the runs are filled as they are found.
    const bool orthographic = t.ddx[1] == 0.0f && t.ddy[1] == 0.0f && t.base[1] == 1.0f;
    if (!tinted && (!varyings || orthographic)) {
      narrow.rowCount = yLast - yFirst + 1;
      spans.triangle = &t;
      spans.rowWidth = target.Width();
      spans.depthTest = draw.state.depthTest;
      spans.depthWrite = draw.state.depthWrite;
      spans.varyings = varyings;
      spans.values = draw.values;
      spans.arrays = &scratch.narrowArrays;
      int row = 0;
      for (;;) {
        const int before = scratch.pending;
        const int n = AppendNarrowSpans(spans, row, batch, before);
        if (n < 0) break;
        scratch.pending = n;
        covered += n - before;
        if (row >= narrow.rowCount) return covered;
        FlushFragments(scratch, target, lighting);
      }
    }
    for (int y = yFirst; y <= yLast; y += kMaxSpanRows) {
      narrow.rowCount = std::min(kMaxSpanRows, yLast - y + 1);
      rowCount = NarrowRowRuns(narrow, rows);
      if (rowCount < 0) {
        rowCount = 0;
        break;
      }
      pixels();
      for (int k = 0; k < 3; ++k)
        narrow.start[k] = static_cast<int32_t>(narrow.start[k] + static_cast<int64_t>(narrow.stepY[k]) * kMaxSpanRows);
      narrow.yFirst += kMaxSpanRows;
    }
    if (narrow.yFirst > yLast) return covered;
    yFirst = narrow.yFirst;
  }
  const EdgeRuns runs(t, lastK);
  for (int y = yFirst; y <= yLast; ++y) {
    const int64_t sampleY = static_cast<int64_t>(y) * kSubPixel + kSubPixel / 2;
    const int64_t e[3] = {t.edgeA[0] * startX + t.edgeB[0] * sampleY + t.edgeC[0],
                          t.edgeA[1] * startX + t.edgeB[1] * sampleY + t.edgeC[1],
                          t.edgeA[2] * startX + t.edgeB[2] * sampleY + t.edgeC[2]};
    int64_t kLo = 0, kHi = 0;
    if (!runs.Find(e, kLo, kHi)) continue;
    if (rowCount == kMaxSpanRows) pixels();
    rows[rowCount++] = {y, t.minX + static_cast<int>(kLo), static_cast<int>(kHi - kLo) + 1, target.DepthRow(y)};
  }
  pixels();
  return covered;
}

}  // namespace engine
