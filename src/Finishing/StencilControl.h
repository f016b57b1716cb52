#pragma once
// The reveal after painting: the player drags sideways to turn the piece by hand, and the
// painted result comes into view around it as it turns through a revolution.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class StencilControl : public engine::Component {
 public:
  static inline engine::Event<> EventOnEnd;
  static inline engine::Event<> EventOnReveal;
  // The reveal runs (set at creation): not on boss levels.
  static inline bool IsStencilArtAB = true;
  // Degrees of turn per unit of sideways drag (camera space, on the plane 5 units out).
  float sensivity = 5;
  float maxAngle = 360;
  float Angle() const { return angle; }

  void OnInput(engine::Vector2 delta);
  void OnStencilEnd();

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void OnPointerDown();
  virtual void UpdateStencil() {}
  virtual void OnStencilStart() {}

  float angle = -1;

 private:
  engine::Subscription m_Down, m_Drag;
  bool m_Active = false;
};

// The paint-reveal variant: the share of the turn goes to the wood as its paint threshold.
class StencilTextureControl : public StencilControl {
 public:
  static inline engine::Event<float> EventOnStencilUpdate;
  static inline engine::Event<> EventOnStencilPress;

 protected:
  void OnStencilStart() override { EventOnStencilPress.Fire(); }
  void UpdateStencil() override;
  void OnDestroy() override;
};
