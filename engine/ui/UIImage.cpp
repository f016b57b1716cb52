#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/SoftShadow.h"

namespace engine::ui {

void UIImage::Draw(Image& target, const UIDrawArgs& args) {
  const Rect& rect = args.rect;
  if (!(rect.width > 0) || !(rect.height > 0) || fillAmount <= 0) return;
  const Color tint = EffectiveColor(args.alpha);
  const float radius = cornerRadius * args.scale;
  // Only a face that covers what is under it lets the shadow skip that part.
  const bool opaqueFace = tint.a >= 1.0f && !texture && fillAmount >= 1.0f;
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= args.alpha;
    const Rect sr{rect.x + shadowOffset.x * args.scale, rect.y + shadowOffset.y * args.scale, rect.width, rect.height};
    DrawSoftShadow(target, sr, radius, shadowSoftness * args.scale, shadow, opaqueFace ? rect : Rect{}, radius);
  }
  if (tint.a <= 0) return;
  if (fillAmount < 1.0f || (texture && radius > 0)) {
    FillRadial(target, rect, radius, tint, {fillStartAngle, fillAmount, fillClockwise}, texture.get(), uvRect);
  } else if (texture) {
    DrawSprite(target, *texture, rect, uvRect, tint);
  } else if (radius > 0) {
    FillRoundedRect(target, rect, radius, tint);
  } else {
    FillRect(target, rect, tint);
  }
  if (borderWidth > 0 && borderColor.a > 0) {
    Color border = borderColor * stateTint;
    border.a *= args.alpha;
    StrokeRoundedRect(target, rect, radius, borderWidth * args.scale, border);
  }
}

}  // namespace engine::ui
