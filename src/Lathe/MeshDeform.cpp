/*
 * Splits a mesh into horizontal rings of vertices and carves it by scaling the x and z of each
 * ring. TakeMesh fills the working vertex array that the rings point into, and Initialize groups
 * those vertices by height, while CopyInitialize takes over rings measured elsewhere. Intersects
 * and Smooth change widths through SetHalfWidth, which edits the working array alone; the result
 * reaches the mesh only through UpdateMesh. One of the two initialisers must have succeeded before
 * a cut can find any ring.
 */
#include "Lathe/MeshDeform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

using engine::Vector3;

// A new ring counts as 0.5 wide whatever its vertices measure, so halfWidth is really a scale:
// 0.25 means half the mesh's own x and z.
MeshDeform::Loop::Loop(float y_, std::vector<Vector3>* verts, engine::Transform* tr)
    : vertices(verts), transform(tr), halfWidth(0.5f), y(y_), startSize(0.5f, y_) {}

// Takes over the vertex indices and start size, but the width begins at 0.5 again instead of at
// the other ring's carved value. The pointers are those of the new owner.
MeshDeform::Loop::Loop(const Loop& other, std::vector<Vector3>* verts, engine::Transform* tr)
    : Modifications(other.Modifications),
      vertices(verts),
      loopVertices(other.loopVertices),
      transform(tr),
      halfWidth(0.5f),
      y(other.y),
      startSize(other.startSize) {}

void MeshDeform::Loop::SetHalfWidth(float v) {
  // At zero the ring's x and z are already multiplied away, and no factor could bring them back.
  if (halfWidth == 0.0f) return;
  // Must run before halfWidth is overwritten, because the old width is the divisor of the scale.
  if (vertices) Clamp(*vertices, halfWidth, v);
  halfWidth = v;
  ++Modifications;
}

void MeshDeform::Loop::Clamp(std::vector<Vector3>& verts, float fromHalfWidth, float value) const {
  // Going from 0.5 to 0.4 gives 0.8, so a vertex at x 0.5 moves to 0.4. One factor for x and z
  // keeps the outline's shape.
  const float k = fromHalfWidth != 0 ? value / fromHalfWidth : 0.0f;
  for (int i : loopVertices) {
    if (i < 0 || static_cast<size_t>(i) >= verts.size()) continue;
    Vector3& v = verts[static_cast<size_t>(i)];
    v.x *= k;
    v.z *= k;
  }
}

// Restores the numbers only; ResetMesh puts the vertices back. Assigning directly, not through
// SetHalfWidth, is what lets a ring leave zero.
void MeshDeform::Loop::Reset() {
  halfWidth = startSize.x;
  y = startSize.y;
  Modifications = 0;
}

void MeshDeform::TakeMesh() {
  startScale = transform().localScale();
  if (!meshFilter) meshFilter = gameObject().GetComponent<engine::MeshFilter>();
  if (!meshFilter) {
    engine::Log::Error("MeshDeform on " + gameObject().name() + " has no mesh to deform");
    return;
  }
  mesh = meshFilter->OwnMesh();
  vertices.assign(mesh->Vertices().begin(), mesh->Vertices().end());
  originalVertices = vertices;
}

// Works in two passes: the first founds a ring per distinct height, the second hands out vertices
// once the rings are sorted. Too many heights is a failure and leaves no rings; too few is logged
// but still succeeds.
bool MeshDeform::Initialize() {
  TakeMesh();
  if (!mesh) return false;
  Loops.clear();
  Loops.reserve(static_cast<size_t>(std::max(loopsCount, 0)));
  // The vertices come a ring at a time, so the ring the last vertex was near is looked at
  // first; whether any ring is near is all that counts.
  size_t lastNear = 0;
  for (const Vector3& v : vertices) {
    // A ring keeps the height of the vertex that founded it. With a tolerance of 0.05 and a ring
    // at 0, a vertex at 0.03 founds nothing, while one at 0.06 starts a new ring.
    bool near = lastNear < Loops.size() && std::fabs(v.y - Loops[lastNear].y) < maxDifference;
    for (size_t n = 0; !near && n < Loops.size(); ++n)
      if (std::fabs(v.y - Loops[n].y) < maxDifference) {
        near = true;
        lastNear = n;
      }
    if (near) continue;
    if (static_cast<int>(Loops.size()) >= loopsCount) {
      engine::Log::Error("The piece's mesh has more ring heights than loopsCount (" + std::to_string(loopsCount) + ")");
      Loops.clear();
      return false;
    }
    Loops.emplace_back(v.y, &vertices, &transform());
    lastNear = Loops.size() - 1;
  }
  if (static_cast<int>(Loops.size()) < loopsCount)
    engine::Log::Error("The piece's mesh has only " + std::to_string(Loops.size()) + " ring heights, loopsCount is " +
                       std::to_string(loopsCount));
  // Ring indices must rise with height, since Intersects and Smooth treat neighbouring indices as
  // neighbouring heights. The vertex lists are still empty here.
  for (size_t n = 0; n < Loops.size(); ++n)
    for (size_t k = n + 1; k < Loops.size(); ++k)
      if (Loops[k].y < Loops[n].y) std::swap(Loops[n], Loops[k]);
  // Each vertex joins every ring it is near, in vertex order. The rings are sorted by height
  // now, so only those from a little below it to a little above it are tried, with the same
  // test as ever (all of them when some ring's height is not a number the sort can place).
  const bool placed = std::all_of(Loops.begin(), Loops.end(), [](const Loop& l) { return std::isfinite(l.y); });
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!placed) {
      for (Loop& l : Loops)
        if (std::fabs(vertices[i].y - l.y) < maxDifference) l.Add(static_cast<int>(i));
      continue;
    }
    const float y = vertices[i].y;
    // The window is twice the tolerance so rounding cannot lose a ring; the exact test below
    // decides. For y 0.5 and tolerance 0.05 the search starts at 0.4.
    auto from = std::lower_bound(Loops.begin(), Loops.end(), y - 2 * maxDifference,
                                 [](const Loop& l, float h) { return l.y < h; });
    for (auto l = from; l != Loops.end() && l->y <= y + 2 * maxDifference; ++l)
      if (std::fabs(y - l->y) < maxDifference) l->Add(static_cast<int>(i));
  }
  isInitialized = true;
  return true;
}

