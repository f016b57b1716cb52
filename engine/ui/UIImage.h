#pragma once
// A coloured panel, button face or picture: a tint, an optional texture, rounded corners,
// an optional border and soft drop shadow, and a radial fill (timers, progress rings).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

class UIImage : public UIGraphic {
 public:
  std::shared_ptr<Texture> texture;  // none: a flat colour
  Rect uvRect{0, 0, 1, 1};
  float cornerRadius = 0;  // layout units
  float borderWidth = 0;   // layout units, drawn inside the edge
  Color borderColor = Color::Clear();
  // A soft shadow drawn under the image, offset in layout units (y up).
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{0, -10};
  float shadowSoftness = 14;  // layout units of blur
  // Radial fill: the part of the shape swept from fillStartAngle (degrees, 0 = right,
  // 90 = up) by fillAmount of a turn.
  float fillAmount = 1.0f;
  float fillStartAngle = 90.0f;
  bool fillClockwise = true;

  // Shows a sprite: its texture and the part of it the sprite covers. A sprite whose
  // rectangle does not lie inside its texture is refused with a warning.
  void SetSprite(const SpriteRef& sprite);

  void Draw(Image& target, const UIDrawArgs& args) override;
  bool DrawsSomething(const UIDrawArgs& args) const override;
  Rect DrawBounds(const UIDrawArgs& args) override;
};

}  // namespace engine::ui
