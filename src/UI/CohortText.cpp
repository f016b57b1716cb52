/*
 * Copies the SDK's cohort name into the object's text label, if present.
 */
#include "UI/CohortText.h"

#include "engine/sdk/Sdk.h"
#include "engine/ui/UIText.h"

void CohortText::Start() {
  if (auto* label = gameObject().GetComponent<engine::ui::UIText>()) label->text = engine::Sdk::CohortName();
}
