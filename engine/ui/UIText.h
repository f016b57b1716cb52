#pragma once
// A label: UTF-8 text in the regular or bold face, sized in layout units, aligned inside
// its rect, with an optional outline. The measured layout is kept until the text, the
// size or the face changes, so a still label costs only its glyph copies each frame.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

enum class FontStyle { Regular, Bold };
enum class VerticalAlign { Top, Middle, Bottom };

class UIText : public UIGraphic {
 public:
  UIText() { raycastTarget = false; }  // labels over the play area must not swallow drags

  std::string text;
  FontStyle fontStyle = FontStyle::Regular;
  std::shared_ptr<Font> font;  // none: the default face for fontStyle
  float fontSize = 48;         // layout units
  TextAlign alignment = TextAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 4;  // layout units
  // Shrinks the size until the widest line fits the rect (prices, long names).
  bool shrinkToFit = false;

  // Lays the text out, so that Draw only reads.
  void Prepare(const UIDrawArgs& args) override { Measure(args.scale, args.rect.width); }
  void Draw(Image& target, const UIDrawArgs& args) override;
  bool DrawsSomething(const UIDrawArgs& args) const override;
  Rect DrawBounds(const UIDrawArgs& args) override;

  // The layout for a given scale (pixels per layout unit) and rect width; cached.
  const TextMetrics& Measure(float scale, float rectWidth);
  float PixelSize() const { return m_PixelSize; }

 private:
  Font& FontToUse() const;
  // Where the first baseline starts for this rect and layout.
  Vector2 Baseline(const Rect& r, const TextMetrics& m) const;

  std::string m_LaidOutText;
  const Font* m_LaidOutFont = nullptr;
  float m_LaidOutSize = -1, m_LaidOutWidth = -1;
  bool m_LaidOutShrink = false;
  float m_PixelSize = 0;
  TextMetrics m_Metrics;
};

}  // namespace engine::ui
