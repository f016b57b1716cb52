/*
 * Turns a drag delta into a tool step, a cut in the piece and contact events. Move first tests the
 * full step without cutting, shortens it if it touches wood, and then has OnIntersection cut along
 * the shortened step. The head's position is what is tested and limited; the whole object follows
 * it. Move does nothing before EventOnStartGame.
 */
#include "Lathe/AvatarMovement.h"

#include <cmath>

#include "Game/GameEvents.h"
#include "Game/LevelView.h"
#include "Lathe/Chisel.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Wood.h"
#include "engine/scene/Camera.h"

using engine::Vector3;

void AvatarMovement::Awake() {
  cutter = gameObject().GetComponent<Chisel>();
  if (!head) head = &transform();
  Track(GameEvents::EventOnStartGame.Subscribe([this] { m_CanMove = true; }));
}

const engine::AnimationCurve& AvatarMovement::Curve() const {
  static const engine::AnimationCurve kFlat = engine::AnimationCurve::Constant(0, 1, 0.5f);
  return cutter ? cutter->curve : kFlat;
}

Vector3 AvatarMovement::HeadPosition() const { return head->position(); }

void AvatarMovement::OnIntersection(Vector3& /*p*/, Vector3 a, Vector3 b, Vector3 s, MeshDeform& meshDef) {
  meshDef.Intersects(interLoops, a, b, s, Curve(), true, CheckWoodForCut(), nullptr);
}

void AvatarMovement::Move(engine::Vector2 dt) {
  if (!m_CanMove) return;
  Wood* wood = Wood::Instance();
  if (!wood || !wood->meshDef) return;
  MeshDeform& piece = *wood->meshDef;

  const Vector3 disp{dt.x, 0, dt.y};
  const Vector3 pos = transform().position();
  const Vector3 h = head->position();
  Vector3 p = h + disp;
  const Vector3 s = head->rotation() * head->lossyScale();
  auto order = [&](Vector3& a, Vector3& b) {
    // The piece's local up points to world -x: moving +x lowers the ring height.
    if (disp.x > 0) {
      a = p;
      b = h;
    } else {
      a = h;
      b = p;
    }
  };
  Vector3 a, b;
  order(a, b);
  piece.Intersects(interLoops, a, b, s, Curve(), false, CheckWoodForCut(), &startInterLoops);

  PerfectShapeController* perfect = PerfectShapeController::Instance();
  const bool overcut = perfect && perfect->IsLoopsOverCutted(startInterLoops, 0.01f);

  if (!interLoops.empty()) {
    const float k = perfect && perfect->IsLoopsOverCutted(interLoops, 0) ? overCutResistence : resistence;
    // Only a share of the drag is kept: at the default values a step of 0.2 becomes 0.1 in wood,
    // or 0.02 where the loops are overcut.
    p = h + Vector3::ClampMagnitude(disp, k * disp.Length());
    order(a, b);
    OnIntersection(p, a, b, s, piece);
  }

  // Tested anew, since the cutting pass writes interLoops again for the shortened step.
  if (!interLoops.empty()) {
    const int mid = (interLoops.front() + interLoops.back()) / 2;
    const Vector3 q = piece.GetLoopPos(mid);
    EventOnCut.Fire(interLoops, q);
    EventOnIntersection.Fire(q, overcut);
  } else if (perfect) {
    const float d = perfect->GetDistanceFromLoop(startInterLoops, h.z);
    if (std::isfinite(d) && d > m_NoIntersectionMargin) EventOnNoIntersection.Fire();
  }

  const float pieceZ = piece.transform().position().z;
  // Keeps the head's z extent from passing the piece's own z; the limit of -2 is applied last and
  // so wins.
  if (p.z + s.z > pieceZ) p.z = pieceZ - s.z;
  p.z = std::max(p.z, -2.0f);

  const LevelView* level = LevelView::Current();
  if (engine::Camera* cam = level ? level->SilhouetteCamera() : nullptr) {
    // World x of the screen's left edge, mirrored for the right: with e = -1, p.x stays within
    // -1.125 to 1.125.
    const float e = cam->ScreenToWorldPoint({0, 0, 0}).x;
    p.x = std::clamp(p.x, e - offsetClampPosition, offsetClampPosition - e);
  }
  // pos - h is the offset from head to object, so the object moves exactly as far as the head.
  transform().setPosition(pos - h + p);
}
