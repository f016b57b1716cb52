/*
 * Turns pointer presses and movement into events that other code subscribes to. DragArea forwards
 * unclaimed presses and releases to the DragReader instance, whose isPointerDown flag then lets
 * Update report movement each frame.
 */
#include "Lathe/DragReader.h"

#include "Game/LevelView.h"
#include "Lathe/Helper.h"
#include "engine/core/Input.h"
#include "engine/ui/UIEventSystem.h"

using engine::Vector2;
using engine::Vector3;

// Returns false and leaves out untouched when there is no main camera.
bool DragReader::CamPosition(engine::Vector2 screen, Vector3& out) {
  engine::Camera* cam = Helper::MainCamera();
  if (!cam) return false;
  const engine::Transform& t = cam->transform();
  engine::Ray ray = cam->ScreenPointToRay(screen);
  Vector3 planePoint = t.TransformPoint({0, 0, 5});
  Vector3 hit = Helper::RayPlaneIntersection(ray, planePoint, -t.forward());
  out = t.InverseTransformPoint(hit);
  return true;
}

bool DragReader::PointerCamPosition(Vector3& out) { return CamPosition(engine::Input::pointerPosition(), out); }

void DragReader::Update() {
  if (!isPointerDown) return;
  const LevelView* level = LevelView::Current();
  // A pause drops the movement but keeps the press, so the drag goes on afterwards without a new
  // press.
  if (level && level->IsPause()) return;
  // The input layer measures the pointer's movement; here it only changes space.
  const Vector2 screenDelta = engine::Input::pointerDelta();
  if (screenDelta == Vector2{}) return;
  const Vector2 p = engine::Input::pointerPosition();
  Vector3 cur, prev;
  // Both points go through the camera's present pose, so a camera that moved since the last frame
  // adds nothing to the drag.
  if (!CamPosition(p, cur) || !CamPosition(p - screenDelta, prev) || cur == prev) return;
  if (EventOnDragScreenSpace.HasSubscribers()) EventOnDragScreenSpace.Fire(screenDelta * sensivity);
  lastPos = cur;
  Vector3 d = (cur - prev) * sensivity;
  EventOnDragCamSpace.Fire({d.x, d.y});
}

void DragReader::OnPointerDown() {
  PointerCamPosition(lastPos);
  isPointerDown = true;
  EventOnPointerDown.Fire();
}

void DragReader::OnPointerUp() {
  isPointerDown = false;
  EventOnPointerUp.Fire();
}

void DragReader::Reset() {
  if (isPointerDown) PointerCamPosition(lastPos);
}

void DragReader::OnDestroy() {
  // The events are static, so a duplicate that cleared them would cut off the subscribers of the
  // surviving instance.
  if (IsDuplicate()) return;
  EventOnPointerDown.Clear();
  EventOnPointerUp.Clear();
  EventOnDragCamSpace.Clear();
  EventOnDragScreenSpace.Clear();
}

void DragArea::Awake() {
  using engine::ui::UIEventSystem;
  UIEventSystem::EnsureExists();
  Track(UIEventSystem::UnclaimedPointerDown().Subscribe([this] {
    DragReader* reader = DragReader::Instance();
    if (reader && isActiveAndEnabled()) reader->OnPointerDown();
  }));
  // The release always reaches a reader that is down, so a drag never sticks.
  Track(UIEventSystem::UnclaimedPointerUp().Subscribe([] {
    DragReader* reader = DragReader::Instance();
    if (reader && reader->isPointerDown) reader->OnPointerUp();
  }));
}
