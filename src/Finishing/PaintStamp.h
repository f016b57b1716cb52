#pragma once
// One stamp of a brush laid into the paint canvas. The canvas is the piece's texture:
// u runs around the piece and wraps, so a stamp that crosses u = 0 or 1 continues on the
// other side (no seam); v runs along the axis and does not wrap, and rows outside
// [rowMin, rowMax] are never painted, so the end faces, which read the first and last
// rows, stay clean instead of smearing paint across them.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

struct StampRows {
  int rowMin = 0;
  int rowMax = -1;  // below rowMin: every row of the canvas
};

struct StampShape {
  float heightV = 0.1f;  // stamp height as a share of the canvas height
  float widthU = 0.1f;   // stamp width as a share of the canvas width
};

// The canvas pixel a texture coordinate falls on (u wrapped into [0, 1), v clamped).
engine::Vector2 CanvasPixel(const engine::Image& canvas, engine::Vector2 uv);

// Alpha-over of `sprite`'s alpha times `tint` centred on `uv`. Returns false, painting
// nothing, for an empty sprite or canvas, a non-finite uv or a degenerate shape.
bool StampCanvas(engine::Image& canvas, const engine::Image& sprite, engine::Vector2 uv, StampShape shape,
                 engine::Color32 tint, StampRows rows = {});

// The canvas rows the piece's side covers for a side running from vMin to vMax: one
// texel in from each end so that bilinear reads of the end faces see no paint.
StampRows SideRows(int canvasHeight, float vMin, float vMax);
