/*
 * Copies the main camera's facing onto the object in LateUpdate, and leaves the object as it is
 * when there is no main camera.
 */
#include "ClientOrder/FaceCamera.h"

#include "engine/scene/Camera.h"

void FaceCamera::LateUpdate() {
  const engine::Camera* main = engine::Camera::main();
  if (!main) return;
  const engine::Transform& cam = main->transform();
  engine::Transform& t = transform();
  // Replacing the whole rotation first keeps the added angles from piling up over frames.
  t.setRotation(engine::Quaternion::LookRotation(cam.forward(), cam.up()));
  if (RotationToAdd.x != 0 || RotationToAdd.y != 0 || RotationToAdd.z != 0)
    t.setLocalEulerAngles(t.localEulerAngles() + RotationToAdd);
}
