#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The source must not be a view into dst itself: vector::assign does not allow a range from its
// own storage.
template <class T>
void CopyInto(std::vector<T>& dst, std::span<const T> src) {
  dst.assign(src.begin(), src.end());
}

}  // namespace

uint64_t Mesh::NextGeometryRevision() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough because only the uniqueness of the number matters; it publishes no
  // other data. Counting starts at 1, so 0 is not handed out.
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::SetVertices(std::span<const Vector3> positions) {
  // The normals keep what the uploads before made of them.
  SumPendingNormalsNow();
  m_GeometryRevision = NextGeometryRevision();
  if (positions.size() != m_Positions.size()) m_VertexTrianglesBuilt = false;
  m_EdgesBuilt = false;
  CopyInto(m_Positions, positions);
  m_NormalsDerived = false;
  m_BoundsStale = true;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
  DropPendingNormals();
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
  SumPendingNormalsNow();  // from the triangles they were uploaded with
  CopyInto(m_Indices, indices);
  m_GeometryRevision = NextGeometryRevision();
  m_MaxIndex = maxIndex;
  m_NormalsDerived = false;
  m_VertexTrianglesBuilt = false;
  m_EdgesBuilt = false;
  return true;
}

void Mesh::Clear() {
  DropPendingNormals();
  m_Positions.clear();
  m_Normals.clear();
  m_UVs.clear();
  m_Colors.clear();
  m_Indices.clear();
  m_GeometryRevision = NextGeometryRevision();
  m_MaxIndex = 0;
  m_Bounds = {};
  m_BoundsStale = false;
  m_NormalsDerived = false;
  m_VertexTrianglesBuilt = false;
  m_EdgesBuilt = false;
}

void Mesh::RecalculateNormals() {
  DropPendingNormals();
  m_Normals.assign(m_Positions.size(), Vector3{});
  if (!IndicesInRange()) return;
  m_TriangleCross.resize(m_Indices.size() / 3);
  for (size_t t = 0; t + 2 < m_Indices.size(); t += 3) {
    const uint32_t a = m_Indices[t], b = m_Indices[t + 1], c = m_Indices[t + 2];
    const Vector3 n = TriangleCross(t);
    m_TriangleCross[t / 3] = {n.x, n.y, n.z, 0};
    m_Normals[a] += n;
    m_Normals[b] += n;
    m_Normals[c] += n;
  }
  for (Vector3& n : m_Normals) n = n.Normalized();
  m_NormalsDerived = true;
}

[[gnu::always_inline]] inline Vector3 Mesh::SmoothNormal(uint32_t vertex) const {
  // The same additions, in the same (triangle) order, as RecalculateNormals makes: each
  // lane of the padded sum adds one coordinate, so the four are added side by side.
  const CrossProduct* const cross = m_TriangleCross.data();
  const uint32_t* const triangles = m_VertexTriangles.data();
  CrossProduct sum{};
  for (uint32_t k = m_VertexTriangleStart[vertex]; k < m_VertexTriangleStart[vertex + 1]; ++k) {
    const CrossProduct& c = cross[triangles[k]];
    for (int i = 0; i < 4; ++i) sum.v[i] += c.v[i];
  }
  return Vector3{sum.v[0], sum.v[1], sum.v[2]}.Normalized();
}

void Mesh::RecomputeAllNormals() const {
  // Every cross product first, then each vertex's sum read off its own triangles: the
  // same additions in the same order as the pass above, without its chains of stores
  // into the normals that neighbouring triangles share.
  const Vector3* const p = m_Positions.data();
  const uint32_t* const index = m_Indices.data();
  CrossProduct* const cross = m_TriangleCross.data();
  const size_t triangles = m_Indices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const Vector3 a = p[index[3 * t]];
    const Vector3 c = Vector3::Cross(p[index[3 * t + 1]] - a, p[index[3 * t + 2]] - a);
    cross[t] = {c.x, c.y, c.z, 0};
  }
  for (size_t v = 0; v < m_Normals.size(); ++v) m_Normals[v] = SmoothNormal(static_cast<uint32_t>(v));
}

