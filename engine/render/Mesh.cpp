#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class T>
void CopyInto(std::vector<T>& dst, std::span<const T> src) {
  dst.assign(src.begin(), src.end());
}

}  // namespace

void Mesh::SetVertices(std::span<const Vector3> positions) {
  CopyInto(m_Positions, positions);
  RecalculateBounds();
}

void Mesh::SetNormals(std::span<const Vector3> normals) { CopyInto(m_Normals, normals); }
void Mesh::SetUVs(std::span<const Vector2> uvs) { CopyInto(m_UVs, uvs); }
void Mesh::SetColors(std::span<const Color> colors) { CopyInto(m_Colors, colors); }

bool Mesh::SetTriangles(std::span<const uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Error("Mesh '" + name + "': " + std::to_string(indices.size()) + " triangle indices is not a multiple of 3");
    return false;
  }
  uint32_t maxIndex = 0;
  for (uint32_t i : indices) maxIndex = std::max(maxIndex, i);
  if (!indices.empty() && maxIndex >= m_Positions.size()) {
    Log::Error("Mesh '" + name + "': triangle index " + std::to_string(maxIndex) + " is out of range for " +
               std::to_string(m_Positions.size()) + " vertices");
    return false;
  }
  CopyInto(m_Indices, indices);
  m_MaxIndex = maxIndex;
  return true;
}

void Mesh::Clear() {
  m_Positions.clear();
  m_Normals.clear();
  m_UVs.clear();
  m_Colors.clear();
  m_Indices.clear();
  m_MaxIndex = 0;
  m_Bounds = {};
}

void Mesh::RecalculateNormals() {
  m_Normals.assign(m_Positions.size(), Vector3{});
  if (!IndicesInRange()) return;
  for (size_t t = 0; t + 2 < m_Indices.size(); t += 3) {
    uint32_t a = m_Indices[t], b = m_Indices[t + 1], c = m_Indices[t + 2];
    // The cross product's length is twice the area: summing it unnormalised weights by area.
    Vector3 n = Vector3::Cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
    m_Normals[a] += n;
    m_Normals[b] += n;
    m_Normals[c] += n;
  }
  for (Vector3& n : m_Normals) n = n.Normalized();
}

void Mesh::RecalculateBounds() {
  if (m_Positions.empty()) {
    m_Bounds = {};
    return;
  }
  Vector3 mn = m_Positions[0], mx = m_Positions[0];
  for (const Vector3& p : m_Positions) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  m_Bounds = Bounds::FromMinMax(mn, mx);
}

}  // namespace engine
