/*
 * Finds the nearest point where a ray meets a triangle mesh and describes the surface there. A
 * cast picks the mesh, takes the ray into mesh space, rejects it early against the bounds, then
 * searches the triangles by plain loop or tree and blends vertex data at the winner. The tree and
 * its bookkeeping persist between const casts, so one cast decides how the next one searches.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/RayMath.h"
#include "engine/scene/MeshComponents.h"

namespace engine {

const Mesh* MeshCollider::CurrentMesh() const {
  if (sharedMesh) return sharedMesh.get();
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->mesh.get() : nullptr;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Mesh* mesh = CurrentMesh();
  // The index check comes first because the code below reads vertices straight through the
  // triangle list.
  if (!mesh || mesh->TriangleCount() == 0 || !mesh->IndicesInRange()) return false;

  // Work in the mesh's own space: the ray parameter stays the world distance, and the
  // vertices need no transforming. The transform keeps its inverse while it stays put.
  const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
  const Vector3 o = worldToLocal.MultiplyPoint3x4(ray.origin);
  // Not renormalised: under a scale of 2 a unit direction becomes 0.5 long, so a face 3 local
  // units away is met at t = 6, its world distance.
  const Vector3 d = worldToLocal.MultiplyVector(ray.direction);

  // The bounds are grown a hair so that faces lying exactly on them are not clipped away.
  const Bounds& b = mesh->GetBounds();
  const Vector3 pad = b.extents * 1e-4f + Vector3{1e-6f, 1e-6f, 1e-6f};
  float tMin = 0, tMax = maxDistance;
  if (!raymath::ClipToBox(o, d, b.Min() - pad, b.Max() + pad, tMin, tMax)) return false;

  const std::span<const Vector3> pos = mesh->Vertices();
  const std::span<const uint32_t> idx = mesh->Triangles();
  const int triangles = mesh->TriangleCount();
  float best = tMax, t = 0, u = 0, v = 0, bestU = 0, bestV = 0;
  int bestTri = -1;
  // The first cast at a new revision drops the old tree and loops; the second builds a tree, and
  // later ones reuse it. A mesh that changes before every cast therefore never pays for a build.
  if (m_TreeMesh != mesh || m_TreeRevision != mesh->GeometryRevision()) {
    m_TreeMesh = mesh;
    m_TreeRevision = mesh->GeometryRevision();
    m_CastBefore = false;
    m_Tree.Clear();
  } else if (m_Tree.Empty() && m_CastBefore) {
    m_Tree.Build(pos, idx);
  }
  m_CastBefore = true;
  if (!m_Tree.Empty()) {
    const TriangleTree::Hit h = m_Tree.Cast(pos, idx, o, d, tMax);
    best = h.t;
    bestU = h.u;
    bestV = h.v;
    bestTri = h.triangle;
  } else {
    for (int i = 0; i < triangles; ++i) {
      const uint32_t* tri = idx.data() + 3 * i;
      // Passing the current best as the limit makes the test strict, so of equally near triangles
      // the lowest index stays, as in the tree.
      if (raymath::IntersectTriangle(o, d, pos[tri[0]], pos[tri[1]], pos[tri[2]], best, t, u, v)) {
        best = t;
        bestU = u;
        bestV = v;
        bestTri = i;
      }
    }
  }
  if (bestTri < 0) return false;

  const uint32_t* tri = idx.data() + 3 * bestTri;
  const float w0 = 1.0f - bestU - bestV;
  Vector3 localNormal;
  if (mesh->HasNormals()) {
    const std::span<const Vector3> n = mesh->Normals();
    localNormal = n[tri[0]] * w0 + n[tri[1]] * bestU + n[tri[2]] * bestV;
  }
  if (localNormal.SqrLength() < 1e-12f) {
    // No usable vertex normals: the face's own, turned towards the ray.
    localNormal = Vector3::Cross(pos[tri[1]] - pos[tri[0]], pos[tri[2]] - pos[tri[0]]);
    if (Vector3::Dot(localNormal, d) > 0) localNormal = -localNormal;
  }
  // The hit is written only from here on; every earlier false return leaves it untouched.
  hit.collider = const_cast<MeshCollider*>(this);
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = raymath::NormalToWorld(worldToLocal, localNormal);
  hit.triangleIndex = bestTri;
  hit.barycentricCoordinate = {w0, bestU, bestV};
  hit.textureCoord = {};
  if (mesh->HasUVs()) {
    const std::span<const Vector2> uv = mesh->UVs();
    hit.textureCoord = uv[tri[0]] * w0 + uv[tri[1]] * bestU + uv[tri[2]] * bestV;
  }
  return true;
}

}  // namespace engine
