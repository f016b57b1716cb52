#include "ClientOrder/FaceCamera.h"

#include <cstring>

#include "engine/scene/Camera.h"

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void FaceCamera::LateUpdate() {
  const engine::Camera* main = engine::Camera::main();
  if (!main) return;
  const engine::Transform& cam = main->transform();
  engine::Transform& t = transform();
  // The turn is a function of the camera's rotation, the parent's and the added turn: while
  // none of them moved and nothing else turned the object, last frame's result stands (the
  // camera mostly keeps still while the bubbles are shown).
  Faced now;
  now.camera = cam.rotation();
  now.parented = t.parent() != nullptr;
  now.parent = now.parented ? t.parent()->rotation() : engine::Quaternion::Identity();
  now.added = RotationToAdd;
  if (m_HasFaced && SameBits(now.camera, m_Faced.camera) && now.parented == m_Faced.parented &&
      SameBits(now.parent, m_Faced.parent) && SameBits(now.added, m_Faced.added) &&
      SameBits(t.localRotation(), m_Faced.result))
    return;
  t.setRotation(engine::Quaternion::LookRotation(cam.forward(), cam.up()));
  if (RotationToAdd.x != 0 || RotationToAdd.y != 0 || RotationToAdd.z != 0)
    t.setLocalEulerAngles(t.localEulerAngles() + RotationToAdd);
  now.result = t.localRotation();
  m_Faced = now;
  m_HasFaced = true;
}
