/*
 * Supplies the base interpolator with the lerp, sum and distance functions for vectors and leaves
 * ShapeProgress as inherited, so nothing here bends the progress.
 */
#pragma once
// Moves a point at constant speed.
#include "TandryPackages/Tech/InterpolationFunctions.h"
#include "TandryPackages/Tech/SpeedInterpolator.h"

namespace TandryPackages::Tech {

class VectorLInterpolator : public SpeedInterpolator<engine::Vector3> {
 public:
  VectorLInterpolator()
      : SpeedInterpolator(InterpolationFunctions::LerpVector, InterpolationFunctions::SumVector,
                          InterpolationFunctions::DistanceVector) {}
};

}  // namespace TandryPackages::Tech
