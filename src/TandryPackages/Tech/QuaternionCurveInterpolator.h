#pragma once
// Turns a rotation along an authored progress curve; its speed is in degrees per second.
#include "TandryPackages/Tech/InterpolationFunctions.h"
#include "TandryPackages/Tech/SpeedInterpolator.h"
#include "engine/animation/AnimationCurve.h"

namespace TandryPackages::Tech {

class QuaternionCurveInterpolator : public SpeedInterpolator<engine::Quaternion> {
 public:
  QuaternionCurveInterpolator()
      : SpeedInterpolator(InterpolationFunctions::LerpRotation, nullptr, InterpolationFunctions::AngleRotation) {}

  // Progress in, shaped progress out; the identity line unless authored otherwise.
  engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear();

 protected:
  float ShapeProgress(float progress) const override { return movementCurve.Evaluate(progress); }
};

}  // namespace TandryPackages::Tech
