/*
 * Supplies the run time for an interpolator from a distance function given by the subclass, worked
 * out afresh at each call from the current ends and speed.
 */
#pragma once
// An interpolator whose run lasts distance / speed: farther targets take longer.
#include "TandryPackages/Tech/Interpolator.h"

namespace TandryPackages::Tech {

template <class T>
class SpeedInterpolator : public Interpolator<T> {
 public:
  using typename Interpolator<T>::Callback;
  using DistanceFunction = float (*)(const T& from, const T& to);

  // Value units per second.
  float speed = 1;

  using Interpolator<T>::SetUp;
  // speed is set before the base SetUp, so a run time asked for during it already uses the new
  // value.
  void SetUp(const T& from, const T& to, float newSpeed, Callback done = {}) {
    speed = newSpeed;
    this->SetUp(from, to, std::move(done));
  }

  // A distance of 90 at speed 45 gives 2 seconds.
  float InterpolationTime() const override { return getDistance(this->A(), this->B()) / speed; }

 protected:
  SpeedInterpolator(typename Interpolator<T>::InterpolateFunction interpolateFn,
                    typename Interpolator<T>::TranslateFunction translateFn, DistanceFunction distanceFn)
      : Interpolator<T>(interpolateFn, translateFn), getDistance(distanceFn) {}

 private:
  DistanceFunction getDistance;
};

}  // namespace TandryPackages::Tech
