/*
 * Moves its rect to m_AnchoredPosition once, at start, unless the CounterTestingVersion flag is
 * set.
 */
#include "UI/ReplayButton.h"

#include "Game/ABTestManager.h"
#include "engine/ui/RectTransform.h"

void ReplayButton::Start() {
  if (ABTestManager::Get().CounterTestingVersion) return;
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = m_AnchoredPosition;
}
