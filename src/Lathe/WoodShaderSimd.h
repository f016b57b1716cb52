#pragma once
// The turned-wood shading of a batch of fragments, several pixels at a time. Built for
// every instruction set Highway knows and picked at run time, so one binary uses the
// widest vectors the processor has. It makes the same arithmetic, in the same order and
// without fused multiply-adds, as the one-pixel code in WoodShader.cpp, so both give the
// same bits on every machine.
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace WoodSimd {

// Everything the batch shares, read from the material and the light once.
struct Params {
  float grain[3];
  float ringStrength, streak, lines;
  bool fibres, marks, lit, orthographic, paint;
  float toLight[3], halfOrtho[3], cameraPosition[3];
  float spec[3], shininess;  // highlight colour (light included) and sharpness
  float paintSpec[3], paintShininess;
  float ambient[3], light[3];
  // Noise tables of fibreCells + 1 and markCells + 1 entries (the last repeats the first).
  const float* fibreTable;
  int fibreCells;
  const float* markTable;
  int markCells;
  float fibresAround, marksPerUnit, fibreDrift;
};

// Per-pixel paint (colour and masked alpha in [0, 1]) when Params::paint is set.
struct PaintBatch {
  alignas(64) float r[engine::FragmentBatch::kPadded], g[engine::FragmentBatch::kPadded],
      b[engine::FragmentBatch::kPadded], a[engine::FragmentBatch::kPadded];
};

// The paint layers over the wood and how they are read (see PaintAt in WoodShader.cpp):
// the canvas kept inside the zone and by the mask, over the baked paint, from `threshold`
// round on; the stencil design over all of it where the reveal has reached.
struct PaintSources {
  const engine::Texture* canvas = nullptr;  // never null
  const engine::Texture* zone = nullptr;    // the rest are optional
  const engine::Texture* mask = nullptr;
  const engine::Texture* baked = nullptr;
  float threshold = 0;
  const engine::Texture* design = nullptr;
  engine::Vector4 designMapping{1, 1, 0, 0};
  float designThreshold = 0, designLo = 0, designHi = 1;
};

// The paint at each fragment's uv (PaintAt's bits), a vector of fragments at a time.
void SamplePaint(const PaintSources& s, const engine::FragmentBatch& f, PaintBatch& out);

void Shade(const Params& p, const engine::FragmentBatch& f, const PaintBatch* paint, engine::ColorBatch& out);

// What the vertex stage of a run of vertices shares: the transforms, the wood's colour
// (and its gradient over the radius), its rings and the round look's strength.
struct VertexParams {
  const engine::ObjectTransforms* transforms;
  float color[4];
  float ringFrequency;
  bool gradient;
  float maxRadius, weight;
  // Per channel, the gradient's samples at radius / maxRadius = 0, 1/8, .. 1 (r, g, b).
  float samples[3][9];
  float forward[3];  // the camera's, unit length
  float roundness;
};

// Up to kVertexLanes vertices as lanes: object-space position and normal (zero where the
// mesh has none) and RingWobble of the height.
constexpr int kVertexLanes = 16;
struct VertexLanes {
  alignas(64) float px[kVertexLanes], py[kVertexLanes], pz[kVertexLanes];
  alignas(64) float nx[kVertexLanes], ny[kVertexLanes], nz[kVertexLanes];
  alignas(64) float wobble[kVertexLanes];
};
// Clip position, world position, world normal, and the colour the pixels get (the wood's
// colour times its brightness, the ring position in the fourth), lane by lane.
struct VertexResults {
  alignas(64) float clip[4][kVertexLanes], world[3][kVertexLanes], normal[3][kVertexLanes], color[4][kVertexLanes];
};

// The wood's vertex stage for lanes [0, count), the bits of the one-vertex code in
// WoodShader.cpp.
void ShadeVertices(const VertexParams& p, const VertexLanes& in, int count, VertexResults& out);

}  // namespace WoodSimd
