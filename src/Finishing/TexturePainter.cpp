/*
 * Turns a screen point into a stamp on the paint canvas. Paint casts a ray to the piece's mesh,
 * takes the texture coordinate it hits, sizes the stamp for the girth there and lets StampCanvas
 * write the pixels. OnStartPaint should run before a stroke, since it reads from the mesh the rows
 * that Paint passes on. The canvas is handed to the wood's material when painting starts and
 * emptied after each zone.
 */
#include "Finishing/TexturePainter.h"

#include <algorithm>
#include <cmath>

#include "Finishing/StencilTextureManager.h"
#include "Game/GameEvents.h"
#include "Lathe/Helper.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodShader.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"

void TexturePainter::Awake() {
  ClearRenderTex();
  Track(GameEvents::EventOnPainting.Subscribe([this] { ApplyToWood(); }));
  // Each zone starts on an empty canvas.
  Track(StencilTextureManager::EventOnStepOver.Subscribe([this] { ClearRenderTex(); }));
}

void TexturePainter::ApplyToWood() {
  Wood* wood = Wood::Instance();
  if (!wood || !wood->Material()) return;
  wood->Material()->SetTexture(WoodShaderProps::VarnishMap, m_Canvas->ColorTexture());
}

// Alpha has to be 0, not just the colour: StencilTextureManager counts any pixel with alpha above
// 0 as painted.
void TexturePainter::ClearRenderTex() { m_Canvas->ColorImage().Fill({0, 0, 0, 0}); }

bool TexturePainter::HitTestUVPosition(engine::Vector2 screen, engine::Vector2& uv, engine::RaycastHit& hit) const {
  engine::Camera* cam = Helper::MainCamera();
  if (!cam) return false;
  engine::RaycastHit h;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), h, kMaxRayLength)) return false;
  const auto* mc = dynamic_cast<const engine::MeshCollider*>(h.collider);
  if (!mc || !mc->CurrentMesh()) return false;
  // hit is written only once the collider is accepted, so a miss leaves the caller's value alone.
  // A texture coordinate that isn't finite still returns false, but with hit and uv already
  // filled.
  hit = h;
  uv = h.textureCoord;
  return std::isfinite(uv.x) && std::isfinite(uv.y);
}

void TexturePainter::OnStartPaint() {
  m_Flowing = true;
  // Reset first, so a piece without a usable mesh gets default rows and not those of the piece
  // before it.
  m_Rows = {};
  Wood* wood = Wood::Instance();
  const engine::Mesh* mesh = nullptr;
  if (wood && wood->mRenderer)
    if (auto* mc = wood->mRenderer->gameObject().GetComponent<engine::MeshCollider>()) mesh = mc->CurrentMesh();
  if (!mesh || !mesh->HasUVs()) return;
  // Starting from an inverted range lets the first coordinates set both ends. If all v are equal,
  // say 0.4, lo < hi fails and the default rows stay.
  float lo = 1, hi = 0;
  for (const engine::Vector2& t : mesh->UVs()) lo = std::min(lo, t.y), hi = std::max(hi, t.y);
  if (lo < hi) m_Rows = SideRows(m_Canvas->Height(), lo, hi);
}

bool TexturePainter::Paint(const BrushModel& brush, engine::Color tint, engine::Vector2 screen, engine::RaycastHit& hit,
                           float scale) {
  if (!brush._Sprite || brush._Sprite->Empty()) {
    // Paint can be called again and again in a stroke, so the brush's id is remembered to log its
    // missing sprite just once.
    if (m_NoSpriteBrush != brush._ID)
      engine::Log::Error("Brush " + std::to_string(brush._ID) + " has no stamp sprite: nothing is painted with it");
    m_NoSpriteBrush = brush._ID;
    return false;
  }
  engine::Vector2 uv;
  if (!HitTestUVPosition(screen, uv, hit)) return false;
  // Keep the stamp round on the piece: its width around is its height along the axis
  // over the girth at the touched point.
  const engine::Transform& t = hit.collider->transform();
  const engine::Vector3 local = t.InverseTransformPoint(hit.point), lossy = t.lossyScale();
  // The distance from the local y axis is the girth's radius. The lower limit keeps a touch near
  // the axis from dividing by almost nothing.
  const float radius = std::clamp(std::sqrt(local.x * local.x + local.z * local.z), 0.05f, 0.5f);
  const float along = std::abs(lossy.y), around = std::max(std::abs(lossy.x), 1e-4f);
  StampShape shape;
  shape.heightV = std::clamp(brush._Scale.y * scale, 0.005f, 1.0f);
  // Height along the axis divided by the circumference. With heightV 0.1, along 2, radius 0.25 and
  // around 1 this is 0.2 / 1.571, about 0.127; at radius 0.125 it doubles to about 0.255, so the
  // stamp covers the same distance on a thinner part.
  shape.widthU = std::clamp(shape.heightV * along / (2 * engine::kPi * radius * around), 0.002f, 1.0f);
  if (!StampCanvas(m_Canvas->ColorImage(), *brush._Sprite, uv, shape, engine::Color32::From(tint), m_Rows))
    return false;
  if (m_NoSpriteBrush == brush._ID) m_NoSpriteBrush = -1;
  return true;
}
