/*
 * Turns the cut-off end of a piece into a tumbling body. Drop copies the piece's shape into this
 * object's own mesh, zeroes the lost rings on the piece, then places and throws the body. Update
 * hides the object once its time is up.
 */
#include "Lathe/WoodPart.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Vector3;

void WoodPart::Awake() {
  if (!body) body = gameObject().GetComponent<engine::Rigidbody>();
}

bool WoodPart::Drop(MeshDeform& copy, int startLoop, bool left, std::shared_ptr<engine::Material> mat) {
  const int count = copy.LoopCount();
  // The cut ring goes with the left side: with 40 rings and a cut at 12, left drops 12 to 39 and
  // the other side 0 to 11.
  const int from = left ? std::clamp(startLoop, 0, count) : 0;
  const int to = left ? count : std::clamp(startLoop, 0, count);
  bool anything = false;
  for (int i = from; i < to; ++i) anything |= copy.Loops[static_cast<size_t>(i)].halfWidth > cutTreshold;
  if (!anything) return false;

  gameObject().SetActive(true);
  timer = engine::Time::time() + lifetime;
  auto* filter = meshTrans ? meshTrans->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
  if (!m_Mesh && filter) m_Mesh = filter->OwnMesh();
  // Taken before the piece's rings are zeroed below, so the dropped mesh keeps their shape.
  vertices = copy.vertices;
  for (int i = 0; i < count; ++i)
    if (i < from || i >= to) copy.Loops[static_cast<size_t>(i)].Clamp(vertices, 0.5f, 0.0f);
  for (int i = from; i < to; ++i) copy.Loops[static_cast<size_t>(i)].SetHalfWidth(0.0f);
  if (m_Mesh) {
    if (m_Mesh->VertexCount() != static_cast<int>(vertices.size()) && copy.mesh) *m_Mesh = *copy.mesh;
    m_Mesh->SetVertices(vertices);
    m_Mesh->RecalculateNormals();
  }
  if (meshTrans)
    if (auto* r = meshTrans->gameObject().GetComponent<engine::MeshRenderer>(); r && mat) r->setMaterial(mat);

  engine::Transform& t = transform();
  const engine::Transform& piece = copy.transform();
  t.setPosition(piece.position());
  t.setRotation(piece.rotation());
  if (meshTrans) meshTrans->setLocalPosition({});
  // Speed left from an earlier drop would otherwise add to the new throw.
  if (body) body->velocity = body->angularVelocity = {};

  auto& rnd = engine::Random::Global();
  const float xr = rnd.Range(xRot.x, xRot.y) - (left ? 90.0f : 0.0f);
  const float zr = rnd.Range(zRot.x, zRot.y);
  const Vector3 direction = t.rotation() * (engine::Quaternion::Euler(xr, 0, zr) * Vector3::Up());

  // Centre the body on the dropped rings so it tumbles about their middle.
  const int middle = (to + from) / 2;
  const Vector3 centre = copy.GetLoopPos(middle);
  const Vector3 meshWorld = meshTrans ? meshTrans->position() : t.position();
  // The body moves along x to the middle ring, then the mesh returns to its saved world position,
  // so only the pivot shifts. For rings 12 to 39 the middle is (40 + 12) / 2 = 26.
  t.setPosition({centre.x, t.position().y, t.position().z});
  if (meshTrans) meshTrans->setPosition(meshWorld);

  if (body) {
    body->AddForce(direction * rnd.Range(throwForce.x, throwForce.y), engine::ForceMode::VelocityChange);
    body->AddTorque(
        {rnd.Range(torqueMin.x, torqueMax.x), rnd.Range(torqueMin.y, torqueMax.y), rnd.Range(torqueMin.z, torqueMax.z)},
        engine::ForceMode::VelocityChange);
  }
  OnDrop.Fire();
  return true;
}

void WoodPart::Update() {
  if (engine::Time::time() > timer) gameObject().SetActive(false);
}
