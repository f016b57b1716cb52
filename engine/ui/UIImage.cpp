#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/ui/RadialFill.h"

namespace engine::ui {
namespace {

Rect Inflate(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// A blurred shadow from a few stacked translucent rounded rects: wide and faint outside,
// denser towards the middle. Cheap enough to draw every frame on the CPU.
void DrawSoftShadow(Image& target, const Rect& rect, float radius, float softness, Color color) {
  constexpr int kLayers = 5;
  if (color.a <= 0) return;
  const float layerAlpha = 1.0f - std::pow(1.0f - std::min(color.a, 0.999f), 1.0f / kLayers);
  for (int i = 0; i < kLayers; ++i) {
    const float grow = softness * (0.5f - static_cast<float>(i) / kLayers);
    const Rect r = Inflate(rect, grow);
    if (r.width <= 0 || r.height <= 0) continue;
    FillRoundedRect(target, r, std::max(radius + grow, 0.0f), {color.r, color.g, color.b, layerAlpha});
  }
}

}  // namespace

void UIImage::Draw(Image& target, const UIDrawArgs& args) {
  const Rect& rect = args.rect;
  if (!(rect.width > 0) || !(rect.height > 0) || fillAmount <= 0) return;
  const Color tint = EffectiveColor(args.alpha);
  const float radius = cornerRadius * args.scale;
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= args.alpha;
    const Rect sr{rect.x + shadowOffset.x * args.scale, rect.y + shadowOffset.y * args.scale, rect.width, rect.height};
    DrawSoftShadow(target, sr, radius, shadowSoftness * args.scale, shadow);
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
