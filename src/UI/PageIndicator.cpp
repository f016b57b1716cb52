#include "UI/PageIndicator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

void PageIndicator::OnDestroy() {
  if (_movingTween) _movingTween->Kill();
}

void PageIndicator::Init(int pages) {
  if (_movingTween) _movingTween->Kill();
  for (auto& slot : _slots)
    if (engine::GameObject* g = slot.Get()) {
      g->SetActive(false);  // out of the row at once; destroyed at the end of the frame
      engine::Destroy(g);
    }
  _slots.clear();
  if (!SlotsParent || !SlotPrefab) {
    engine::Log::Error("PageIndicator: no slot parent or slot template; no page dots made");
    return;
  }
  for (int i = 0; i < pages; ++i)
    if (engine::GameObject* dot = engine::Instantiate(SlotPrefab, SlotsParent)) _slots.push_back(dot->GetHandle());
  // The dots sit where their row puts them before anything is measured.
  if (auto* row = SlotsParent->gameObject().GetComponent<engine::ui::LayoutGroup>()) row->Rebuild();
  if (!Indicator) return;
  Indicator->gameObject().SetActive(!_slots.empty());
  if (engine::GameObject* first = _slots.empty() ? nullptr : _slots.front().Get()) {
    // At the first dot's x and the dots' height.
    Indicator->anchoredPosition = {IndicatorXFor(*first), Indicator->anchoredPosition.y};
  }
}

float PageIndicator::IndicatorXFor(const engine::GameObject& dot) const {
  const engine::ui::RectTransform* dotRect = dot.GetComponent<engine::ui::RectTransform>();
  if (!dotRect) return Indicator->anchoredPosition.x;
  // The rect moves one for one with the anchored position: shift by the centres' gap.
  const engine::Rect d = dotRect->LayoutRect(), i = Indicator->LayoutRect();
  return Indicator->anchoredPosition.x + (d.x + d.width * 0.5f) - (i.x + i.width * 0.5f);
}

void PageIndicator::DoMove(int page) {
  if (_movingTween) _movingTween->Kill();
  if (_slots.empty() || !Indicator) return;
  const int last = static_cast<int>(_slots.size()) - 1;
  page = std::clamp(page, 0, last);
  engine::GameObject* dot = _slots[static_cast<size_t>(page)].Get();
  if (!dot) return;
  const float from = Indicator->anchoredPosition.x, to = IndicatorXFor(*dot);
  engine::ui::RectTransform* indicator = Indicator;
  _movingTween = engine::Tweens::Float(from, to, c_MOVE_TIME, [indicator](float x) {
    indicator->anchoredPosition = {x, indicator->anchoredPosition.y};
  });
  _movingTween->SetOwner(LifeToken());
}
