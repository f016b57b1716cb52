/*
 * Fills a caller's mesh with the vertices, normals, uvs and triangles of a quad, a cylinder side
 * or a box. Once its input is accepted, a builder clears the mesh, which also drops old colours,
 * then sends positions before triangles because SetTriangles checks indices against the current
 * vertex count. Normals are supplied rather than derived from the triangles.
 */
#include "engine/render/MeshShapes.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

void BuildQuad(Mesh& mesh, float width, float height) {
  const float hx = width * 0.5f, hy = height * 0.5f;
  const Vector3 positions[] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
  const Vector3 normals[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  const Vector2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Seen from -z with +y up, corners 0, 3, 2 run bottom left, top left, top right, which is
  // clockwise.
  const uint32_t indices[] = {0, 3, 2, 0, 2, 1};
  mesh.Clear();
  mesh.SetVertices(positions);
  mesh.SetNormals(normals);
  mesh.SetUVs(uvs);
  mesh.SetTriangles(indices);
}

void BuildCylinder(Mesh& mesh, int rings, int segments, float radius, float height) {
  // Tested before the mesh is touched, so a refused call keeps its old contents. A single ring
  // would also make the divisor for v zero.
  if (rings < 2 || segments < 3) {
    Log::Error("BuildCylinder: needs at least 2 rings and 3 segments");
    return;
  }
  // The extra column returns to the starting angle with u = 1 instead of 0, so the last quad does
  // not run its texture backwards.
  const int columns = segments + 1;
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  positions.reserve(static_cast<size_t>(rings) * columns);
  normals.reserve(positions.capacity());
  uvs.reserve(positions.capacity());
  for (int r = 0; r < rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings - 1);
    for (int s = 0; s < columns; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      // Angle runs so that u grows to the right when the side is seen from outside.
      const float angle = u * 2.0f * kPi;
      const Vector3 n{std::cos(angle), 0, std::sin(angle)};
      positions.push_back({n.x * radius, v * height, n.z * radius});
      normals.push_back(n);
      uvs.push_back({u, v});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a and b are neighbours on the lower ring, d and c lie above them. With 3 segments, r = 1
      // and s = 2 give a = 6, b = 7, d = 10, c = 11.
      const uint32_t a = r * columns + s, b = a + 1, d = a + columns, c = d + 1;
      indices.insert(indices.end(), {a, d, c, a, c, b});
    }
  mesh.Clear();
  mesh.SetVertices(positions);
  mesh.SetNormals(normals);
  mesh.SetUVs(uvs);
  mesh.SetTriangles(indices);
}

void BuildBox(Mesh& mesh, Vector3 size) {
  const Vector3 h = size * 0.5f;
  // Each face: outward normal and the two in-plane axes, right x up = -normal so that the
  // corners below wind clockwise seen from outside.
  struct Face {
    Vector3 n, right, up;
  };
  const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  for (const Face& f : faces) {
    const auto base = static_cast<uint32_t>(positions.size());
    const Vector2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (Vector2 c : corners) {
      // p is a corner of a cube from -1 to 1, stretched by the half size: for size (2, 4, 6) the
      // first corner (-1, -1, -1) lands at (-1, -2, -3).
      Vector3 p = f.n + f.right * c.x + f.up * c.y;
      positions.push_back(Vector3::Scale(p, h));
      normals.push_back(f.n);
      uvs.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
    }
    // Offset by the vertices of earlier faces: the third face starts at 8 and adds 8 11 10 and 8
    // 10 9.
    indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
  }
  mesh.Clear();
  mesh.SetVertices(positions);
  mesh.SetNormals(normals);
  mesh.SetUVs(uvs);
  mesh.SetTriangles(indices);
}

}  // namespace engine
