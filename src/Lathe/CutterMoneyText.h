#pragma once
// One floating amount of the cutting income: it pops up where the chisel cut, flies to the
// money counter and shrinks away there, then reports its arrival. Labels are pooled and
// reused; the flight is stepped frame by frame and allocates nothing.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class UIText;
class RectTransform;
}  // namespace engine::ui

class CutterMoneyText : public engine::Component {
 public:
  static constexpr float c_GROW_TIME = 0.5f;
  static constexpr float c_MOVE_TIME = 0.7f;
  static constexpr float c_SHRINK_TIME = 0.3f;

  // How a label looks: a plain cut and a perfect one.
  struct Look {
    engine::Color color = engine::Color::White();
    engine::Color outline = engine::Color::Black();
    float size = 56;  // layout units
  };
  engine::ui::UIText* m_Text = nullptr;  // none: the one on this object
  Look m_BaseMaterial;
  Look m_PerfectMaterial;

  // Puts the label under `parent` at `position` (the parent's layout units from its
  // bottom-left) showing `value`.
  void Init(engine::Vector2 position, float value, bool perfect, engine::Transform* parent);
  // Grows, flies to `target` (same units) and shrinks; then calls `onArrived` once.
  void LaunchMoveBehaviour(engine::Vector2 target, std::function<void()> onArrived);
  void Stop();
  bool IsMoving() const { return m_MoveSequence.running; }
  int Value() const { return m_Value; }
  engine::Vector2 Position() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Place(engine::Vector2 p);
  void SetScale(float s);

  struct MoveSequence {
    float time = 0;
    bool running = false;
    engine::Vector2 from, to;
  } m_MoveSequence;
  engine::ui::RectTransform* m_Rect = nullptr;
  std::function<void()> m_OnArrived;
  float m_Size = 56;
  int m_Value = 0;
  char m_Buffer[24] = {};
};
