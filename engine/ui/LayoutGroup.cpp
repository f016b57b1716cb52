/*
 * Turns child sizes into a row or column by writing each child's anchors, pivot and
 * anchoredPosition. Rebuild takes the line's total from PreferredLength to find the free space,
 * then walks a cursor from child to child. Both loops must skip the same children, inactive ones
 * and those without a RectTransform, or centred and end-aligned lines would sit wrong.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float Along(const RectTransform& rt, bool horizontal) { return horizontal ? rt.sizeDelta.x : rt.sizeDelta.y; }

}  // namespace

float LayoutGroup::PreferredLength() const {
  const bool horizontal = direction == LayoutDirection::Horizontal;
  float length = horizontal ? padding.left + padding.right : padding.top + padding.bottom;
  int count = 0;
  for (Transform* ch : transform().children()) {
    if (!ch->gameObject().activeSelf()) continue;
    if (const RectTransform* rt = ch->gameObject().GetComponent<RectTransform>()) {
      length += Along(*rt, horizontal);
      ++count;
    }
  }
  // Spacing lies only between children: three of 100 with spacing 10 and padding 5 at each end
  // give 10 + 300 + 20 = 330.
  return count > 1 ? length + spacing * static_cast<float>(count - 1) : length;
}

void LayoutGroup::Rebuild() {
  const bool horizontal = direction == LayoutDirection::Horizontal;
  // Positions are relative to the parent's top-left corner (columns read downwards).
  const float extra = [&] {
    if (alignAlong == LayoutAlign::Start) return 0.0f;
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    const Rect r = self ? self->LayoutRect() : Rect{};
    // A rect of 500 and a line of 330 leave 170, so Center shifts by 85 and End by 170. When the
    // line is too long this is negative: Center overflows at both ends, End at the start.
    const float free = (horizontal ? r.width : r.height) - PreferredLength();
    return alignAlong == LayoutAlign::Center ? free * 0.5f : free;
  }();
  float cursor = (horizontal ? padding.left : padding.top) + extra;
  const float acrossAnchor = alignAcross == LayoutAlign::Start    ? 0.0f
                             : alignAcross == LayoutAlign::Center ? 0.5f
                                                                  : 1.0f;
  for (Transform* ch : transform().children()) {
    if (!ch->gameObject().activeSelf()) continue;
    RectTransform* rt = ch->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    const float len = Along(*rt, horizontal);
    if (horizontal) {
      // Across a row: bottom (Start), middle, or top; stretched between the paddings.
      const float a = stretchAcross ? 0.0f : acrossAnchor;
      rt->anchorMin = {0, a};
      rt->anchorMax = {0, stretchAcross ? 1.0f : a};
      rt->pivot = {0, stretchAcross ? 0.5f : a};
      // Bottom padding pushes up and top padding down; centred or stretched, the child moves by
      // half the difference, so bottom 30 and top 10 give +10.
      const float offsetY = stretchAcross ? (padding.bottom - padding.top) * 0.5f
                                          : (a == 0   ? padding.bottom
                                             : a == 1 ? -padding.top
                                                      : (padding.bottom - padding.top) * 0.5f);
      rt->anchoredPosition = {cursor, offsetY};
      // With anchors at 0 and 1, sizeDelta is added to the parent's height: 200 with paddings 10
      // and 30 leaves 160.
      if (stretchAcross) rt->sizeDelta.y = -(padding.top + padding.bottom);
    } else {
      // Across a column: left (Start), centre, or right.
      const float a = stretchAcross ? 0.0f : acrossAnchor;
      rt->anchorMin = {a, 1};
      rt->anchorMax = {stretchAcross ? 1.0f : a, 1};
      rt->pivot = {stretchAcross ? 0.5f : a, 1};
      const float offsetX = stretchAcross ? (padding.left - padding.right) * 0.5f
                                          : (a == 0   ? padding.left
                                             : a == 1 ? -padding.right
                                                      : (padding.left - padding.right) * 0.5f);
      // The anchor is the top edge and y grows upwards, so going down the column is negative.
      rt->anchoredPosition = {offsetX, -cursor};
      if (stretchAcross) rt->sizeDelta.x = -(padding.left + padding.right);
    }
    cursor += len + spacing;
  }
}

}  // namespace engine::ui
