#pragma once
// "Custom/Wood": the piece on the lathe. Growth rings are read from the object-space
// distance to the turning axis (local y), so every cut shows the rings at that depth;
// fibres run along the axis (u goes around), turning marks around it (v runs along it);
// Lambert plus a soft highlight from the scene light, a fall-off towards the edges and a
// sheen along the piece worked out per vertex; and the paint canvas laid over it while
// painting. Mesh vertex colours are not read: the vertex stage uses that slot to
// hand the wood's colour and ring position to the pixels.
//
// Properties (ids and their types declared once, below):
//   _Color           base colour of the wood (white)
//   _UseGradient     int 0/1: colour by relative radius from _WoodGradient0..8
//   _WoodGradient0..8  vectors: the look's radius gradient sampled at radius / _MaxRadius
//                    = 0, 1/8, .. 1, read between samples per vertex
//   _MaxRadius       radius that reads the end of the gradient (0.5)
//   _GradientWeight  how far the base moves from _Color toward the gradient (0.5)
//   _GrainColor      multiplier for the late wood at the end of each ring (0.75, 0.62, 0.5)
//   _RingFrequency   rings per unit of radius (24)
//   _RingStrength    0..1, how dark the late wood gets (0.6)
//   _StreakStrength  0..1, fibres along the axis (0.12)
//   _LineStrength    0..1, fine marks around the axis left by the tool (0.03)
//   _Glossiness      0..1 sharpness of the highlight (0.3), _SpecColor its colour (0.12 grey)
//   _Roundness       0..1, how far the piece darkens towards the edges it turns away from
//                    the viewer at and shines along the line facing it (1)
//   _UsePaint        int 1: blend _VarnishMap over the wood by its alpha
//   _VarnishMap      paint canvas sampled by uv
//   _PaintGlossiness highlight sharpness where there is paint (0.2)
//   _StencilMap      optional: the current zone's mask (alpha), multiplied into the canvas;
//                    with _StencilMap_ST set, the stencil design instead, laid over the
//                    paint by _StencilMap_ST (tiling, offset) over the span _Clamp
//                    (x the top, y the base) where RevealOrder(u) < _StencilTreshold
//   _PaintMask       optional: a mask (alpha) multiplied into the canvas (the last zone's,
//                    once the design takes _StencilMap)
//   _VarnishMask     optional: the baked paint of finished zones, under the canvas
//   _PaintTreshold   paint shows where u >= it (0: everywhere); the reveal sweeps it to 0
//   _RightDirection  int, the sweep's direction, kept on the material (not read)
#include <array>
#include <memory>

#include "engine/render/Shader.h"

namespace WoodShaderProps {
constexpr int kGradientSamples = 9;
extern const std::array<int, kGradientSamples> GradientSamples;
extern const int Color, UseGradient, MaxRadius, GradientWeight, GrainColor, RingFrequency, RingStrength, StreakStrength,
    LineStrength, Glossiness, SpecColor, UsePaint, VarnishMap, PaintGlossiness, PaintTreshold, RightDirection,
    VarnishMask, StencilMap, PaintMask, Roundness, StencilMapST, StencilTreshold, Clamp;
}  // namespace WoodShaderProps

namespace WoodShader {
inline constexpr const char* kName = "Custom/Wood";
// The shared shader, registered under kName at start-up.
std::shared_ptr<const engine::Shader> Get();
}  // namespace WoodShader
