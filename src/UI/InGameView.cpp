/*
 * Turns positive money cuts into labels that move from the cut to a destination, then reports each
 * amount through OnMoneyAnimation. Start creates the pool and subscribes only when the incremental
 * test is on; LaunchMoneyText borrows a label and Arrived returns it, with m_InFlight counting
 * those in between. Positions are worked out in layout units and made relative to this view just
 * before the label gets them.
 */
#include "UI/InGameView.h"

#include <algorithm>
#include <cmath>

#include "Game/ABTestManager.h"
#include "Lathe/CutterMoney.h"
#include "Lathe/CutterMoneyText.h"
#include "TandryPackages/Tech/PoolManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

using TandryPackages::Tech::PoolManager;

void InGameView::Start() {
  if (ABTestManager::Get().TestingIncremental) {
    if (!m_PoolManager) m_PoolManager = PoolManager::Instance();
    if (m_PoolManager && m_CutterMoneyPf) m_PoolManager->CreatePool(c_POOL_NAME, m_CutterMoneyPf, m_Count, false);
    Track(CutterMoney::OnMoneyCut.Subscribe(
        [this](engine::Vector3 at, int value, bool perfect) { LaunchMoneyText(at, value, perfect); }));
  }
  Show();
}

// With the rect at (100, 50), layout point (300, 500) becomes (200, 450); without a rect the point
// is unchanged.
engine::Vector2 InGameView::ToLocal(engine::Vector2 layoutPoint) const {
  const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const engine::Rect r = rect ? rect->LayoutRect() : engine::Rect{};
  return {layoutPoint.x - r.x, layoutPoint.y - r.y};
}

void InGameView::LaunchMoneyText(engine::Vector3 cut, int value, bool perfect) {
  if (value <= 0) return;
  engine::GameObject* obj = m_PoolManager ? m_PoolManager->GetInstance(c_POOL_NAME) : nullptr;
  CutterMoneyText* label = obj ? obj->GetComponent<CutterMoneyText>() : nullptr;
  if (!label) {
    // The money is never lost for want of a label: it lands at once.
    if (obj) m_PoolManager->FreeInstance(c_POOL_NAME, obj);
    OnMoneyAnimation.Fire(value);
    return;
  }
  const auto* self = gameObject().GetComponent<engine::ui::RectTransform>();
  const engine::Rect area = self ? self->LayoutRect() : engine::Rect{0, 0, 1080, 1920};
  const float scale = engine::ui::CanvasScaleOf(gameObject());
  // The area's centre remains the start when there is no main camera, the scale is not positive or
  // the projection is not finite.
  engine::Vector2 start{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
  if (const engine::Camera* cam = engine::Camera::main(); cam && scale > 0) {
    const engine::Vector3 s = cam->WorldToScreenPoint(cut);
    if (std::isfinite(s.x) && std::isfinite(s.y)) start = {s.x / scale, s.y / scale};
  }
  // Above the cut, and never starting off the screen.
  start.y += c_MARGIN;
  const float margin = 60;
  start.x = std::clamp(start.x, area.x + margin, area.XMax() - margin);
  start.y = std::clamp(start.y, area.y + margin, area.YMax() - margin);
  engine::Vector2 target = start;
  if (m_DestinationTr) {
    const engine::Rect d = m_DestinationTr->LayoutRect();
    target = {d.x + d.width * 0.5f, d.y + d.height * 0.5f};
  }
  label->Init(ToLocal(start), static_cast<float>(value), perfect, &transform());
  // Counted before the launch, so a move that ended at once would still have its own increment to
  // undo.
  ++m_InFlight;
  label->LaunchMoveBehaviour(ToLocal(target), [this, label] { Arrived(*label); });
}

void InGameView::Arrived(CutterMoneyText& label) {
  --m_InFlight;
  // Read before the label goes back to the pool, where it can be handed out again.
  const int value = label.Value();
  if (m_PoolManager) m_PoolManager->FreeInstance(c_POOL_NAME, &label.gameObject());
  OnMoneyAnimation.Fire(value);
}
