/*
 * Bakes the child meshes into one mesh in the combined filter's local space, once, at Awake. Parts
 * that move or change afterwards do not alter the result.
 */
#include "Lathe/MeshCombiner.h"

#include <vector>

void MeshCombiner::Awake() {
  if (!combinedFilter) return;
  std::vector<engine::MeshFilter*> parts;
  gameObject().GetComponentsInChildren(parts, true);
  std::vector<engine::Vector3> positions, normals;
  std::vector<engine::Vector2> uvs;
  std::vector<uint32_t> triangles;
  const engine::Matrix4x4 toCombined = combinedFilter->transform().worldToLocalMatrix();
  for (engine::MeshFilter* part : parts) {
    // The target itself is skipped, or its old mesh would be merged in and its own renderer
    // switched off.
    if (part == combinedFilter || !part->mesh) continue;
    const engine::Mesh& m = *part->mesh;
    const engine::Matrix4x4 place = toCombined * part->transform().localToWorldMatrix();
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (int i = 0; i < m.VertexCount(); ++i) {
      positions.push_back(place.MultiplyPoint3x4(m.Vertices()[static_cast<size_t>(i)]));
      // Missing normals and UVs get filler values so that these arrays stay as long as the
      // positions.
      normals.push_back(m.HasNormals() ? place.MultiplyVector(m.Normals()[static_cast<size_t>(i)]).Normalized()
                                       : engine::Vector3::Up());
      uvs.push_back(m.HasUVs() ? m.UVs()[static_cast<size_t>(i)] : engine::Vector2{});
    }
    // Indices shift by the vertices already gathered: after a part with 24 vertices, index 3 of
    // the next becomes 27.
    for (uint32_t t : m.Triangles()) triangles.push_back(base + t);
    if (auto* r = part->gameObject().GetComponent<engine::MeshRenderer>()) r->setEnabled(false);
  }
  auto combined = std::make_shared<engine::Mesh>();
  combined->name = "Combined";
  combined->SetVertices(positions);
  combined->SetNormals(normals);
  combined->SetUVs(uvs);
  combined->SetTriangles(triangles);
  combinedFilter->mesh = combined;
}
