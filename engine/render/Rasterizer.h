#pragma once
// Triangle set-up and scan conversion. Vertices are snapped to 1/256 pixel and coverage is
// decided with exact integer edge functions and a top-left rule, so two triangles that
// share an edge cover each pixel along it exactly once. Every per-pixel value is computed
// from the triangle alone (never from where a band starts), which keeps the output the same
// whatever the split between threads.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace engine {

constexpr int kSubPixelBits = 8;
constexpr int kSubPixel = 1 << kSubPixelBits;
// Interpolated values per vertex: world position, world normal, uv, colour.
constexpr int kVaryingCount = 12;
// Depth, 1/w, then each varying divided by w.
constexpr int kPlaneCount = kVaryingCount + 2;
// Room for the planes in whole vectors of up to 16 lanes; the places beyond those in use hold 0.
constexpr int kPlaneStride = 16;

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// One screen-space triangle, ready to fill.
struct SetupTriangle {
  // Left unset, not zeroed: the set-up writes every field of the one it appends.
  SetupTriangle() {}
  int64_t edgeA[3], edgeB[3], edgeC[3];  // E = A*X + B*Y + C >= 0 inside (fixed point)
  int minX, minY, maxX, maxY;            // inclusive pixel bounds, inside the viewport
  float originX, originY;                // where the planes are anchored (pixels)
  float base[kPlaneStride], ddx[kPlaneStride], ddy[kPlaneStride];
  int drawIndex;
  bool frontFacing;
};

struct SetupParams {
  PixelRect viewport;
  CullMode cull = CullMode::Back;
  int drawIndex = 0;
  bool varyings = true;                   // false: only depth is interpolated
  uint32_t values = FragmentValue::kAll;  // which varyings' planes are set up (the others are 0)
};

// A vertex on the screen: fixed-point position, depth and 1/w.
struct ScreenVertex {
  int64_t X = 0, Y = 0;
  float depth = 0, invW = 0;
};

// A shaded vertex made ready for the triangles that share it: its view-volume outcodes,
// whether a triangle using it has to be clipped, and (if not) its screen position and the
// values its triangles' planes start from, so each vertex is projected and divided by w
// once rather than once per triangle.
struct PreparedVertex {
  static constexpr uint32_t kOutsideMask = 0x3f;  // beyond +x, -x, +y, -y, +z, -z
  static constexpr uint32_t kNeedsClipping = 1u << 6;
  static constexpr uint32_t kUnprojectable = 1u << 7;
  static constexpr uint32_t kBroken = 1u << 8;  // NaN or infinity
  uint32_t flags = 0;
  int64_t X = 0, Y = 0;  // fixed point, as ScreenVertex
  // Depth, 1/w, then each varying times 1/w, then zeros: the planes' order. Set only when the
  // vertex can be placed (none of the flags but the outcodes).
  float planes[kPlaneStride];
};
void PrepareVertices(const VertexOutput* in, int count, const PixelRect& viewport, PreparedVertex* out);

// For triangles [first, end) of `indices` (three vertex indices each), in order, the same
// triangles ClipAndSetUp appends for them, from the prepared vertices (the outputs are
// read only for a triangle that needs clipping). Returns how many were appended.
int SetUpPrepared(const uint32_t* indices, int first, int end, const PreparedVertex* prepared,
                  const VertexOutput* outputs, const SetupParams& p, std::vector<SetupTriangle>& out);

// Culls, clips against the near plane (and a wide guard band) and appends the resulting
// triangles to `out`. Returns how many were appended.
int ClipAndSetUp(const VertexOutput& a, const VertexOutput& b, const VertexOutput& c, const SetupParams& p,
                 std::vector<SetupTriangle>& out);

struct RasterDraw {
  const Shader* shader;
  const Material* material;
  RenderState state;
  bool varyings;                          // the shader's UsesVaryings()
  uint32_t values = FragmentValue::kAll;  // the shader's ValuesRead() for this material and lighting
  // What the shader's PrepareDraw made for this draw, when it made something: it then
  // shades with ShadePrepared.
  const ShaderDrawState* prepared = nullptr;
};

// Whether the draw's pixels are composited into the image as they are found, depth read but
// never written (a see-through tint of the vertex colour), and the tint.
bool CompositesTinted(const RasterDraw& draw, Color& tint);

// The arrays a narrow fill writes and the plane each reads follow from the draw's values
// alone: worked out once and kept, rather than again for each triangle and band.
struct NarrowArrays {
  const FragmentBatch* batch = nullptr;  // whose arrays dst points at; none yet
  uint32_t mask = 0;                     // the varying bits they were worked out for
  int count = 0;
  float* dst[kVaryingCount] = {};
  int planeOf[kVaryingCount] = {};
};

// Where fragments wait to be shaded as a batch: those of one draw and facing, from as many
// triangles as fill it. Big, so it lives outside the per-triangle call and is built once
// per band.
struct RasterScratch {
  FragmentBatch fragments;
  ColorBatch colors;
  const RasterDraw* draw = nullptr;  // whose fragments wait
  int pending = 0;
  // The last draw asked whether its pixels are composited as they are found (a see-through
  // tint of the vertex colour), the answer and the tint.
  const RasterDraw* tintedDraw = nullptr;
  bool tinted = false;
  Color tint;
  // The columns of the band's rows whose depth is this frame's; a draw composited as it is
  // found takes the others for empty (depth 1) without reading them.
  int depthX0 = INT_MIN, depthX1 = INT_MAX;
  NarrowArrays narrowArrays;  // for the narrow fill into `fragments`
};

// Fills rows [yBegin, yEnd) of the triangle: pixels that pass the depth test have their
// depth written and wait in `scratch` for shading (at the latest at FlushFragments).
// Returns how many passed. `draw` must stay put until the scratch is flushed.
int64_t RasterizeRows(const SetupTriangle& t, int yBegin, int yEnd, const RasterDraw& draw, RenderTarget& target,
                      const LightingEnvironment& lighting, RasterScratch& scratch);

// Shades the fragments waiting in `scratch` and writes their colours.
void FlushFragments(RasterScratch& scratch, RenderTarget& target, const LightingEnvironment& lighting);

}  // namespace engine