// The indices are used unchanged, so this mesh must number its vertices as the source did.
// loopData must not be this piece's own Loops, which are emptied before the copy.
void MeshDeform::CopyInitialize(const std::vector<Loop>& loopData) {
  TakeMesh();
  if (!mesh) return;
  Loops.clear();
  Loops.reserve(loopData.size());
  for (const Loop& l : loopData) Loops.emplace_back(l, &vertices, &transform());
  isInitialized = true;
}

// Widths and vertices have to go back together: Clamp scales relative to halfWidth, so restoring
// just one would make the next cut land at the wrong radius.
void MeshDeform::ResetMesh() {
  transform().setLocalScale(startScale);
  for (Loop& l : Loops) l.Reset();
  if (!mesh) return;
  mesh->SetVertices(originalVertices);
  vertices.assign(mesh->Vertices().begin(), mesh->Vertices().end());
  mesh->RecalculateNormals();
}

void MeshDeform::OnStartGame() {
  if (isInitialized)
    ResetMesh();
  else
    Initialize();
}

// Works in the piece's local space. For each ring in range it takes the tool edge's x minus the
// ring's half width: an edge at 0.4 against 0.5 gives -0.1, an overlap. Reached rings are listed
// in rising order, which Smooth relies on.
float MeshDeform::Intersects(std::vector<int>& intersections, Vector3 aPos, Vector3 bPos, Vector3 scale,
                             const engine::AnimationCurve& curve, bool clampLoops, bool checkForCut,
                             std::vector<int>* startIntersection) {
  if (startIntersection) startIntersection->clear();
  intersections.clear();
  const engine::Matrix4x4 toLocal = transform().worldToLocalMatrix();
  const Vector3 a = toLocal.MultiplyPoint3x4(aPos);
  const Vector3 b = toLocal.MultiplyPoint3x4(bPos);
  const Vector3 s = transform().InverseTransformDirection(scale);
  const float c = std::fabs(s.y) / 2.0f;
  const float w = std::fabs(s.x);
  const int N = loopsCount;
  const float lowEdge = a.y - c, highEdge = b.y + c;
  // Ring i is taken to lie near local height i / N. With 8 rings, edges at 0.3 and 0.55 give
  // floor(2.4) = 2 and ceil(4.4) = 5, so rings 2 to 4 are tried. LoopCount also caps the end, as
  // fewer rings than loopsCount may exist.
  const int first = std::clamp(static_cast<int>(std::floor(lowEdge * static_cast<float>(N))), 0, N);
  const int end =
      std::min(std::clamp(static_cast<int>(std::ceil(highEdge * static_cast<float>(N))), 0, N), LoopCount());
  if (first >= end) return 0.0f;

  float minPen = 0.0f;
  bool inside = false;
  int cutIndex = -1;
  const float mid = (a.y + b.y) / 2.0f;
  for (int i = first; i < end; ++i) {
    Loop& r = Loops[static_cast<size_t>(i)];
    float t = (r.y - lowEdge) / (highEdge - lowEdge);
    if (t < 0.0f || t > 1.0f) continue;
    const float u = b.y != a.y ? std::clamp((r.y - a.y) / (b.y - a.y), 0.0f, 1.0f) : 0.0f;
    // Rings the segment sweeps, and the first ring past its middle, meet the tool's full
    // depth; rings beyond its ends follow the tool's edge curve.
    if (a.y < r.y && r.y <= b.y) {
      inside = true;
      t = 0.5f;
    } else if (!inside && r.y > mid) {
      inside = true;
      t = 0.5f;
    }
    const float x = a.x + (b.x - a.x) * u;
    const float edge = x - w * curve.Evaluate(t);
    const float pen = edge - r.halfWidth;
    // Measured against the uncarved width, so it also lists rings the tool no longer touches
    // because they were cut back earlier.
    if (startIntersection && edge - r.StartWidth() < 0.0f) startIntersection->push_back(i);
    minPen = std::min(minPen, pen);
    if (pen < 0.0f) {
      intersections.push_back(i);
      if (clampLoops) {
        // Only a real cut is reported: a probe (clampLoops false) changes nothing, so it
        // neither marks redo points nor raises the overcarving warning.
        EventOnLoopCut.Fire(i, *this);
        // 0.5 with a penetration of -0.1 becomes 0.4, the tool's edge. The lower bound keeps
        // carving from reaching exactly 0, which would freeze the ring.
        r.SetHalfWidth(std::max(minLoopWidth, r.halfWidth + pen));
        if (checkForCut && r.halfWidth < cutTreshold) {
          if (a.y > 0.5f)
            cutIndex = i;  // the highest ring wins in the upper half
          else if (cutIndex == -1)
            cutIndex = i;  // the lowest in the lower half
        }
      }
    }
  }
  if (cutIndex != -1 && checkForCut) {
    // Raised before the upload, so ring changes made by a listener go to the mesh with this cut.
    EventOnHeightZero.Fire(cutIndex, a.y > 0.5f);
    UpdateMesh();
    return minPen;
  }
  if (clampLoops && !intersections.empty()) UpdateMesh();
  return minPen;
}

