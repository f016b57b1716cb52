/*
 * Turns each frame's pointer state into calls on the one handler that holds the touch. One enabled
 * component acts as driver, and its Update opens, moves or closes the single shared UITouch. A
 * press raycasts the collected elements, climbs from the hit to a handler and may also note a
 * drag-taking handler higher up, which replaces the first once the finger has gone far enough. A
 * press that hits nothing fires the unclaimed events instead.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Each instance stays listed for its whole lifetime, so the raw pointers in s_All are valid
// whenever EnsureExists walks them.
UIEventSystem::UIEventSystem() { s_All.push_back(this); }
UIEventSystem::~UIEventSystem() { std::erase(s_All, this); }

void UIEventSystem::EnsureExists() {
  for (const UIEventSystem* e : s_All)
    if (!e->IsDestroyed()) return;
  SceneManager::Persistent().CreateObject("UI Event System")->AddComponent<UIEventSystem>();
}

void UIEventSystem::Update() {
  UIEventSystem* driver = s_Driver.Get();
  // Only the driver dispatches, so several components cannot send the same press twice in a frame.
  // Another takes over when the driver is gone or no longer active and enabled.
  if (driver && driver != this && driver->isActiveAndEnabled()) return;
  s_Driver = HandleOf(this);
  ProcessPointer();
}

void UIEventSystem::OnDisable() {
  if (s_Driver.Get() == this) s_Driver.Reset();
}

void UIEventSystem::Reset() { s_State = UITouch{}; }

GameObject* UIEventSystem::Raycast(Vector2 p) {
  s_Collector.Collect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const auto& elements = s_Collector.Elements();
  // The renderer paints this same list front to back of the vector, so the last match is the one
  // on top.
  for (size_t i = elements.size(); i-- > 0;) {
    const UIElement& e = elements[i];
    if (e.graphic->raycastTarget && e.blocksRaycasts && e.rect.Contains(p) && e.clip.Contains(p))
      return &e.graphic->gameObject();
  }
  return nullptr;
}

UIPointerHandler* UIEventSystem::HandlerFor(GameObject* obj, Component** owner) {
  // An object's own components are tested before the Canvas check, so a handler on the canvas
  // object is still found, but nothing above it is.
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h && c->isActiveAndEnabled()) {
        *owner = c.get();
        return h;
      }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  *owner = nullptr;
  return nullptr;
}

// The handler is a raw pointer and may be used only while the owner's handle still resolves; a
// control destroyed mid-touch gives null here.
UIPointerHandler* UIEventSystem::Held() { return s_State.owner ? s_State.handler : nullptr; }

void UIEventSystem::ProcessPointer() {
  const Vector2 p = Input::pointerPosition();
  if (Input::pointerPressedThisFrame())
    BeginPress(p);
  else if (Input::pointerHeld())
    Move(p);
  // Tested apart from the press, so a tap that begins and ends within one frame still gets both
  // calls, in order.
  if (Input::pointerReleasedThisFrame()) EndPress(p);
}

void UIEventSystem::BeginPress(Vector2 p) {
  // A press while an old touch is still open (a release lost to a focus change) ends it.
  if (UIPointerHandler* old = Held()) old->OnPointerCancel();
  if (s_State.unclaimed) s_UnclaimedUp.Fire();
  s_State = UITouch{};
  s_State.pressPosition = s_State.lastPosition = p;
  GameObject* hit = Raycast(p);
  if (!hit) {
    s_State.unclaimed = true;
    s_UnclaimedDown.Fire();
    return;
  }
  // A hit claims the touch even if no handler is found, so a plain picture also keeps the press
  // from the unclaimed listeners.
  s_State.claimed = true;
  // At a canvas scale of 2 the finger must travel more than 14 * 2 = 28 pixels.
  s_State.threshold = kDragThreshold * CanvasScaleOf(*hit);
  Component* owner = nullptr;
  UIPointerHandler* h = HandlerFor(hit, &owner);
  if (h) {
    s_State.owner = owner->HandleOf(owner);
    s_State.handler = h;
  }
  // A scroll view above the control (or above a plain picture inside it) may take the drag.
  if (!h || !h->TakesOverDrags()) {
    for (Transform* t = owner ? owner->transform().parent() : &hit->transform(); t; t = t->parent()) {
      Component* scrollOwner = nullptr;
      UIPointerHandler* s = HandlerFor(&t->gameObject(), &scrollOwner);
      if (!s) break;
      if (s->TakesOverDrags()) {
        s_State.scrollOwner = scrollOwner->HandleOf(scrollOwner);
        s_State.scroll = s;
        break;
      }
      // The loop step now goes to this object's parent, so the search does not find the same
      // handler again.
      t = &scrollOwner->transform();
    }
  }
  if (h) h->OnPointerDown({p, p, {0, 0}, true});
}

void UIEventSystem::Move(Vector2 p) {
  if (!s_State.claimed || p == s_State.lastPosition) return;
  const Vector2 delta = p - s_State.lastPosition;
  s_State.lastPosition = p;
  UIPointerHandler* h = Held();
  // Distance is measured straight from the press, not along the path. With a threshold of 28, a
  // press at (100, 100) moved to (100, 130) passes at 30, and the new holder's first drag has
  // delta (0, 30).
  if (s_State.scroll && s_State.scrollOwner && (!h || !h->KeepsDrags()) &&
      (p - s_State.pressPosition).Length() > s_State.threshold) {
    if (h) h->OnPointerCancel();
    s_State.owner = s_State.scrollOwner;
    s_State.handler = s_State.scroll;
    s_State.scrollOwner.Reset();
    s_State.scroll = nullptr;
    h = s_State.handler;
    h->OnPointerDown({p, s_State.pressPosition, {0, 0}, true});
    // The whole way from the press counts, so the content stays under the finger.
    h->OnPointerDrag({p, s_State.pressPosition, p - s_State.pressPosition, true});
    return;
  }
  if (h) h->OnPointerDrag({p, s_State.pressPosition, delta, true});
}

void UIEventSystem::EndPress(Vector2 p) {
  if (s_State.unclaimed) {
    s_State = UITouch{};
    s_UnclaimedUp.Fire();
    return;
  }
  UIPointerHandler* h = Held();
  const Vector2 press = s_State.pressPosition, last = s_State.lastPosition;
  // Cleared before any callback, hence the copies above; PointerClaimed is already false inside
  // OnPointerUp.
  s_State = UITouch{};
  if (!h) return;
  Component* overOwner = nullptr;
  // Handlers are compared, not objects, so a release over another graphic of the same control
  // counts as inside.
  const bool inside = HandlerFor(Raycast(p), &overOwner) == h;
  h->OnPointerUp({p, press, p - last, inside});
}

}  // namespace engine::ui
