#pragma once
// Moves a point along an authored 0-to-1 progress curve.
#include "TandryPackages/Tech/InterpolationFunctions.h"
#include "TandryPackages/Tech/SpeedInterpolator.h"
#include "engine/animation/AnimationCurve.h"

namespace TandryPackages::Tech {

class VectorCurveInterpolator : public SpeedInterpolator<engine::Vector3> {
 public:
  VectorCurveInterpolator()
      : SpeedInterpolator(InterpolationFunctions::LerpVector, InterpolationFunctions::SumVector,
                          InterpolationFunctions::DistanceVector) {}

  // Progress in, shaped progress out; the identity line unless authored otherwise.
  engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear();

 protected:
  float ShapeProgress(float progress) const override { return movementCurve.Evaluate(progress); }
};

}  // namespace TandryPackages::Tech
