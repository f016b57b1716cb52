/*
 * Moves the painter's transform after the finger. InitMover must bind a painter first; until then
 * moves do nothing. Each Move picks an outward direction for the touched point and passes it to
 * Hover, which advances the current pose through HoverStep and writes it back. The brush variant
 * also runs a lift tween on that same transform, so it ends the tween before moving the tool
 * itself.
 */
#include "Finishing/BrushMovementDatas.h"

#include <algorithm>
#include <cmath>

#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Lathe/DragReader.h"
#include "Lathe/Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"

using engine::Quaternion;
using engine::Vector3;

BrushPose HoverStep(const BrushPose& current, Vector3 point, Vector3 normal, float distance, Vector3 up, float dt,
                    float moveRate, float turnRate) {
  BrushPose next = current;
  // A paused or invalid frame leaves the pose unchanged.
  if (!std::isfinite(dt) || dt <= 0) return next;
  const Vector3 target = point + normal * distance;
  // At 60 frames a second a rate of 10 covers about a sixth of the remaining way; a rate of 500
  // gives over 8, clamped to 1, so it arrives within the frame.
  next.position = Vector3::Lerp(current.position, target, std::clamp(dt * moveRate, 0.0f, 1.0f));
  next.rotation =
      Quaternion::Lerp(current.rotation, Quaternion::LookRotation(-normal, up), std::clamp(dt * turnRate, 0.0f, 1.0f));
  return next;
}

Vector3 OutFromAxis(Vector3 point, Vector3 axisOrigin, Vector3 axisDirection, Vector3 fallback) {
  const Vector3 axis = axisDirection.Normalized();
  const Vector3 rel = point - axisOrigin;
  // Removing the part along the axis leaves the sideways offset: with a vertical axis through the
  // origin, (3, 5, 0) becomes (3, 0, 0) and the result is (1, 0, 0).
  const Vector3 radial = rel - axis * Vector3::Dot(rel, axis);
  const float len = radial.Length();
  // On the axis the offset has no usable direction, and dividing by its length would blow up.
  return len > 1e-5f && std::isfinite(len) ? radial / len : fallback;
}

void BrushMovementDatas::InitMover() {
  // An existing binding is kept, which prevents double subscription. ResetMover has to run before
  // this object can bind to another scene's painter.
  if (m_Painter) return;
  PaintingManager* manager = PaintingManager::Instance();
  m_Painter = manager ? manager->painter : nullptr;
  if (!m_Painter) return;
  m_Down = DragReader::EventOnPointerDown.Subscribe([this] { OnPainterDown(); });
  m_Up = DragReader::EventOnPointerUp.Subscribe([this] { OnPainterUp(); });
}

void BrushMovementDatas::ResetMover() {
  m_Painter = nullptr;
  m_Down = {};
  m_Up = {};
}

void BrushMovementDatas::Hover(Vector3 point, Vector3 normal, float turnRate) {
  if (!m_Painter) return;
  engine::Transform& t = m_Painter->transform();
  const engine::Transform* wood = m_Painter->LogTransform();
  // The tool's up follows the piece's axis, pointing from its top to its base.
  const Vector3 up = wood ? -wood->TransformDirection({0, 1, 0}) : Vector3{1, 0, 0};
  const BrushPose now{t.position(), t.rotation()};
  const BrushPose next =
      HoverStep(now, point, normal, m_Painter->Distance(), up, engine::Time::deltaTime(), 10.0f, turnRate);
  t.setPosition(next.position);
  t.setRotation(next.rotation);
}

namespace {
Vector3 SurfaceNormal(const Painter& p, Vector3 point) {
  const engine::Transform* wood = p.LogTransform();
  if (!wood) return {0, 1, 0};
  return OutFromAxis(point, wood->position(), wood->TransformDirection({0, 1, 0}), {0, 1, 0});
}

// Towards the main camera, for a tool that should keep to the side of the piece in view.
Vector3 TowardViewer() {
  engine::Camera* cam = Helper::MainCamera();
  // The camera looks along its forward, so the reverse points back to the viewer.
  return cam ? -cam->transform().forward() : Vector3{0, 1, 0};
}
}  // namespace

void BrushMovementDatas::MoveBrush(Vector3 position) {
  if (!m_Painter) return;
  Hover(position, SurfaceNormal(*m_Painter, position), 10.0f);
}

void BrushMovementDataBrush::MoveBrush(Vector3 position) {
  if (!m_Painter) return;
  // A lift still running from the last release would pull the tool away while the finger moves it.
  if (m_Lift && m_Lift->IsActive()) m_Lift->Kill();
  const float k = std::clamp(towardViewer, 0.0f, 1.0f);
  const Vector3 out = SurfaceNormal(*m_Painter, position) * (1 - k) + TowardViewer() * k;
  const float len = out.Length();
  // The blend of two unit vectors is generally shorter than 1, and opposite ones can cancel out at
  // k = 0.5, so it is normalised with a fallback.
  Hover(position, len > 1e-5f ? out / len : Vector3{0, 1, 0}, 500.0f);
}

void BrushMovementDataBrush::OnPainterDown() {}

void BrushMovementDataBrush::OnPainterUp() {
  if (!m_Painter) return;
  // Finishing the earlier lift first makes the new one start from its end position, not from
  // partway.
  if (m_Lift && m_Lift->IsActive()) m_Lift->Complete();
  engine::Transform& t = m_Painter->transform();
  // The tool faces the surface, so minus forward backs it away. The tween is tied to the painter's
  // life because this data can outlive the scene.
  m_Lift = engine::Tweens::Move(t, t.position() - t.forward() * 0.25f, 0.25f, m_Painter->LifeToken());
}
