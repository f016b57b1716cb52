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
  if (positions.size() != m_Positions.size()) m_VertexTrianglesBuilt = false;
  CopyInto(m_Positions, positions);
  m_NormalsDerived = false;
  RecalculateBounds();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
  CopyInto(m_Normals, normals);
  m_NormalsDerived = false;
}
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
  m_NormalsDerived = false;
  m_VertexTrianglesBuilt = false;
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
  m_NormalsDerived = false;
  m_VertexTrianglesBuilt = false;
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
  m_NormalsDerived = true;
}

void Mesh::BuildVertexTriangles() {
  m_VertexTriangleStart.assign(m_Positions.size() + 1, 0);
  for (uint32_t i : m_Indices) ++m_VertexTriangleStart[i + 1];
  for (size_t v = 0; v < m_Positions.size(); ++v) m_VertexTriangleStart[v + 1] += m_VertexTriangleStart[v];
  m_VertexTriangles.resize(m_Indices.size());
  m_TouchedList.assign(m_VertexTriangleStart.begin(), m_VertexTriangleStart.end() - 1);  // fill cursors
  for (size_t t = 0; t + 2 < m_Indices.size(); t += 3)
    for (size_t k = 0; k < 3; ++k) m_VertexTriangles[m_TouchedList[m_Indices[t + k]]++] = static_cast<uint32_t>(t);
  m_TouchedList.clear();
  m_Touched.assign(m_Positions.size(), 0);
  m_VertexTrianglesBuilt = true;
}

Vector3 Mesh::SmoothNormal(uint32_t vertex) const {
  // The same additions, in the same (triangle) order, as RecalculateNormals makes.
  Vector3 sum{};
  for (uint32_t k = m_VertexTriangleStart[vertex]; k < m_VertexTriangleStart[vertex + 1]; ++k) {
    const uint32_t t = m_VertexTriangles[k];
    const uint32_t a = m_Indices[t], b = m_Indices[t + 1], c = m_Indices[t + 2];
    sum += Vector3::Cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
  }
  return sum.Normalized();
}

void Mesh::SetVerticesAndNormals(std::span<const Vector3> positions) {
  if (!m_NormalsDerived || positions.size() != m_Positions.size() || !IndicesInRange()) {
    SetVertices(positions);
    RecalculateNormals();
    return;
  }
  if (!m_VertexTrianglesBuilt) BuildVertexTriangles();
  // Every vertex of a triangle that has a moved corner gets a new normal.
  for (size_t v = 0; v < positions.size(); ++v) {
    if (positions[v] == m_Positions[v]) continue;
    for (uint32_t k = m_VertexTriangleStart[v]; k < m_VertexTriangleStart[v + 1]; ++k) {
      const uint32_t t = m_VertexTriangles[k];
      for (uint32_t c = 0; c < 3; ++c) {
        const uint32_t u = m_Indices[t + c];
        if (!m_Touched[u]) {
          m_Touched[u] = 1;
          m_TouchedList.push_back(u);
        }
      }
    }
  }
  CopyInto(m_Positions, positions);
  RecalculateBounds();
  for (uint32_t u : m_TouchedList) {
    m_Normals[u] = SmoothNormal(u);
    m_Touched[u] = 0;
  }
  m_TouchedList.clear();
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
