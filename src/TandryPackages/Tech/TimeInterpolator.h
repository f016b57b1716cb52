#pragma once
// An interpolator whose run lasts a fixed time, whatever the distance.
#include "TandryPackages/Tech/Interpolator.h"

namespace TandryPackages::Tech {

template <class T>
class TimeInterpolator : public Interpolator<T> {
 public:
  // Seconds per run.
  float interpolationTime = 1;

  float InterpolationTime() const override { return interpolationTime; }

 protected:
  TimeInterpolator(typename Interpolator<T>::InterpolateFunction interpolateFn,
                   typename Interpolator<T>::TranslateFunction translateFn)
      : Interpolator<T>(interpolateFn, translateFn) {}
};

}  // namespace TandryPackages::Tech
