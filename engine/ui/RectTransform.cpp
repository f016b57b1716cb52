#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Walks up to the canvas; false when the object is not under one.
bool LayoutRectOf(const GameObject& obj, Rect& out, float& scale) {
  if (const Canvas* canvas = obj.GetComponent<Canvas>()) {
    out = canvas->LayoutRect();
    scale = canvas->ScaleFactor();
    return true;
  }
  const Transform* parent = obj.transform().parent();
  if (!parent) return false;
  Rect parentRect;
  if (!LayoutRectOf(parent->gameObject(), parentRect, scale)) return false;
  const RectTransform* rt = obj.GetComponent<RectTransform>();
  out = rt ? rt->RectIn(parentRect) : parentRect;
  return true;
}

Rect ToPixels(const Rect& r, float scale) { return {r.x * scale, r.y * scale, r.width * scale, r.height * scale}; }

}  // namespace

Rect RectTransform::RectIn(const Rect& parent) const {
  const float x0 = parent.x + parent.width * anchorMin.x, x1 = parent.x + parent.width * anchorMax.x;
  const float y0 = parent.y + parent.height * anchorMin.y, y1 = parent.y + parent.height * anchorMax.y;
  const float w = (x1 - x0) + sizeDelta.x, h = (y1 - y0) + sizeDelta.y;
  // The pivot lands on the anchor reference point (between the anchors, weighted by the pivot).
  const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
  const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
  // The object's scale grows or shrinks the rect about its pivot (button punches, pops).
  const Vector3 s = transform().localScale();
  const float sw = w * s.x, sh = h * s.y;
  return {px - sw * pivot.x, py - sh * pivot.y, sw, sh};
}

Rect RectTransform::LayoutRect() const {
  Rect r;
  float scale = 1;
  return LayoutRectOf(gameObject(), r, scale) ? r : Rect{};
}

Rect RectTransform::WorldRect() const { return WorldRectOf(gameObject()); }

Rect WorldRectOf(const GameObject& obj) {
  Rect r;
  float scale = 1;
  return LayoutRectOf(obj, r, scale) ? ToPixels(r, scale) : Rect{};
}

float CanvasScaleOf(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) return c->ScaleFactor();
  return 1.0f;
}

}  // namespace engine::ui
