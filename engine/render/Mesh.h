#pragma once
// Triangle mesh data. Front faces wind clockwise as seen by the camera (left-handed
// space), so RecalculateNormals points normals towards the viewer of a front face.
// Setters copy into storage that is kept between calls: re-sending the same number of
// vertices every frame (a deforming piece) does not allocate.
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {

// An edge of a mesh and the triangles on its two sides (-1 for none).
struct MeshEdge {
  uint32_t a, b;
  int32_t left, right;
};

class Mesh {
 public:
  std::string name;

  // Also renews the bounds, as the engines the game targets do (worked out when next asked for).
  void SetVertices(std::span<const Vector3> positions);
  void SetNormals(std::span<const Vector3> normals);
  void SetUVs(std::span<const Vector2> uvs);
  // Optional; a mesh without colours reads as white.
  void SetColors(std::span<const Color> colors);
  // Needs a multiple of three indices, each below VertexCount(); otherwise logs and keeps
  // the previous triangles.
  bool SetTriangles(std::span<const uint32_t> indices);
  void Clear();

  std::span<const Vector3> Vertices() const { return m_Positions; }
  // Normals a partial upload left to be worked out are summed here, on the first read after
  // it: a piece deformed several times between two reads (or many frames with no picture
  // drawn) pays once. Safe from several threads at once, as the renderer's vertex jobs read.
  std::span<const Vector3> Normals() const {
    if (std::atomic_ref<bool>(m_NormalsPending).load(std::memory_order_acquire)) SumPendingNormals();
    return m_Normals;
  }
  std::span<const Vector2> UVs() const { return m_UVs; }
  std::span<const Color> Colors() const { return m_Colors; }
  std::span<const uint32_t> Triangles() const { return m_Indices; }
  int VertexCount() const { return static_cast<int>(m_Positions.size()); }
  int TriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }

  // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
  void RecalculateNormals();
  // SetVertices then RecalculateNormals, but only the normals the move can change are
  // recomputed (those of vertices sharing a triangle with a vertex that moved; when they
  // are next read, after any further partial uploads), with the
  // same sums in the same order: the normals come out bit for bit as the whole
  // recompute's. Runs of vertices that did not move cost one block comparison each;
  // when a large share moved, every normal is summed again (still the same bits). Falls
  // back to the whole recompute when the normals were not derived from the current
  // positions and triangles.
  void SetVerticesAndNormals(std::span<const Vector3> positions);
  void RecalculateBounds() const;
  // The box around the positions. Worked out on the first call after the positions changed,
  // so a piece deformed on every frame pays for it only when something reads it; like
  // Edges(), not safe to call from two threads at once.
  const Bounds& GetBounds() const {
    if (m_BoundsStale) RecalculateBounds();
    return m_Bounds;
  }
  // Changes whenever the positions or the triangles may have changed, and is never the
  // same for two different states of any two meshes (a copy keeps the original's), so
  // work derived from the geometry can be kept until it changes.
  uint64_t GeometryRevision() const { return m_GeometryRevision; }
  void SetBounds(const Bounds& b) {
    m_Bounds = b;
    m_BoundsStale = false;
    m_BoundsGiven = true;
  }

  // True when the triangles only reference existing vertices. A mesh that shrank its
  // vertex list under its triangles is skipped by the renderer.
  bool IndicesInRange() const { return m_Indices.empty() || m_MaxIndex < m_Positions.size(); }
  bool HasNormals() const { return !m_Normals.empty() && m_Normals.size() == m_Positions.size(); }
  bool HasUVs() const { return !m_UVs.empty() && m_UVs.size() == m_Positions.size(); }
  bool HasColors() const { return !m_Colors.empty() && m_Colors.size() == m_Positions.size(); }
  // Every edge once, with its triangles. Vertices at the same position count as one, so a
  // seam or a split normal is not an edge between pieces. Worked out when first asked for
  // after the triangles or the number of vertices changed; not safe to call from two
  // threads at once (the renderer asks while it prepares a frame).
  std::span<const MeshEdge> Edges() const;

 private:
  std::vector<Vector3> m_Positions;
  mutable std::vector<Vector3> m_Normals;
  std::vector<Vector2> m_UVs;
  std::vector<Color> m_Colors;
  std::vector<uint32_t> m_Indices;
  uint32_t m_MaxIndex = 0;
  mutable Bounds m_Bounds;
  mutable bool m_BoundsStale = false;
  mutable bool m_BoundsGiven = false;  // by SetBounds, not worked out from the positions
  uint64_t m_GeometryRevision = NextGeometryRevision();
  static uint64_t NextGeometryRevision();

  void BuildVertexTriangles();
  // RecalculateNormals' result, from the vertices' triangle lists (built, and the cross
  // products sized, by then).
  void RecomputeAllNormals() const;
  // A partial update touching more than 1 / kWholeRecomputeShare of the vertices
  // recomputes them all instead.
  static constexpr size_t kWholeRecomputeShare = 4;
  Vector3 TriangleCross(size_t firstIndex) const;
  Vector3 SmoothNormal(uint32_t vertex) const;
  // True while m_Normals is what RecalculateNormals would give for the current data, once
  // the pending sums are made.
  bool m_NormalsDerived = false;
  // Partial uploads since the normals were last read: the vertices they moved (m_Moved),
  // or every normal when that is a large share. The positions and triangles are those the
  // sums are to be made from, so anything that changes them sums the pending ones first.
  mutable bool m_NormalsPending = false;
  mutable bool m_NormalsPendingAll = false;
  void SumPendingNormals() const;  // any thread, as Normals()
  void SumPendingNormalsNow();     // before a change to the mesh, which nobody reads meanwhile
  void SumMovedNormals() const;    // the sums themselves; m_NormalsPending is the caller's
  void DropPendingNormals();
  // Each vertex's triangles (their numbers) in index order, one entry per corner: m_VertexTriangles
  // [m_VertexTriangleStart[v], m_VertexTriangleStart[v + 1]). Built when first needed.
  bool m_VertexTrianglesBuilt = false;
  std::vector<uint32_t> m_VertexTriangleStart, m_VertexTriangles;
  // Per triangle, as the last recompute found it; padded to four floats so that summing a
  // vertex's adds whole lanes.
  struct alignas(16) CrossProduct {
    float v[4];
  };
  mutable std::vector<CrossProduct> m_TriangleCross;
  mutable std::vector<uint8_t> m_Touched, m_TriangleTouched;  // scratch, one per vertex / triangle
  mutable std::vector<uint32_t> m_TouchedList, m_TouchedTriangles, m_Moved;
  mutable bool m_EdgesBuilt = false;
  mutable std::vector<MeshEdge> m_Edges;
};

}  // namespace engine
