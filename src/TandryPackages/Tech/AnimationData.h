#pragma once
// The authored description of an eased animation: which properties move, along what, for
// how long, with what pauses around it. Assets are shared, so they hold no run state.
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"

namespace TandryPackages::Tech {

struct FloatData {
  bool toggle = false;
  // 0: `curve` over the phase, times `multiplier`; otherwise start -> end -> start.
  int methodChoice = 0;
  engine::AnimationCurve curve;
  float multiplier = 1;
  float startValue = 0;
  float endValue = 0;

  float Value(float percentage) const;
};

struct Vector3Data {
  bool toggle = false;
  // When switched on, one value drives all three axes.
  FloatData xyzData;
  FloatData xData;
  FloatData yData;
  FloatData zData;

  engine::Vector3 Value(float percentage) const;
};

struct RotateData {
  bool toggle = false;
  engine::Vector3 rotate;  // degrees per second
  float multiplier = 1;
};

struct AnimationData {
  Vector3Data position;
  Vector3Data rotation;
  Vector3Data scale;
  FloatData alpha;
  RotateData rotate;
  float duration = 1;
  float beforeDelay = 0;
  float afterDelay = 0;
  bool loop = false;
};

}  // namespace TandryPackages::Tech
