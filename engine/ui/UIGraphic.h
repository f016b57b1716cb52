#pragma once
// Something an interface draws: an image or a text. It carries its colour and whether it
// can be hit by a touch; controls (buttons, toggles) tint it to show their state.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"

namespace engine::ui {

// Where and how one graphic is drawn this frame.
struct UIDrawArgs {
  Rect rect;        // screen pixels
  float alpha = 1;  // the groups above, multiplied
  float scale = 1;  // pixels per layout unit
};

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by the control that drives this graphic (pressed, disabled); multiplies color.
  Color stateTint = Color::White();

  Color EffectiveColor(float alpha) const {
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
  }
  // Called on the main thread before Draw each frame: any layout or caching belongs here.
  // Draw may then run on several threads at once, each into its own row band of the screen
  // (Image::RowBand), so it must only read the graphic and draw through functions that
  // keep to the target's draw rows.
  virtual void Prepare(const UIDrawArgs& args) { (void)args; }
  virtual void Draw(Image& target, const UIDrawArgs& args) = 0;
  // False only when Draw would leave every pixel as it was (a clear colour and no shadow,
  // nothing to fill): asked after Prepare, so such a graphic is not visited band by band.
  virtual bool DrawsSomething(const UIDrawArgs& args) const {
    (void)args;
    return true;
  }
  // Every pixel Draw may touch (shadows and outlines reach past the rect); what lies past
  // a scroll view's edge is put back afterwards.
  virtual Rect DrawBounds(const UIDrawArgs& args) {
    return {args.rect.x - 2, args.rect.y - 2, args.rect.width + 4, args.rect.height + 4};
  }
};

}  // namespace engine::ui
