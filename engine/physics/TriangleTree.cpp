/*
 * Builds and walks a binary tree of padded boxes over a mesh's triangles. Build works out a box
 * and centre for each triangle, then BuildNode partitions m_Order in place so that a leaf is a
 * contiguous run of it. Cast walks the nodes with a small stack, skipping boxes beyond the best
 * hit so far. The nodes hold no vertices, so Cast needs the same positions and indices that Build
 * was given.
 */
#include "engine/physics/TriangleTree.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RayMath.h"

namespace engine {
namespace {
constexpr int kLeafSize = 4;
// Bounds the recursion in BuildNode and, through it, the stack that Cast needs.
constexpr int kMaxDepth = 48;
}  // namespace

void TriangleTree::Build(std::span<const Vector3> positions, std::span<const uint32_t> indices) {
  const int triangles = static_cast<int>(indices.size() / 3);
  m_Nodes.clear();
  m_Order.resize(static_cast<size_t>(triangles));
  m_Centres.resize(static_cast<size_t>(triangles));
  m_Min.resize(static_cast<size_t>(triangles));
  m_Max.resize(static_cast<size_t>(triangles));
  for (int i = 0; i < triangles; ++i) {
    const Vector3 a = positions[indices[3 * i]], b = positions[indices[3 * i + 1]], c = positions[indices[3 * i + 2]];
    const Vector3 mn{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})};
    const Vector3 mx{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})};
    m_Order[static_cast<size_t>(i)] = i;
    m_Min[static_cast<size_t>(i)] = mn;
    m_Max[static_cast<size_t>(i)] = mx;
    m_Centres[static_cast<size_t>(i)] = (mn + mx) * 0.5f;
  }
  if (triangles == 0) return;
  // An estimate, not a limit: 20 triangles can halve into 8 leaves and 15 nodes, while this
  // reserves 12.
  m_Nodes.reserve(static_cast<size_t>(2 * triangles / kLeafSize + 2));
  m_Nodes.emplace_back();
  BuildNode(0, 0, triangles, 0);
}

void TriangleTree::BuildNode(int self, int first, int count, int depth) {
  Vector3 mn = m_Min[static_cast<size_t>(m_Order[static_cast<size_t>(first)])];
  Vector3 mx = m_Max[static_cast<size_t>(m_Order[static_cast<size_t>(first)])];
  Vector3 cmn = m_Centres[static_cast<size_t>(m_Order[static_cast<size_t>(first)])], cmx = cmn;
  for (int k = first; k < first + count; ++k) {
    const size_t i = static_cast<size_t>(m_Order[static_cast<size_t>(k)]);
    mn = {std::min(mn.x, m_Min[i].x), std::min(mn.y, m_Min[i].y), std::min(mn.z, m_Min[i].z)};
    mx = {std::max(mx.x, m_Max[i].x), std::max(mx.y, m_Max[i].y), std::max(mx.z, m_Max[i].z)};
    const Vector3 c = m_Centres[i];
    cmn = {std::min(cmn.x, c.x), std::min(cmn.y, c.y), std::min(cmn.z, c.z)};
    cmx = {std::max(cmx.x, c.x), std::max(cmx.y, c.y), std::max(cmx.z, c.z)};
  }
  // Padded well beyond the rounding of the triangle test, relative to the box and to
  // where it sits, so a hit on a face lying on the box is never pruned.
  const Vector3 size = mx - mn;
  const float scale = std::max({std::fabs(mn.x), std::fabs(mn.y), std::fabs(mn.z), std::fabs(mx.x), std::fabs(mx.y),
                                std::fabs(mx.z), size.x, size.y, size.z});
  const float pad = scale * 1e-4f + 1e-6f;
  Node& node = m_Nodes[static_cast<size_t>(self)];
  node.min = mn - Vector3{pad, pad, pad};
  node.max = mx + Vector3{pad, pad, pad};
  const Vector3 spread = cmx - cmn;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // The split axis is the one along which the centres spread most. When all centres coincide no
  // axis can part them, so the node stays a leaf even above kLeafSize.
  if (count <= kLeafSize || depth >= kMaxDepth || !(spread[axis] > 0)) {
    node.first = first;
    node.count = count;
    return;
  }
  const int half = count / 2;
  auto begin = m_Order.begin() + first;
  // The halves need parting at the median, not sorting. Comparing indices on equal centres makes
  // the order total, so which triangles land in each half is well defined.
  std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
    const float ca = m_Centres[static_cast<size_t>(a)][axis], cb = m_Centres[static_cast<size_t>(b)][axis];
    return ca < cb || (ca == cb && a < b);
  });
  const int left = static_cast<int>(m_Nodes.size());
  // The node must be filled in before the children are appended, as growing m_Nodes can move its
  // storage and leave this reference dangling. Appending both together keeps the right child at
  // left + 1.
  node.first = left;
  node.count = 0;
  m_Nodes.emplace_back();
  m_Nodes.emplace_back();
  BuildNode(left, first, half, depth + 1);
  BuildNode(left + 1, first + half, count - half, depth + 1);
}

TriangleTree::Hit TriangleTree::Cast(std::span<const Vector3> positions, std::span<const uint32_t> indices,
                                     Vector3 origin, Vector3 dir, float tMax) const {
  Hit best;
  best.t = tMax;
  if (m_Nodes.empty()) return best;
  // An inner node takes one entry off and puts two on, so the stack grows by at most one per level
  // and stays within this size.
  int stack[2 * kMaxDepth + 4];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = m_Nodes[static_cast<size_t>(stack[--top])];
    // Clipping against the best distance prunes farther boxes. One entered at exactly that
    // distance is still opened, because it may hold a lower index at the same t.
    float t0 = 0, t1 = best.t;
    if (!raymath::ClipToBox(origin, dir, n.min, n.max, t0, t1)) continue;
    if (n.count == 0) {
      // Pushed first so that the left child is visited first; the result does not depend on this
      // order, since ties are settled by index.
      stack[top++] = n.first + 1;
      stack[top++] = n.first;
      continue;
    }
    for (int k = n.first; k < n.first + n.count; ++k) {
      const int i = m_Order[static_cast<size_t>(k)];
      const uint32_t* tri = indices.data() + 3 * i;
      float t, u, v;
      // The exact test with no bound of its own (tMax stays the limit), then the plain
      // loop's order: nearer wins, and at the same distance the lower index.
      if (!raymath::IntersectTriangle(origin, dir, positions[tri[0]], positions[tri[1]], positions[tri[2]], tMax, t, u,
                                      v))
        continue;
      // If triangles 7 and 3 are both hit at t = 2, 3 wins whichever leaf is reached first.
      if (best.triangle < 0 || t < best.t || (t == best.t && i < best.triangle)) best = {i, t, u, v};
    }
  }
  return best;
}

}  // namespace engine
