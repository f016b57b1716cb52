#pragma once
// Shared set-up for the renderer tests: a camera whose world units are target pixels,
// meshes from literal triangles, and pixel counting.
#include <functional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Renderer.h"

namespace render_test {

using namespace engine;

// Orthographic, looking down +z, world (x, y) = pixel (x, y) of the target.
inline CameraView PixelCamera(RenderTarget& target, Color clear = Color::Clear()) {
  CameraView c;
  c.target = &target;
  c.view = Matrix4x4::Identity();
  c.projection =
      Matrix4x4::Ortho(0, static_cast<float>(target.Width()), 0, static_cast<float>(target.Height()), 0.0f, 100.0f);
  c.clearColor = clear;
  return c;
}

// Triangles given as corner positions, wound clockwise on screen unless the caller says otherwise.
inline void SetTriangles(Mesh& mesh, const std::vector<Vector3>& corners) {
  std::vector<uint32_t> indices(corners.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
  mesh.Clear();
  mesh.SetVertices(corners);
  mesh.SetTriangles(indices);
}

// Axis-aligned rectangle at depth z, front face towards the camera.
inline void SetRect(Mesh& mesh, float x0, float y0, float x1, float y1, float z = 1.0f) {
  const Vector3 v[] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
  const Vector2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const uint32_t idx[] = {0, 3, 2, 0, 2, 1};
  mesh.Clear();
  mesh.SetVertices(v);
  mesh.SetUVs(uv);
  mesh.SetTriangles(idx);
}

inline int CountPixels(const Image& image, const std::function<bool(Color32)>& pred) {
  int n = 0;
  for (Color32 c : image.GetPixels()) n += pred(c) ? 1 : 0;
  return n;
}

inline Material ColorMaterial(Color c, std::string_view shader = "Unlit/Color") {
  Material m(shader);
  m.SetColor("_Color", c);
  return m;
}

}  // namespace render_test
