#pragma once
// The reveal's hints: StencilUIControl shows its content and hand in STENCIL, with the
// objects meant only for before the first touch (the stencil panel) hidden at that
// touch, and everything hidden when the reveal ends. HandHint shows a hand until the
// next touch, swinging it sideways the way the player should swipe.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class StencilUIControl : public engine::Component {
 public:
  engine::GameObject* content = nullptr;
  engine::GameObject* hand = nullptr;
  std::vector<engine::GameObject*> showBeforeInput;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(bool show);
  void HideBeforeInput();
  engine::Subscription m_Down;
};

class HandHint : public engine::Component {
 public:
  engine::GameObject* hand = nullptr;
  // Layout units either side of the hand's place.
  float swing = 160;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Subscription m_Down;
  float m_Time = 0;
  float m_HomeX = 0;
  bool m_HomeKnown = false;
};
