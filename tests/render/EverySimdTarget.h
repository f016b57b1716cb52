#pragma once
// Runs a check once per instruction set the vector kernels are built for and this
// processor runs, so every dispatched path is compared, not only the best one.
#include <gtest/gtest.h>
#include <hwy/targets.h>

template <class Fn>
void ForEverySimdTarget(Fn&& check) {
  for (int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    SCOPED_TRACE(hwy::TargetName(target));
    check();
  }
  hwy::SetSupportedTargetsForTest(0);
}