void Mesh::BuildVertexTriangles() {
  m_VertexTriangleStart.assign(m_Positions.size() + 1, 0);
  for (uint32_t i : m_Indices) ++m_VertexTriangleStart[i + 1];
  for (size_t v = 0; v < m_Positions.size(); ++v) m_VertexTriangleStart[v + 1] += m_VertexTriangleStart[v];
  m_VertexTriangles.resize(m_Indices.size());
  m_TouchedList.assign(m_VertexTriangleStart.begin(), m_VertexTriangleStart.end() - 1);  // fill cursors
  for (size_t t = 0; t + 2 < m_Indices.size(); t += 3)
    for (size_t k = 0; k < 3; ++k) m_VertexTriangles[m_TouchedList[m_Indices[t + k]]++] = static_cast<uint32_t>(t / 3);
  m_TouchedList.clear();
  m_TouchedList.reserve(m_Positions.size());
  m_Moved.clear();
  m_Moved.reserve(m_Positions.size());
  m_TouchedTriangles.reserve(m_Indices.size() / 3);
  m_Touched.assign(m_Positions.size(), 0);
  m_TriangleTouched.assign(m_Indices.size() / 3, 0);
  m_VertexTrianglesBuilt = true;
}

Vector3 Mesh::TriangleCross(size_t t) const {
  const uint32_t a = m_Indices[t], b = m_Indices[t + 1], c = m_Indices[t + 2];
  // The cross product's length is twice the area: summing it unnormalised weights by area.
  return Vector3::Cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
}

void Mesh::SetVerticesAndNormals(std::span<const Vector3> positions) {
  if (!m_NormalsDerived || positions.size() != m_Positions.size() || !IndicesInRange() || positions.empty()) {
    DropPendingNormals();  // all of them are summed again
    SetVertices(positions);
    RecalculateNormals();
    return;
  }
  if (!m_VertexTrianglesBuilt) BuildVertexTriangles();
  // A deforming piece moves a few rings at a time: spans and then blocks of vertices that
  // are byte for byte as before are passed over with one comparison each (most of the piece
  // in a dozen calls), and only the others are looked at vertex by vertex. Bytes rather than
  // floats are compared so that the copy kept is exactly what was sent, as a whole upload
  // would keep it.
  constexpr size_t kBlock = 32, kSpan = 8 * kBlock;
  const size_t count = positions.size();
  const auto same = [&](size_t first, size_t last) {
    return std::memcmp(&positions[first], &m_Positions[first], (last - first) * sizeof(Vector3)) == 0;
  };
  bool moved = false;
  for (size_t span = 0; span < count; span += kSpan) {
    const size_t spanEnd = std::min(count, span + kSpan);
    if (same(span, spanEnd)) continue;
    for (size_t first = span; first < spanEnd; first += kBlock) {
      const size_t last = std::min(spanEnd, first + kBlock);
      if (same(first, last)) continue;
      for (size_t v = first; v < last; ++v) {
        if (std::memcmp(&positions[v], &m_Positions[v], sizeof(Vector3)) == 0) continue;
        m_Positions[v] = positions[v];
        moved = true;
        if (m_NormalsPendingAll) continue;
        m_Moved.push_back(static_cast<uint32_t>(v));
        // When a good share of the piece moved (the whole profile easing onto its target),
        // one pass over every triangle costs less than finding the ones touched; the sums
        // are the same, in the same order, either way. The list stays within its room.
        if (m_Moved.size() * kWholeRecomputeShare >= count) {
          m_Moved.clear();
          m_NormalsPendingAll = true;
        }
      }
    }
  }
  if (!moved) {
    m_BoundsStale = m_BoundsStale || m_BoundsGiven;  // the upload renews bounds set by hand
    return;
  }
  m_GeometryRevision = NextGeometryRevision();
  m_BoundsStale = true;
  m_NormalsPending = true;
}

void Mesh::SumPendingNormals() const {
  // Readers on other threads may be here at once: one sums, the others wait for it.
  static std::mutex summing;
  std::lock_guard lock(summing);
  std::atomic_ref<bool> pending(m_NormalsPending);
  if (!pending.load(std::memory_order_relaxed)) return;
  SumMovedNormals();
  pending.store(false, std::memory_order_release);
}

void Mesh::DropPendingNormals() {
  m_Moved.clear();
  m_NormalsPending = m_NormalsPendingAll = false;
}

void Mesh::SumPendingNormalsNow() {
  if (!m_NormalsPending) return;
  SumMovedNormals();
  m_NormalsPending = false;
}

