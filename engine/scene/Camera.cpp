/*
 * Builds a camera's matrices and carries points between world space, the viewport (0 to 1 across
 * the view) and screen pixels. A world point goes through the view and projection matrices to the
 * viewport and is then scaled by the pixel size; the way back undoes the projection by hand from
 * the same lens fields. Cameras also sit in a shared list from construction to destruction, which
 * main() searches.
 */
#include "engine/scene/Camera.h"

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Screen.h"

namespace engine {

int Camera::pixelWidth() const {
  int w = targetTexture ? targetTexture->Width() : Screen::width();
  // The cast drops fractions, and the floor of 1 keeps aspect() and ScreenToWorldPoint from
  // dividing by zero.
  return std::max(1, static_cast<int>(w * viewport.width));
}
int Camera::pixelHeight() const {
  int h = targetTexture ? targetTexture->Height() : Screen::height();
  return std::max(1, static_cast<int>(h * viewport.height));
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The scale is fixed at one, so scaling the camera's object does not stretch the view.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(cam, 1);
  // A perspective point level with the camera has w 0; dividing by 1 instead keeps the result
  // finite.
  float w = clip.w != 0 ? clip.w : 1;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // z is the distance in front of the camera along its view axis.
  Vector3 camPoint;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    // With orthographicSize 5, a v.y of 0.75 lands 0.5 * 5 = 2.5 units above the centre.
    camPoint = {(v.x * 2 - 1) * w, (v.y * 2 - 1) * h, v.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    camPoint = {(v.x * 2 - 1) * t * aspect() * v.z, (v.y * 2 - 1) * t * v.z, v.z};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * camPoint;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
  // Joining two unprojected points serves both projections; the ray starts on the near plane, not
  // at the camera.
  Vector3 nearP = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
  Vector3 farP = ScreenToWorldPoint({s.x, s.y, farClipPlane});
  return {nearP, (farP - nearP).Normalized()};
}

std::vector<Camera*>& Camera::All() {
  static std::vector<Camera*> all;
  return all;
}

Camera::Camera() { All().push_back(this); }

// The list holds raw pointers, so a camera left in it would dangle in main().
Camera::~Camera() { std::erase(All(), this); }

Camera* Camera::main() {
  // The active camera drawing to the screen with the lowest depth, like a tagged main camera.
  const Scene* active = SceneManager::Active();
  if (!active) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : All())
    if (&c->gameObject().scene() == active && !c->IsDestroyed() && c->gameObject().activeInHierarchy() &&
        c->enabled() && !c->targetTexture && (!best || c->depth < best->depth))
      best = c;
  return best;
}

}  // namespace engine
