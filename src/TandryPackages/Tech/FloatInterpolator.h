#pragma once
// Moves a float with a smooth start and stop.
#include "TandryPackages/Tech/InterpolationFunctions.h"
#include "TandryPackages/Tech/SpeedInterpolator.h"

namespace TandryPackages::Tech {

class FloatInterpolator : public SpeedInterpolator<float> {
 public:
  FloatInterpolator()
      : SpeedInterpolator(InterpolationFunctions::LerpFloat, InterpolationFunctions::SumFloat,
                          InterpolationFunctions::DistanceFloat) {}

 protected:
  float ShapeProgress(float progress) const override { return InterpolationFunctions::Smootherstep(progress); }
};

}  // namespace TandryPackages::Tech
