#pragma once
// How a brush's tool model follows the finger over the piece. The tool hovers `_Distance`
// off the touched surface point, straight out from the turning axis, and faces the
// point; it glides there a little each frame rather than jumping. The data outlives a
// scene, so the binding to a painter is made and undone explicitly.
#include "engine/animation/Tween.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class Painter;

struct BrushPose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// The pose one frame nearer to hovering `distance` off `point` along `normal` (unit,
// out of the surface), facing the point, with its up along `up`. `moveRate` and
// `turnRate` are the share of the way covered per second (clamped to the whole way).
BrushPose HoverStep(const BrushPose& current, engine::Vector3 point, engine::Vector3 normal, float distance,
                    engine::Vector3 up, float dt, float moveRate, float turnRate);

// The direction straight out of a turned piece at `point`: away from the nearest point of
// the axis through `axisOrigin` along `axisDirection`. Falls back to `fallback` on the axis.
engine::Vector3 OutFromAxis(engine::Vector3 point, engine::Vector3 axisOrigin, engine::Vector3 axisDirection,
                            engine::Vector3 fallback);

// The spray: hovers off the surface and turns to it gently.
class BrushMovementDatas {
 public:
  virtual ~BrushMovementDatas() { ResetMover(); }
  float _Distance = 2;
  Painter* m_Painter = nullptr;

  void Move(engine::Vector3 position) { MoveBrush(position); }
  // Binds to the scene's painter and listens to the finger going down and up (once).
  void InitMover();
  void ResetMover();

 protected:
  virtual void MoveBrush(engine::Vector3 position);
  virtual void OnPainterDown() {}
  virtual void OnPainterUp() {}
  // The hover step shared by the variants.
  void Hover(engine::Vector3 point, engine::Vector3 normal, float turnRate);

 private:
  engine::ScopedSubscription m_Down, m_Up;
};

// The brush: leans towards the viewer so its bristles stay on the side of the piece the
// player sees, turns to the surface at once, and lifts off when the finger is released.
class BrushMovementDataBrush : public BrushMovementDatas {
 public:
  // How far the brush leans from straight out of the surface towards the viewer, 0..1.
  float towardViewer = 0.6f;

 protected:
  void MoveBrush(engine::Vector3 position) override;
  void OnPainterDown() override;
  void OnPainterUp() override;

 private:
  engine::TweenPtr m_Lift;
};