// Reads only the first and last index and smooths everything between, so the list must be in
// rising order.
void MeshDeform::Smooth(const std::vector<int>& intersections, int iterations) {
  if (!intersections.empty() && iterations > 0 && !Loops.empty()) {
    const int last = LoopCount() - 1;
    const int from = std::clamp(intersections.front(), 0, last);
    const int to = std::clamp(intersections.back(), 0, last);
    for (int it = 0; it < iterations; ++it)
      for (int j = from; j <= to; ++j) {
        const int lo = std::max(0, j - 1), hi = std::min(last, j + 1);
        const float wj = Loops[static_cast<size_t>(j)].halfWidth;
        const float wlo = Loops[static_cast<size_t>(lo)].halfWidth;
        const float whi = Loops[static_cast<size_t>(hi)].halfWidth;
        // This comes to the mean of the two neighbours: 0.5 and 0.4 around 0.3 give 0.45. An end
        // ring stands in for its missing neighbour. Widths change in place, so the ring below has
        // already been smoothed in this pass.
        Loops[static_cast<size_t>(j)].SetHalfWidth(wj + (whi - wj) * 0.5f + (wlo - wj) * 0.5f);
      }
  }
  UpdateMesh();
}

void MeshDeform::Smooth(std::vector<int>& intersections, Vector3 aPos, Vector3 bPos, Vector3 scale,
                        const engine::AnimationCurve& curve, int iterations) {
  // A probe that cuts nothing; it only replaces the list with the rings under the tool.
  Intersects(intersections, aPos, bPos, scale, curve, false, false, nullptr);
  Smooth(intersections, iterations);
}

Vector3 MeshDeform::ClampPos(std::vector<int>& intersections, Vector3 pos, Vector3 scale,
                             const engine::AnimationCurve& curve) {
  const float minPen = Intersects(intersections, pos, pos, scale, curve, false, false, nullptr);
  // Subtracting a negative depth moves the point outwards: -0.1 shifts it 0.1 along the piece's
  // local x, until the edge just meets the deepest ring.
  if (minPen < 0.0f) return pos - transform().TransformDirection({minPen, 0, 0});
  return pos;
}

void MeshDeform::UpdateMesh() {
  if (!mesh) return;
  if (recalculateNormals)
    mesh->SetVerticesAndNormals(vertices);  // only the rings that moved, and their neighbours
  else
    mesh->SetVertices(vertices);
}

// Gives the world position of the ring's rim on the local +x side. The index is clamped, and a
// piece without rings answers with its own position.
Vector3 MeshDeform::GetLoopPos(int i) const {
  if (Loops.empty()) return transform().position();
  i = std::clamp(i, 0, LoopCount() - 1);
  const Loop& l = Loops[static_cast<size_t>(i)];
  return transform().TransformPoint({l.halfWidth, l.y, 0});
}

// The copies have width 0.5 but still point at this piece's vertices and transform, until
// CopyInitialize binds them to another piece.
std::vector<MeshDeform::Loop> MeshDeform::GetInitialLoops() const {
  std::vector<Loop> out;
  out.reserve(Loops.size());
  for (const Loop& l : Loops) out.emplace_back(l, l.vertices, l.transform);
  return out;
}

void MeshDeform::DebugSmoothAll() {
  if (Loops.empty()) return;
  // The two end indices are enough, as Smooth covers the whole span between them.
  std::vector<int> all{0, LoopCount() - 1};
  Smooth(all, smoothIterations);
}
