#pragma once
// Where an interface element sits inside its parent's rect. Anchors are fractions of the
// parent rect (0,0 bottom-left .. 1,1 top-right); when both anchors meet, sizeDelta is the
// element's size, otherwise it is added to the stretched span. anchoredPosition moves the
// pivot away from the anchor reference point. Everything here is in layout units (the
// canvas's reference resolution); WorldRect converts to screen pixels.
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Fills the parent: anchors at the corners, no size change.
  void Stretch(float inset = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
  }
  // Anchored at one point of the parent with a fixed size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }

  // This element's rect for a given parent rect, in the parent's units.
  Rect RectIn(const Rect& parent) const;
  // In the canvas's layout units, and in screen pixels (origin bottom-left), for the
  // current screen size; an element outside any canvas reports an empty rect.
  Rect LayoutRect() const;
  Rect WorldRect() const;
};

// The rect of any object under a canvas in screen pixels: its RectTransform if it has one,
// otherwise its parent's rect (objects without a rect fill their parent).
Rect WorldRectOf(const GameObject& obj);
// Screen pixels per layout unit for an object under a canvas (1 outside any canvas).
float CanvasScaleOf(const GameObject& obj);

}  // namespace engine::ui
