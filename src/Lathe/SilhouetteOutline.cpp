#include "Lathe/SilhouetteOutline.h"

#include <vector>

namespace SilhouetteOutline {
namespace {
bool Opaque(const engine::Image& img, const engine::Sprite& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
  return img.GetPixel(s.x + x, s.y + y).a > 127;
}
}  // namespace

std::shared_ptr<engine::Texture> Outline(const engine::Sprite& shape, engine::Color32 color, int thickness,
                                         bool dashed) {
  const int w = shape.width, h = shape.height;
  auto tex = engine::Texture::Create(w, h);
  if (!shape.texture || w <= 0 || h <= 0) return tex;
  const engine::Image& src = shape.texture->GetImage();
  engine::Image& out = tex->GetImage();
  // Edge pixels: opaque with a transparent neighbour; then grown to the thickness.
  std::vector<uint8_t> edge(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Opaque(src, shape, x, y) && (!Opaque(src, shape, x - 1, y) || !Opaque(src, shape, x + 1, y) ||
                                       !Opaque(src, shape, x, y - 1) || !Opaque(src, shape, x, y + 1)))
        edge[static_cast<size_t>(y * w + x)] = 1;
  const int r = std::max(0, thickness / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool on = false;
      for (int dy = -r; dy <= r && !on; ++dy)
        for (int dx = -r; dx <= r && !on; ++dx) {
          const int xx = x + dx, yy = y + dy;
          on = xx >= 0 && yy >= 0 && xx < w && yy < h && edge[static_cast<size_t>(yy * w + xx)];
        }
      // Dashes run along the piece's axis (the image's x).
      if (on && dashed && (x / 4) % 2 == 1) on = false;
      out.SetPixel(x, y, on ? color : engine::Color32{color.r, color.g, color.b, 0});
    }
  return tex;
}

std::shared_ptr<engine::Texture> Filled(const engine::Sprite& shape, engine::Color32 color) {
  auto tex = engine::Texture::Create(shape.width, shape.height);
  if (!shape.texture) return tex;
  const engine::Image& src = shape.texture->GetImage();
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      tex->GetImage().SetPixel(x, y, Opaque(src, shape, x, y) ? color : engine::Color32{color.r, color.g, color.b, 0});
  return tex;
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
