#pragma once
// The player's paint: a finger held on the piece fills the ring for `paintDelay`, then
// every frame it stays down one stamp of the selected brush, in the selected colour, is
// laid into the canvas at the surface point under it.
#include "Finishing/BrushDatas.h"
#include "Finishing/PaintHold.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

class TexturePainter;
class PaintCursor;
class Brush;
namespace engine {
class ParticleSystem;
}

class Painter : public engine::Component {
 public:
  static inline engine::Event<> EventOnPaint;

  // The active tool's spray (taken from the tool model on each brush selection).
  engine::ParticleSystem* sprayParticles = nullptr;
  TexturePainter* texPaint = nullptr;
  PaintCursor* cursor = nullptr;
  BrushDatas brushDatas;
  float paintDelay = 1;
  // Which channel of the tool's colour mask takes the paint colour (0, 1 or 2).
  int mainColorId = 0;
  float saturationSub = 0.5f;
  // The stamp's alpha when the tool has no spray to take it from: a finger held still
  // builds the colour up over a few frames.
  float sprayAlpha = 0.55f;
  // One tool model per brush, in list order (null for a brush without one).
  std::vector<Brush*> brushModels;
  Brush* brushActive = nullptr;

  bool HasPaint() const { return m_HasPaint; }
  void SetHasPaint(bool v) { m_HasPaint = v; }
  bool IsPainting() const { return m_IsPainting; }
  void SetIsPainting(bool v);
  int BrushSelected() const { return m_BrushSelected; }
  bool BrushUnlocked(int i) const;
  engine::Color PaintColor() const { return m_Color; }
  bool CanPaint() const { return m_CanPaint; }
  void SetCanPaint(bool v) { m_CanPaint = v; }
  float HoldFill() const { return m_Hold.Fill(); }
  int StampsLaid() const { return m_Stamps; }
  // The current piece's mesh object, followed through piece changes.
  engine::Transform* LogTransform() const { return m_Mesh; }
  float Distance() const { return m_Distance; }
  BrushMovementDatas* MovementDatas() const { return m_MovementDatas; }
  // The object the tool models hang under (the painter's first child).
  engine::Transform* ToolHolder() const;

  // Scales every brush's stamp by value / the reference size 1. Each brush selection
  // sets the stamp from the brush again, so this lasts until the next SetBrush.
  float SpraySize() const { return 1.0f; }
  void SetSpraySize(float value) { m_StampScale = value > 0 && value < 10 ? value : 1.0f; }
  float StampScale() const { return m_StampScale; }

  // Selects brush i, through a rewarded video while it is locked.
  void SetBrush(int i);
  void OnColorChanged(engine::Color c);

  void OnPointerDown();
  void OnPointerUp();
  // The tool to its place over a surface point (logged and left alone without movement data).
  void UpdatePosition(engine::Vector3 point);
  // Presses the active tool's squashable part in (or lets it out) at `speed` weight a second.
  void BlendshapeBrush(bool active, float speed);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitBrush();
  void SelectBrush(int i);
  void UpdatePosToCursor();
  void OnDrag();
  void FollowWood();

  PaintHold m_Hold;
  std::vector<bool> m_Unlocked;
  engine::Color m_Color{0, 0, 0, 0};
  engine::Transform* m_Mesh = nullptr;
  BrushMovementDatas* m_MovementDatas = nullptr;
  float m_Distance = 2;
  int m_BrushSelected = 0;
  int m_Stamps = 0;
  float m_StampScale = 1;
  bool m_HasPaint = false;
  bool m_IsPainting = false;
  bool m_CanPaint = true;
};
