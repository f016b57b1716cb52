#pragma once
#include "engine/math/Ray.h"
#include "engine/scene/Camera.h"

// Geometry helpers of the chisel control.
class Helper {
 public:
  // The scene's main camera, fetched again once the cached one is gone.
  static engine::Camera* MainCamera();
  static engine::Vector3 RayPlaneIntersection(const engine::Ray& ray, engine::Vector3 planePoint,
                                              engine::Vector3 planeNormal) {
    const float t =
        engine::Vector3::Dot(planeNormal, planePoint - ray.origin) / engine::Vector3::Dot(planeNormal, ray.direction);
    return ray.origin + ray.direction * t;
  }
  static float InverseLerpUnclamped(float a, float b, float v) { return (v - a) / (b - a); }

 private:
  static inline engine::Handle<engine::Camera> s_Main;
};
