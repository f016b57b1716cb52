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
  m_Boxes.resize(static_cast<size_t>(triangles));
  for (int i = 0; i < triangles; ++i) {
    const Vector3 a = positions[indices[3 * i]], b = positions[indices[3 * i + 1]], c = positions[indices[3 * i + 2]];
    const Vector3 mn{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})};
    const Vector3 mx{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})};
    m_Boxes[static_cast<size_t>(i)] = {mn, mx, (mn + mx) * 0.5f, i};
  }
  if (triangles == 0) return;
  m_Nodes.reserve(static_cast<size_t>(2 * triangles / kLeafSize + 2));
  m_Nodes.emplace_back();
  BuildNode(0, 0, triangles, 0);
}

void TriangleTree::BuildNode(int self, int first, int count, int depth) {
  // The node's triangles are m_Boxes[first, first + count), in no particular order.
  TriangleBox* const boxes = m_Boxes.data() + first;
  Vector3 mn = boxes[0].min, mx = boxes[0].max, cmn = boxes[0].centre, cmx = cmn;
  for (int k = 0; k < count; ++k) {
    const TriangleBox& b = boxes[k];
    mn = {std::min(mn.x, b.min.x), std::min(mn.y, b.min.y), std::min(mn.z, b.min.z)};
    mx = {std::max(mx.x, b.max.x), std::max(mx.y, b.max.y), std::max(mx.z, b.max.z)};
    const Vector3 c = b.centre;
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
  if (count <= kLeafSize || depth >= kMaxDepth || !(spread[axis] > 0)) {
    node.first = first;
    node.count = count;
    for (int k = 0; k < count; ++k) m_Order[static_cast<size_t>(first + k)] = boxes[k].triangle;
    return;
  }
  // Split at the middle of the centres' spread: one pass, which keeps runs of neighbouring
  // triangles together. Where rounding leaves one side empty (centres a float step apart),
  // the lower half by centre instead (ties by index).
  const float middle = (cmn[axis] + cmx[axis]) * 0.5f;
  int half = static_cast<int>(
      std::partition(boxes, boxes + count, [axis, middle](const TriangleBox& b) { return b.centre[axis] < middle; }) -
      boxes);
  if (half == 0 || half == count) {
    half = count / 2;
    std::nth_element(boxes, boxes + half, boxes + count, [axis](const TriangleBox& a, const TriangleBox& b) {
      const float ca = a.centre[axis], cb = b.centre[axis];
      return ca < cb || (ca == cb && a.triangle < b.triangle);
    });
  }
  const int left = static_cast<int>(m_Nodes.size());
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
