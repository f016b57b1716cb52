#pragma once
// What a fragment stage knows about light and the eye. The camera fields are filled in
// by the renderer for each camera, so a caller only sets the light and the ambient.
#include "engine/math/Color.h"

namespace engine {

struct DirectionalLight {
  bool enabled = true;
  // The direction the light travels, in world space (a light's forward axis).
  Vector3 direction{0.3f, -0.8f, 0.5f};
  Color color = Color::White();
  float intensity = 1.0f;
};

struct LightingEnvironment {
  DirectionalLight light;
  Color ambient{0.25f, 0.25f, 0.25f, 1.0f};

  // Set by the renderer.
  Vector3 cameraPosition;
  Vector3 cameraForward{0, 0, 1};
  bool orthographic = false;

  // Unit vector from a surface point towards the eye.
  Vector3 ViewDirection(Vector3 worldPosition) const {
    return orthographic ? -cameraForward : (cameraPosition - worldPosition).Normalized();
  }
};

}  // namespace engine
