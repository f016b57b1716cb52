/*
 * Paints a flat or textured rect with optional rounded corners, radial fill, border and shadow,
 * and tells the renderer beforehand whether and where it will paint. DrawsSomething repeats the
 * early returns of Draw, and DrawBounds repeats the reach of its shadow, so a change to what Draw
 * paints has to be carried into both. Draw writes no member, because several row bands may run it
 * at once.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/SoftShadow.h"

namespace engine::ui {

void UIImage::SetSprite(const SpriteRef& sprite) {
  if (!sprite) {
    texture.reset();
    uvRect = {0, 0, 1, 1};
    return;
  }
  const Texture* t = sprite->texture.get();
  // The sprite must lie wholly inside its texture, edges included: x 192 with width 64 fits a
  // texture 256 wide, x 193 does not.
  const bool fits = t && t->Width() > 0 && t->Height() > 0 && sprite->width > 0 && sprite->height > 0 &&
                    sprite->x >= 0 && sprite->y >= 0 && sprite->x + sprite->width <= t->Width() &&
                    sprite->y + sprite->height <= t->Height();
  if (!fits) {
    Log::Warning("UIImage: sprite '" + sprite->name + "' has no texture or lies outside it; the image is unchanged");
    return;
  }
  texture = sprite->texture;
  const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
  // Pixels become fractions of the texture: x 128 and width 64 in a texture 256 wide give 0.5 and
  // 0.25.
  uvRect = {static_cast<float>(sprite->x) / w, static_cast<float>(sprite->y) / h, static_cast<float>(sprite->width) / w,
            static_cast<float>(sprite->height) / h};
}

Rect UIImage::DrawBounds(const UIDrawArgs& args) {
  const Rect& r = args.rect;
  float x0 = r.x, y0 = r.y, x1 = r.XMax(), y1 = r.YMax();
  if (shadowColor.a > 0) {
    // Same reach as in DrawSoftShadow. Softness 14 at scale 2 gives 28 pixels, so a reach of 15;
    // with an offset of -10 units the shadow ends 35 pixels below the rect.
    const float reach = std::max(shadowSoftness * args.scale, 1.0f) * 0.5f + 1.0f;
    const float dx = shadowOffset.x * args.scale, dy = shadowOffset.y * args.scale;
    x0 = std::min(x0, r.x + dx - reach);
    y0 = std::min(y0, r.y + dy - reach);
    x1 = std::max(x1, r.XMax() + dx + reach);
    y1 = std::max(y1, r.YMax() + dy + reach);
  }
  return {x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4};
}

bool UIImage::DrawsSomething(const UIDrawArgs& args) const {
  // Draw's own early returns: an empty rect or fill, then a clear face (its border goes
  // with it) under a shadow that is clear too.
  if (!(args.rect.width > 0) || !(args.rect.height > 0) || fillAmount <= 0) return false;
  // The negated tests let a NaN alpha count as visible, so a doubtful image is drawn rather than
  // dropped.
  const bool shadow = shadowColor.a > 0 && !(shadowColor.a * args.alpha <= 0);
  return shadow || !(EffectiveColor(args.alpha).a <= 0);
}

void UIImage::Draw(Image& target, const UIDrawArgs& args) {
  const Rect& rect = args.rect;
  if (!(rect.width > 0) || !(rect.height > 0) || fillAmount <= 0) return;
  const Color tint = EffectiveColor(args.alpha);
  const float radius = cornerRadius * args.scale;
  // Only a face that covers what is under it lets the shadow skip that part.
  const bool opaqueFace = tint.a >= 1.0f && !texture && fillAmount >= 1.0f;
  // The shadow goes first, so that the face lands on top of it.
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= args.alpha;
    const Rect sr{rect.x + shadowOffset.x * args.scale, rect.y + shadowOffset.y * args.scale, rect.width, rect.height};
    DrawSoftShadow(target, sr, radius, shadowSoftness * args.scale, shadow, opaqueFace ? rect : Rect{}, radius);
  }
  if (tint.a <= 0) return;
  // Partial sweeps and textures with rounded corners share the radial path, since DrawSprite takes
  // no radius.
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
    // The border follows the control's state tint and the group opacity, but not the alpha of
    // color.
    Color border = borderColor * stateTint;
    border.a *= args.alpha;
    StrokeRoundedRect(target, rect, radius, borderWidth * args.scale, border);
  }
}

}  // namespace engine::ui
