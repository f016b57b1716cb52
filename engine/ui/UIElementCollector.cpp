/*
 * Flattens the enabled canvases into one list of graphics in drawing order, each with its pixel
 * rect, clip and inherited alpha. Collect gathers and sorts the canvases, then sets m_Scale for
 * each before Walk descends through its objects. Walk hands its state down by value, so what one
 * branch changes doesn't leak into its siblings.
 */
#include "engine/ui/UIElementCollector.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRectMask.h"

namespace engine::ui {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // Rects that don't overlap give a zero size, not a negative one: spans 0..10 and 20..30 give x
  // 20 and width 0.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

void UIElementCollector::Collect(float screenWidth, float screenHeight) {
  m_Elements.clear();
  m_Canvases.clear();
  if (Scene* s = SceneManager::Active()) s->FindAll(m_Canvases);
  SceneManager::Persistent().FindAll(m_Canvases);
  // Insertion sort: stable for equal orders without the buffer std::stable_sort allocates.
  for (size_t i = 1; i < m_Canvases.size(); ++i)
    for (size_t j = i; j > 0 && m_Canvases[j]->sortingOrder < m_Canvases[j - 1]->sortingOrder; --j)
      std::swap(m_Canvases[j], m_Canvases[j - 1]);
  m_Width = screenWidth;
  m_Height = screenHeight;
  const Rect screen{0, 0, screenWidth, screenHeight};
  for (Canvas* c : m_Canvases) {
    if (!c->enabled()) continue;
    m_Root = c;
    m_Scale = c->ScaleFactor(screenWidth, screenHeight);
    Walk(c->gameObject(), {c->LayoutRect(screenWidth, screenHeight), screen, 1.0f, true}, true);
  }
  m_Root = nullptr;
}

void UIElementCollector::Walk(const GameObject& obj, const Branch& parent, bool isRoot) {
  // Leaves out the whole subtree, since the children are reached only from here.
  if (!obj.activeSelf() || obj.IsDestroyed()) return;
  Branch here = parent;
  UIGraphic* graphic = nullptr;
  bool mask = false;
  const RectTransform* rt = nullptr;
  for (const auto& comp : obj.components()) {
    Component* c = comp.get();
    if (c->IsDestroyed()) continue;
    // A canvas further down is a root of its own, drawn in its own sorting order.
    if (!isRoot && dynamic_cast<const Canvas*>(c)) return;
    if (auto* r = dynamic_cast<const RectTransform*>(c)) {
      if (!rt) rt = r;
    } else if (auto* g = dynamic_cast<const CanvasGroup*>(c)) {
      if (g->enabled()) {
        here.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        // Once a group above stops blocking, a deeper group can't turn it back on. Alpha combines
        // likewise: 0.5 inside 0.5 gives 0.25.
        here.blocks = here.blocks && g->blocksRaycasts;
      }
    } else if (auto* gr = dynamic_cast<UIGraphic*>(c)) {
      if (!graphic && gr->enabled()) graphic = gr;
    } else if (dynamic_cast<const UIRectMask*>(c)) {
      mask = c->enabled();
    }
  }
  // The root keeps the canvas's layout rect it was given, and an object without a RectTransform
  // keeps its parent's. This waits until the loop ends because components can come in any order.
  if (!isRoot && rt) here.layout = rt->RectIn(parent.layout);
  const Rect& l = here.layout;
  const Rect pixels{l.x * m_Scale, l.y * m_Scale, l.width * m_Scale, l.height * m_Scale};
  // Added before the mask narrows the clip and before the children, so a mask doesn't clip its own
  // object's graphic and children are drawn over their parent.
  if (graphic) m_Elements.push_back({graphic, pixels, here.clip, here.alpha, m_Scale, here.blocks});
  if (mask) here.clip = Intersect(here.clip, pixels);
  for (const Transform* ch : obj.transform().children()) Walk(ch->gameObject(), here, false);
}

}  // namespace engine::ui
