#pragma once
// The per-pixel part of scan conversion for a triangle's rows within a band: depth test,
// then the pixels that pass go into a fragment batch with their interpolated values.
// Built for every instruction set Highway knows and picked at run time, so one binary
// uses the widest vectors the processor has. Each pixel's values come from the same
// additions and multiplications, in the same order and without fused multiply-adds,
// whatever the vector width, so the bytes do not depend on the machine.
#include <climits>
#include <cstdint>

#include "engine/render/Rasterizer.h"

namespace engine {

// One row's run of covered pixels [xFirst, xFirst + count).
struct SpanRow {
  int y, xFirst, count;
  float* depthRow;
};

struct SpanInput {
  const SetupTriangle* triangle;
  const SpanRow* rows;
  int rowCount;
  int rowWidth;  // pixels in a depth row: a vector may read or write any of them
  bool depthTest, depthWrite;
  bool varyings, orthographic;
  uint32_t values;  // FragmentValue bits: the arrays to fill
};

// Where AppendSpans got to: the next row, and the next pixel of it.
struct SpanCursor {
  int row = 0, pixel = 0;
};

// Appends the pixels of the runs that pass the depth test (and lie before the far plane),
// from `at` on, to batch[pending...] and returns the new count; their depth is written at
// once when the draw writes depth. Stops early, with `at` saying where, when the batch is
// full (fewer than 16 places left before kCapacity).
int AppendSpans(const SpanInput& in, SpanCursor& at, FragmentBatch& batch, int pending);

// A triangle's box a few vectors wide at most, its three edge functions in 32 bits: value at
// the first row's leftmost pixel, and the change per pixel along a row and per row.
struct NarrowEdges {
  int32_t start[3], stepX[3], stepY[3];
  int lastK;  // pixels 0..lastK of a row lie in the box
  int minX, yFirst, rowCount;
  float* depth;  // depth row 0 of the target
  int depthStride;
};

// Writes the covered run of each of the rowCount rows that has one to rows[...] and returns
// how many; -1 (nothing written) when the box is wider than four vectors. The runs are
// exactly the pixels whose centres are inside all three edges.
int NarrowRowRuns(const NarrowEdges& in, SpanRow* rows);

// A narrow triangle's rows within a band, its runs found and filled in one pass: the same
// fragments, in the same order and with the same values and depth writes, as NarrowRowRuns
// followed by AppendSpans. For draws whose values need no divide by w (orthographic, or
// only depth). Starts at row `row` of the box and stops early, with `row` saying where,
// when the batch is full (fewer than 16 places left before kCapacity). Returns the new
// count; -1 (nothing done) when the box is wider than a vector.
struct NarrowSpans {
  const SetupTriangle* triangle;
  NarrowEdges edges;
  int rowWidth;  // pixels in a depth row: a vector may read or write any of them
  bool depthTest, depthWrite;
  bool varyings;
  uint32_t values;  // FragmentValue bits: the arrays to fill
  // Kept from call to call and brought up to date when the values or the batch differ; none:
  // worked out for this call alone.
  NarrowArrays* arrays = nullptr;
};
int AppendNarrowSpans(const NarrowSpans& in, int& row, FragmentBatch& batch, int pending);

// A see-through draw whose colour is a tint times the interpolated vertex colour, its runs
// composited straight into the image as they pass the depth test (depth is not written):
// the same bytes as AppendSpans, the shader's products and BlendColors, in the same order,
// without the fragments going through a batch. The rows are a triangle's, each on a row of
// its own. Returns how many pixels passed.
struct TintedSpans {
  const SetupTriangle* triangle;
  const SpanRow* rows;
  int rowCount;
  int rowWidth;  // pixels in a depth row and an image row: a vector may read or write any of them
  bool depthTest;
  bool orthographic;
  float tint[4];
  // Only columns [depthX0, depthX1) have their depth read; the others count as empty (1).
  int depthX0 = INT_MIN, depthX1 = INT_MAX;
};
int BlendTintedSpans(const TintedSpans& in, Image& image);

// Writes colour i of colors[0, count), as PackColor makes it, to fragment i's pixel.
void WriteColors(const FragmentBatch& fragments, const ColorBatch& colors, int count, Image& image);

// Composites colour i of colors[0, count) over fragment i's pixel, in fragment order, the
// same bytes as BlendOver.
void BlendColors(const FragmentBatch& fragments, const ColorBatch& colors, int count, Image& image);

// row[0, count) = value, in whole vectors.
void FillRow(float* row, int count, float value);
void FillRow(Color32* row, int count, Color32 value);

}  // namespace engine