void Mesh::SumMovedNormals() const {
  if (m_NormalsPendingAll) {
    RecomputeAllNormals();
  } else {
    for (uint32_t v : m_Moved)
      for (uint32_t k = m_VertexTriangleStart[v]; k < m_VertexTriangleStart[v + 1]; ++k) {
        const uint32_t t = m_VertexTriangles[k];
        if (m_TriangleTouched[t]) continue;
        m_TriangleTouched[t] = 1;
        m_TouchedTriangles.push_back(t);
      }
    // New cross products for those triangles; every corner of one gets a new normal.
    for (uint32_t t : m_TouchedTriangles) {
      m_TriangleTouched[t] = 0;
      const Vector3 n = TriangleCross(3 * static_cast<size_t>(t));
      m_TriangleCross[t] = {n.x, n.y, n.z, 0};
      for (uint32_t c = 0; c < 3; ++c) {
        const uint32_t u = m_Indices[3 * static_cast<size_t>(t) + c];
        if (m_Touched[u]) continue;
        m_Touched[u] = 1;
        m_TouchedList.push_back(u);
      }
    }
    m_TouchedTriangles.clear();
    for (uint32_t u : m_TouchedList) {
      m_Normals[u] = SmoothNormal(u);
      m_Touched[u] = 0;
    }
    m_TouchedList.clear();
  }
  m_Moved.clear();
  m_NormalsPendingAll = false;
}

void Mesh::RecalculateBounds() const {
  m_BoundsStale = false;
  // From here the box counts as derived, so an upload that moves nothing leaves it standing.
  m_BoundsGiven = false;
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

std::span<const MeshEdge> Mesh::Edges() const {
  if (m_EdgesBuilt) return m_Edges;
  // Set before the range check, so a mesh with indices out of range gives an empty list and is not
  // tried again until a setter clears the flag.
  m_EdgesBuilt = true;
  m_Edges.clear();
  if (!IndicesInRange()) return m_Edges;
  // One representative per position: the lowest index of the vertices found there.
  const size_t n = m_Positions.size();
  std::vector<uint32_t> order(n), canonical(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  auto key = [this](uint32_t i) {
    const Vector3& p = m_Positions[i];
    return std::make_tuple(p.x, p.y, p.z);
  };
  // Order starts ascending and the sort is stable, so the first vertex of each group of equal
  // positions has the lowest index. Positions match by exact float comparison, without a
  // tolerance.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
  for (size_t k = 0; k < n; ++k)
    canonical[order[k]] = (k > 0 && key(order[k]) == key(order[k - 1])) ? canonical[order[k - 1]] : order[k];
  struct Half {
    uint64_t key;
    uint32_t a, b;
    int32_t triangle;
  };
  std::vector<Half> halves;
  halves.reserve(m_Indices.size());
  for (size_t t = 0; t + 2 < m_Indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const uint32_t a = m_Indices[t + static_cast<size_t>(e)], b = m_Indices[t + static_cast<size_t>((e + 1) % 3)];
      const uint32_t ca = canonical[a], cb = canonical[b];
      if (ca == cb) continue;  // a degenerate edge
      // The smaller representative takes the high half, so both directions share a key: 2 to 5 and
      // 5 to 2 both give (2 << 32) | 5. The entry itself keeps the original indices a and b.
      const uint64_t k = (static_cast<uint64_t>(std::min(ca, cb)) << 32) | std::max(ca, cb);
      halves.push_back({k, a, b, static_cast<int32_t>(t / 3)});
    }
  std::stable_sort(halves.begin(), halves.end(), [](const Half& x, const Half& y) { return x.key < y.key; });
  for (size_t i = 0; i < halves.size();) {
    // j stops past the last entry with this key. In a quad with triangles 0 3 2 and 0 2 1, the
    // diagonal has two entries and gets triangles 0 and 1; an outer side has one and gets -1 on
    // the right.
    size_t j = i + 1;
    while (j < halves.size() && halves[j].key == halves[i].key) ++j;
    // More than two triangles on one edge: the first two stand for it.
    m_Edges.push_back({halves[i].a, halves[i].b, halves[i].triangle, j > i + 1 ? halves[i + 1].triangle : -1});
    i = j;
  }
  return m_Edges;
}

}  // namespace engine
