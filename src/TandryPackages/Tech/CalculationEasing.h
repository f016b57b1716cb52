#pragma once
// Easing as f(start, end, value): value is the progress (0 at start, 1 at end) and the
// result runs from start to end along the chosen curve. Plain function pointers, so a
// caller can keep one per animated property and call it every frame for free.
#include "TandryPackages/Tech/Ease.h"

namespace TandryPackages::Tech {

class CalculationEasing {
 public:
  using Function = float (*)(float start, float end, float value);

  // An unknown ease logs an error and gives Linear, so an animation still ends where it should.
  static Function GetEasingFunction(Ease ease);
  // d/d(value) of GetEasingFunction(ease), in the same three-argument form.
  static Function GetEasingFunctionDerivative(Ease ease);
};

}  // namespace TandryPackages::Tech
