#pragma once
#include "Game/Singleton.h"

// Turns the pointer's per-frame movement, as the input layer measures it, into drag deltas
// in the main camera's space.
class DragReader : public Singleton<DragReader> {
 public:
  float sensivity = 1;
  engine::Vector3 lastPos;
  bool isPointerDown = false;

  static inline engine::Event<> EventOnPointerDown;
  static inline engine::Event<> EventOnPointerUp;
  static inline engine::Event<engine::Vector2> EventOnDragCamSpace;
  static inline engine::Event<engine::Vector2> EventOnDragScreenSpace;

  void OnPointerDown();
  void OnPointerUp();
  // Starts the next drag from where the pointer is now (no jump after a camera move).
  void Reset();

  // The pointer on the plane 5 units in front of the main camera, in camera space.
  static bool PointerCamPosition(engine::Vector3& out);
  // A screen point on that plane, in camera space.
  static bool CamPosition(engine::Vector2 screen, engine::Vector3& out);

 protected:
  void Update() override;
  void OnDestroy() override;
};

// The full-screen drag area: hands pointer presses and releases to the drag reader when
// no interface element above it took them. With no interface at all every press is free.
class DragArea : public engine::Component {
 protected:
  void Awake() override;
};
