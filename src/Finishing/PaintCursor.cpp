/*
 * Drives the cursor's position, visibility and fill, skipping UI parts that are not set.
 */
#include "Finishing/PaintCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

void PaintCursor::Move(engine::Vector2 screen) {
  if (!canvas || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const float scale = canvas->ScaleFactor();
  // Written as a negated comparison so that a NaN scale is rejected along with zero and negatives.
  if (!rect || !(scale > 0)) return;
  // Anchoring to the bottom left corner makes the anchored position count from the screen origin;
  // pixel 540 at scale 2 becomes 270 canvas units.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = {screen.x / scale, screen.y / scale};
}

void PaintCursor::ShowHide(bool show) {
  if (canvasGroup) canvasGroup->alpha = show ? 1.0f : 0.0f;
}

float PaintCursor::Fill() const { return fill ? fill->fillAmount : 0.0f; }

void PaintCursor::SetFill(float amount) {
  if (fill) fill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}
