#include "Lathe/SilhouetteOutline.h"

#include <vector>

namespace SilhouetteOutline {
namespace {
bool Opaque(const engine::Image& img, const engine::Sprite& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
  return img.GetPixel(s.x + x, s.y + y).a > 127;
}
}  // namespace

std::shared_ptr<engine::Texture> Filled(const engine::Sprite& shape, engine::Color32 color) {
  auto tex = engine::Texture::Create(shape.width, shape.height);
  if (!shape.texture) return tex;
  const engine::Image& src = shape.texture->GetImage();
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      tex->GetImage().SetPixel(x, y, Opaque(src, shape, x, y) ? color : engine::Color32{color.r, color.g, color.b, 0});
  return tex;
}

std::shared_ptr<engine::Mesh> OutlineMesh(const engine::Sprite& shape, float width, float height, float thickness,
                                          bool dashed) {
  auto mesh = std::make_shared<engine::Mesh>();
  const int w = shape.width, h = shape.height;
  if (!shape.texture || w <= 0 || h <= 0) return mesh;
  const engine::Image& src = shape.texture->GetImage();
  // Per column, the outermost opaque rows: the piece's upper and lower edges.
  std::vector<engine::Vector3> upper, lower;
  auto world = [&](float px, float py) {
    return engine::Vector3{-width / 2 + px / static_cast<float>(w) * width, 0,
                           -height / 2 + py / static_cast<float>(h) * height};
  };
  for (int x = 0; x < w; ++x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
      if (Opaque(src, shape, x, y)) {
        if (bottom < 0) bottom = y;
        top = y;
      }
    if (top < 0) continue;
    upper.push_back(world(static_cast<float>(x) + 0.5f, static_cast<float>(top + 1)));
    lower.push_back(world(static_cast<float>(x) + 0.5f, static_cast<float>(bottom)));
  }
  std::vector<engine::Vector3> v;
  std::vector<uint32_t> tri;
  auto segment = [&](engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = b - a;
    const float len = d.Length();
    if (len < 1e-6f) return;
    d = d / len;
    // Widened sideways and lengthened at both ends, so joints between segments close.
    const engine::Vector3 side{-d.z * thickness / 2, 0, d.x * thickness / 2};
    const engine::Vector3 ext = d * (thickness / 2);
    const uint32_t i = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {a - ext - side, a - ext + side, b + ext + side, b + ext - side});
    tri.insert(tri.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  };
  auto polyline = [&](const std::vector<engine::Vector3>& pts) {
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      if (!dashed || (i / 4) % 2 == 0) segment(pts[i], pts[i + 1]);
  };
  polyline(upper);
  polyline(lower);
  if (!upper.empty()) {
    segment(lower.front(), upper.front());
    segment(lower.back(), upper.back());
  }
  mesh->SetVertices(v);
  std::vector<engine::Vector3> normals(v.size(), {0, 1, 0});
  mesh->SetNormals(normals);
  mesh->SetTriangles(tri);
  return mesh;
}

std::shared_ptr<engine::Mesh> GroundQuad(float width, float height) {
  auto m = std::make_shared<engine::Mesh>();
  const float x = width / 2, z = height / 2;
  const engine::Vector3 v[] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
  const engine::Vector2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const engine::Vector3 n[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  const uint32_t tri[] = {0, 2, 1, 0, 3, 2};
  m->SetVertices(v);
  m->SetUVs(uv);
  m->SetNormals(n);
  m->SetTriangles(tri);
  return m;
}

}  // namespace SilhouetteOutline
