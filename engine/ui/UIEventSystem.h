#pragma once
// Touch dispatch for the interface, once per frame. A press goes to the topmost element
// under the finger that takes touches (a graphic with raycastTarget on, under groups that
// block raycasts); the control above that element (a button, a slider...) keeps the touch
// until release. A press that no element takes is announced as unclaimed: the game's drag
// area listens for it, so carving works wherever the interface leaves the screen free.
//
// The work runs from the Update of the first enabled UIEventSystem component; canvases and
// the drag area make one when there is none, so a scene never has to remember it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIElementCollector.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine::ui {

// The touch in progress.
struct UITouch {
  Handle<Component> owner;  // the control that holds the touch
  UIPointerHandler* handler = nullptr;
  Handle<Component> scrollOwner;  // a scroll view above it that may take the drag over
  UIPointerHandler* scroll = nullptr;
  Vector2 pressPosition, lastPosition;
  float threshold = 0;  // pixels
  bool claimed = false, unclaimed = false;
};

class UIEventSystem : public Component {
 public:
  UIEventSystem();
  ~UIEventSystem() override;

  static Event<>& UnclaimedPointerDown() { return s_UnclaimedDown; }
  static Event<>& UnclaimedPointerUp() { return s_UnclaimedUp; }

  // Makes one on an object of its own in the persistent scene unless a live one exists,
  // so touch dispatch outlives the panel or level that asked for it.
  static void EnsureExists();
  // The topmost object that would take a touch at this screen point (null: none).
  static GameObject* Raycast(Vector2 screenPosition);
  // Whether the current touch was taken by the interface.
  static bool PointerClaimed() { return s_State.claimed; }
  // Reads this frame's pointer and dispatches it (the driving component calls it).
  static void ProcessPointer();
  // Forgets the touch in progress (scene changes in tests).
  static void Reset();

  // A press may travel this far (layout units) before a scroll view takes it over.
  static constexpr float kDragThreshold = 14.0f;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  static void BeginPress(Vector2 p);
  static void Move(Vector2 p);
  static void EndPress(Vector2 p);
  static UIPointerHandler* Held();
  // The control responsible for a hit object: the first handler up from it.
  static UIPointerHandler* HandlerFor(GameObject* obj, Component** owner);

  static inline Event<> s_UnclaimedDown, s_UnclaimedUp;
  static inline UITouch s_State;
  static inline Handle<UIEventSystem> s_Driver;
  static inline std::vector<UIEventSystem*> s_All;
  static inline UIElementCollector s_Collector;
};

}  // namespace engine::ui
