#pragma once
// What the renderer needs from a camera and from each visible renderer: plain data that
// the scene layer fills every frame.
#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Lighting.h"

namespace engine {

class Mesh;
class Material;
class RenderTarget;

// Color clears colour and depth; Depth keeps the colour (draw over what is there);
// Nothing keeps both.
enum class ClearFlags { Color, Depth, Nothing };

struct CameraView {
  Matrix4x4 view;        // world -> camera
  Matrix4x4 projection;  // camera -> clip (Matrix4x4::Ortho / Perspective)
  ClearFlags clearFlags = ClearFlags::Color;
  Color clearColor = Color::Black();
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn
  RenderTarget* target = nullptr;
  // Normalised, (0, 0) bottom-left; clip space maps onto this part of the target.
  Rect viewport{0, 0, 1, 1};
  LightingEnvironment lighting;
  // Smooth the outlines of opaque meshes by their coverage of the pixels they cross
  // (EdgeAntialiaser). Off for pictures read pixel by pixel, such as the silhouette.
  bool edgeAntialiasing = false;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 model;
  int layer = 0;  // 0..31
  int sortingOrder = 0;
};

}  // namespace engine
