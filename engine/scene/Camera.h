#pragma once
// A camera in the world: its projection, its conversions between world, viewport and
// screen, and what it draws into. It looks down its local +z.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"

namespace engine {

class RenderTarget;
class Material;

enum class CameraClear { Color, Depth, Nothing };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  bool orthographic = true;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  CameraClear clearFlags = CameraClear::Color;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  uint32_t cullingMask = 0xffffffffu;
  float depth = 0;            // draw order among cameras
  Rect viewport{0, 0, 1, 1};  // normalised
  std::shared_ptr<RenderTarget> targetTexture;
  // Draws every visible mesh with this material instead of its own.
  std::shared_ptr<Material> replacementMaterial;
  // Smooth the outlines of opaque meshes (see CameraView).
  bool edgeAntialiasing = false;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  // Screen points are in pixels from the bottom-left; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 v) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  // The enabled camera of the active scene, active in its hierarchy, that draws to the
  // screen (no target) with the lowest depth; of equal depths the one made first. Looks
  // only at the cameras, not at every object: it is asked for every frame by many.
  static Camera* main();

 private:
  static std::vector<Camera*>& All();
};

}  // namespace engine
