#pragma once
// Lines its active children up in a row or a column, in hierarchy order: left to right,
// or top to bottom. Each child keeps its own size along the line (sizeDelta); across the
// line it is aligned, or stretched to the padded width when asked.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine::ui {

enum class LayoutDirection { Horizontal, Vertical };
enum class LayoutAlign { Start, Center, End };

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  LayoutDirection direction = LayoutDirection::Vertical;
  float spacing = 0;  // layout units
  LayoutPadding padding;
  LayoutAlign alignAlong = LayoutAlign::Start;    // the whole line inside the rect
  LayoutAlign alignAcross = LayoutAlign::Center;  // each child across the line
  bool stretchAcross = false;

  // Places the children now; it also runs every frame before drawing.
  void Rebuild();
  // Length of the line with padding, in layout units (for a scroll view's content size).
  float PreferredLength() const;

 protected:
  void Start() override { Rebuild(); }
  void LateUpdate() override { Rebuild(); }
};

}  // namespace engine::ui
