#include "Lathe/CylinderMesh.h"

#include <cmath>
#include <vector>

using engine::Vector2;
using engine::Vector3;

float CylinderRingHeight(int ring, int rings) { return (static_cast<float>(ring) + 0.5f) / static_cast<float>(rings); }

std::shared_ptr<engine::Mesh> BuildCylinderMesh(const CylinderMeshSpec& spec) {
  const int rings = std::max(2, spec.rings), seg = std::max(3, spec.segments);
  std::vector<Vector3> pos;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tri;
  // The seam column is doubled so u can run from 0 to 1 without wrapping.
  const int cols = seg + 1;
  for (int r = 0; r < rings; ++r) {
    const float y = CylinderRingHeight(r, rings);
    for (int s = 0; s < cols; ++s) {
      const float a = 2.0f * engine::kPi * static_cast<float>(s) / static_cast<float>(seg);
      pos.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
      uv.push_back({static_cast<float>(s) / static_cast<float>(seg), y});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < seg; ++s) {
      const uint32_t i0 = static_cast<uint32_t>(r * cols + s), i1 = i0 + 1;
      const uint32_t j0 = i0 + static_cast<uint32_t>(cols), j1 = j0 + 1;
      // Clockwise seen from outside (front faces of a left-handed space).
      tri.insert(tri.end(), {i0, j0, i1, i1, j0, j1});
    }
  // Caps: fans over their own copies of the end rings (same heights, so the copies
  // belong to the rings and follow the cut, but keep flat normals).
  auto cap = [&](int ring, bool top) {
    const float y = CylinderRingHeight(ring, rings);
    const uint32_t centre = static_cast<uint32_t>(pos.size());
    pos.push_back({0, y, 0});
    uv.push_back({0.5f, y});
    const uint32_t first = static_cast<uint32_t>(pos.size());
    for (int s = 0; s < seg; ++s) {
      pos.push_back(pos[static_cast<size_t>(ring * cols + s)]);
      uv.push_back({static_cast<float>(s) / static_cast<float>(seg), y});
    }
    for (int s = 0; s < seg; ++s) {
      const uint32_t a = first + static_cast<uint32_t>(s);
      const uint32_t b = first + static_cast<uint32_t>((s + 1) % seg);
      if (top)
        tri.insert(tri.end(), {centre, b, a});
      else
        tri.insert(tri.end(), {centre, a, b});
    }
  };
  cap(0, false);
  cap(rings - 1, true);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "LathePiece";
  mesh->SetVertices(pos);
  mesh->SetUVs(uv);
  mesh->SetTriangles(tri);
  mesh->RecalculateNormals();
  return mesh;
}
