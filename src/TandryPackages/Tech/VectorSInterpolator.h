/*
 * Supplies the base interpolator with the lerp, sum and distance functions for vectors and
 * overrides ShapeProgress to return Smootherstep of the progress, whose slope is zero at both 0
 * and 1.
 */
#pragma once
// Moves a point with a smooth start and stop.
#include "TandryPackages/Tech/InterpolationFunctions.h"
#include "TandryPackages/Tech/SpeedInterpolator.h"

namespace TandryPackages::Tech {

class VectorSInterpolator : public SpeedInterpolator<engine::Vector3> {
 public:
  VectorSInterpolator()
      : SpeedInterpolator(InterpolationFunctions::LerpVector, InterpolationFunctions::SumVector,
                          InterpolationFunctions::DistanceVector) {}

 protected:
  float ShapeProgress(float progress) const override { return InterpolationFunctions::Smootherstep(progress); }
};

}  // namespace TandryPackages::Tech
