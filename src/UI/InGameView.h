#pragma once
// The view over the carving: the cutting income's amounts float up from where the chisel
// cut and fly into the money counter, which is credited as each one lands. The floating
// labels come from the pool "CutterMoneyTxt", made on the first frame in the idle cohort.
#include "UI/Window.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class RectTransform;
}
namespace TandryPackages::Tech {
class PoolManager;
}
class CutterMoneyText;

class InGameView : public View<InGameView> {
 public:
  static constexpr const char* c_POOL_NAME = "CutterMoneyTxt";
  static constexpr float c_MARGIN = 120;  // layout units above the cut
  // An amount that reached the money counter.
  static inline engine::Event<int> OnMoneyAnimation;

  engine::ui::RectTransform* m_DestinationTr = nullptr;  // the money counter
  engine::Prefab m_CutterMoneyPf;
  int m_Count = 12;
  TandryPackages::Tech::PoolManager* m_PoolManager = nullptr;

  // Sends `value` on its way from the world position `cut`.
  void LaunchMoneyText(engine::Vector3 cut, int value, bool perfect);
  int InFlight() const { return m_InFlight; }

 protected:
  void Start() override;

 private:
  void Arrived(CutterMoneyText& label);
  // Where a layout point of the screen lies in this view's own rect.
  engine::Vector2 ToLocal(engine::Vector2 layoutPoint) const;

  int m_InFlight = 0;
};
