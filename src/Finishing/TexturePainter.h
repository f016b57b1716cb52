#pragma once
// The paint canvas: a render target laid over the piece by the wood material, the hit
// test that finds the texture coordinate under a screen point, and the stamp placement.
#include <memory>

#include "Finishing/BrushDatas.h"
#include "Finishing/PaintStamp.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/RenderTarget.h"

class TexturePainter : public engine::Component {
 public:
  static constexpr int kCanvasSize = 512;
  static constexpr float kMaxRayLength = 200;

  const std::shared_ptr<engine::RenderTarget>& Canvas() const { return m_Canvas; }

  // Ray from the main camera through `screen`; only a mesh collider with a mesh counts.
  bool HitTestUVPosition(engine::Vector2 screen, engine::Vector2& uv, engine::RaycastHit& hit) const;
  // One stamp of `brush` tinted `tint` at the surface under `screen`. False on a miss or
  // when the brush has no sprite (logged once per brush until the next success).
  bool Paint(const BrushModel& brush, engine::Color tint, engine::Vector2 screen, engine::RaycastHit& hit,
             float scale = 1);
  void ClearRenderTex();
  // Paint flows: the rows the piece's side covers are read from its mesh once here.
  void OnStartPaint();
  void OnEndPaint() { m_Flowing = false; }
  bool Flowing() const { return m_Flowing; }
  // Hands the canvas to the current piece's material.
  void ApplyToWood();

 protected:
  void Awake() override;

 private:
  // Made with the component so the scene can hand it out before the first frame.
  std::shared_ptr<engine::RenderTarget> m_Canvas = engine::RenderTarget::Create(kCanvasSize, kCanvasSize);
  StampRows m_Rows;
  bool m_Flowing = false;
  int m_NoSpriteBrush = -1;
};
