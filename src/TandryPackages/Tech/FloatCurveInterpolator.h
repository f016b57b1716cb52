#pragma once
// Moves a float along an authored 0-to-1 progress curve.
#include "TandryPackages/Tech/InterpolationFunctions.h"
#include "TandryPackages/Tech/SpeedInterpolator.h"
#include "engine/animation/AnimationCurve.h"

namespace TandryPackages::Tech {

class FloatCurveInterpolator : public SpeedInterpolator<float> {
 public:
  FloatCurveInterpolator()
      : SpeedInterpolator(InterpolationFunctions::LerpFloat, InterpolationFunctions::SumFloat,
                          InterpolationFunctions::DistanceFloat) {}

  // Progress in, shaped progress out; the identity line unless authored otherwise.
  engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear();

 protected:
  float ShapeProgress(float progress) const override { return movementCurve.Evaluate(progress); }
};

}  // namespace TandryPackages::Tech
