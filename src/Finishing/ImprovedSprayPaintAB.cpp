/*
 * Configures the painter once at awake, writing explicit values for players outside the cohort
 * too.
 */
#include "Finishing/ImprovedSprayPaintAB.h"

#include "Finishing/Painter.h"
#include "engine/sdk/Sdk.h"

void ImprovedSprayPaintAB::Awake() {
  if (!sprayPaint) return;
  const bool inCohort = engine::Sdk::CohortName() == cohort;
  sprayPaint->paintDelay = inCohort ? delay : 0.0f;
  sprayPaint->SetSpraySize(inCohort ? size : 1.0f);
}
