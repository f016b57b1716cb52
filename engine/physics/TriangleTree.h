#pragma once
// A bounding-volume tree over a mesh's triangles, for ray casts that would otherwise test
// every triangle. It finds exactly the hit the plain loop over all triangles finds: the
// nearest, and of equally near ones the lowest triangle index. Boxes are padded so that
// no triangle the exact test would accept is pruned by rounding.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class TriangleTree {
 public:
  struct Hit {
    int triangle = -1;
    float t = 0, u = 0, v = 0;
  };

  // Rebuilds for these positions and triangles (three indices each, all in range).
  void Build(std::span<const Vector3> positions, std::span<const uint32_t> indices);
  bool Empty() const { return m_Nodes.empty(); }
  // Forgets the tree, keeping its storage for the next build.
  void Clear() { m_Nodes.clear(); }
  // The nearest triangle hit at 0 <= t < tMax (ties to the lowest index), as the plain loop.
  Hit Cast(std::span<const Vector3> positions, std::span<const uint32_t> indices, Vector3 origin, Vector3 dir,
           float tMax) const;

 private:
  struct Node {
    Vector3 min, max;
    int first = 0;  // leaf: first entry in m_Order; inner: index of the left child (right follows)
    int count = 0;  // leaf: number of triangles; 0 for an inner node
  };
  void BuildNode(int self, int first, int count, int depth);

  std::vector<Node> m_Nodes;
  std::vector<int> m_Order;
  // Per triangle while building: its box and the box's centre, kept in the order the
  // splits leave them so that each node reads its own triangles' boxes in one run.
  struct TriangleBox {
    Vector3 min, max, centre;
    int triangle;
  };
  std::vector<TriangleBox> m_Boxes;
};

}  // namespace engine
