#pragma once
// The brush list beside the piece while painting: one entry per brush, the selected one
// pushed out and enlarged; picking one selects it on the painter.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

class BrushButton : public engine::Component {
 public:
  engine::ui::RectTransform* m_Icon = nullptr;
  engine::ui::Button* m_Button = nullptr;
  static inline BrushButton* s_LastBrush = nullptr;

  void SetupButton(int brush);
  // Highlights this entry, or puts it back to rest when it is the highlighted one.
  void Select();
  bool Highlighted() const { return m_Highlighted; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void TakeOrigin();
  bool m_OriginTaken = false;
  engine::Vector2 m_IconOriginPos, m_IconOriginSize;
  bool m_Highlighted = false;
  bool m_Bound = false;
  int m_Brush = 0;
};

class ScrollViewPaintBrush : public engine::Component {
 public:
  engine::ui::CanvasGroup* m_CanvasGroup = nullptr;
  std::vector<BrushButton*> entries;  // one per brush, made with the scene

  void OpenBrushPanel();
  void CloseBrushPanel();
  void SetupContent();

 protected:
  void Awake() override;
};
