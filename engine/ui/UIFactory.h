#pragma once
// Ready-made controls in the game's look: rounded faces with a soft shadow and bold
// labels. Scene builders and system panels use these so every screen feels the same.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine::ui {

class UIFactory {
 public:
  static Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  // An empty element with a rect, centred in its parent.
  static RectTransform* CreateRect(Scene& scene, std::string name, Transform* parent, Vector2 size = {100, 100});
  static UIImage* CreatePanel(Scene& scene, std::string name, Transform* parent, Color color, float cornerRadius = 0);
  static UIText* CreateLabel(Scene& scene, std::string name, Transform* parent, std::string text, float fontSize,
                             Color color = Color::White(), FontStyle style = FontStyle::Bold);
  // A rounded button with a shadow and a bold label filling it.
  static Button* CreateButton(Scene& scene, std::string name, Transform* parent, std::string label, Vector2 size,
                              Color face, Color textColor = Color::White());
  // A rounded track, a fill and a round handle.
  static Slider* CreateSlider(Scene& scene, std::string name, Transform* parent, Vector2 size, Color track, Color fill);
  // A rounded box with a check mark and a label to its right.
  static Toggle* CreateToggle(Scene& scene, std::string name, Transform* parent, std::string label, float boxSize,
                              Color box, Color check);

  static RectTransform& RectOf(Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }
};

}  // namespace engine::ui
