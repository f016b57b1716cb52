#pragma once
// The turned-wood shading of a batch of fragments, several pixels at a time. Built for
// every instruction set Highway knows and picked at run time, so one binary uses the
// widest vectors the processor has. It makes the same arithmetic, in the same order and
// without fused multiply-adds, as the one-pixel code in WoodShader.cpp, so both give the
// same bits on every machine.
#include "engine/render/Shader.h"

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

void Shade(const Params& p, const engine::FragmentBatch& f, const PaintBatch* paint, engine::ColorBatch& out);

}  // namespace WoodSimd
