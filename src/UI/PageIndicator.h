#pragma once
// Page dots: one dot per page under SlotsParent, and the indicator gliding to the dot of
// the page shown.
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::ui {
class RectTransform;
}

class PageIndicator : public engine::Component {
 public:
  static constexpr float c_MOVE_TIME = 0.3f;

  engine::Transform* SlotsParent = nullptr;
  engine::Prefab SlotPrefab;
  engine::ui::RectTransform* Indicator = nullptr;

  // Replaces the dots with `pages` new ones (none for zero or less) and puts the
  // indicator on the first.
  void Init(int pages);
  // Glides to the dot of page `page`, the last dot for a page past the end.
  void DoMove(int page);
  int DotCount() const { return static_cast<int>(_slots.size()); }
  bool IsMoving() const { return _movingTween && _movingTween->IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  // The indicator's x that puts its centre over the dot, in its own anchored space.
  float IndicatorXFor(const engine::GameObject& dot) const;

  std::vector<engine::Handle<engine::GameObject>> _slots;
  engine::TweenPtr _movingTween;
};
