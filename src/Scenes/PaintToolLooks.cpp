/*
 * Builds the painting stage's models in code: a prefab for each paint tool and the sheet for the
 * wipe. GivePaintToolLooks picks a prefab and a holder rotation from each brush's _ID. The
 * prefab's lambda attaches the model, then gives the Brush component its colour mask, its squash
 * and its spray. BuildZoneWipe shares nothing with the brushes and puts its objects straight into
 * the scene.
 */
#include "Scenes/PaintToolLooks.h"

#include <algorithm>
#include <cmath>

#include "Finishing/Brush.h"
#include "Finishing/ColorMask.h"
#include "Finishing/StencilQuad.h"
#include "Lathe/SilhouetteOutline.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/ToolModels.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/MeshComponents.h"

namespace Scenes {
namespace {
namespace L = Layout;

// A fine mist out of the tool's tip towards the piece (its +z), in the paint colour.
engine::ParticleSystem* AddSpray(engine::GameObject& tool, float rate, float spread) {
  auto* obj = tool.scene().CreateObject("Spray", &tool.transform());
  auto* p = obj->AddComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->looping = true;
  p->rateOverTime = rate;
  // World space leaves droplets already in the air where they are, instead of dragging them along
  // with the moving tool.
  p->simulationSpace = engine::ParticleSimulationSpace::World;
  p->shape = engine::ParticleShape::Cone;
  p->shapeRadius = 0.004f;
  p->shapeAngle = spread;
  p->startSpeed = {0.7f, 1.3f};
  p->startLifetime = {0.18f, 0.32f};
  p->startSize = {0.018f, 0.045f};
  // Its alpha is also the stamps' alpha.
  p->startColor = {0.85f, 0.15f, 0.12f, 0.55f};
  p->colorOverLifetimeEnabled = true;
  // The colour keys stay white so the paint colour is not shifted; only alpha falls from 1 to 0,
  // so droplets fade instead of popping out.
  p->colorOverLifetime = engine::Gradient({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}, {0, 1}});
  // The cap is not reached at these rates: the can's 90 a second, each living at most 0.32 s,
  // keeps about 29 alive.
  p->maxParticles = 160;
  return p;
}

engine::Prefab SprayCanLook() {
  return {"SprayCan", [](engine::GameObject& g) {
            auto* brush = g.AddComponent<Brush>();
            // The attach call must fill this in, because the squash component is added to it
            // below.
            engine::GameObject* squash = nullptr;
            engine::GameObject* body = AttachSprayCanModel(g, squash);
            brush->_ColorMask = body->GetComponent<ColorMask>();
            brush->_AnimChangeColor = &body->transform();
            brush->_SkinnedMeshRenderer = squash->AddComponent<BrushSquash>();
            // Pressing shortens the tool to 72% along z and swells it slightly across; the
            // bristles below swell far more, by 30%.
            brush->_SkinnedMeshRenderer->pressedScale = {1.04f, 1.04f, 0.72f};
            brush->_ParticlesSystem = AddSpray(g, 90, 11);
          }};
}

engine::Prefab PaintBrushLook(float size) {
  // The size is captured by value because the prefab keeps the lambda after this call has
  // returned.
  return {"PaintBrush", [size](engine::GameObject& g) {
            auto* brush = g.AddComponent<Brush>();
            engine::GameObject* squash = nullptr;
            engine::GameObject* bristles = AttachPaintBrushModel(g, size, squash);
            brush->_ColorMask = bristles->GetComponent<ColorMask>();
            brush->_AnimChangeColor = &bristles->transform();
            brush->_SkinnedMeshRenderer = squash->AddComponent<BrushSquash>();
            brush->_SkinnedMeshRenderer->pressedScale = {1.3f, 1.3f, 0.72f};
            brush->_SkinnedMeshRenderer->tinted = bristles->GetComponent<engine::MeshRenderer>();
            // A few flecks thrown off the bristles.
            brush->_ParticlesSystem = AddSpray(g, 25, 35);
          }};
}

// A soft-edged sheet: opaque across the middle, fading out over its last eighths.
std::shared_ptr<engine::Texture> WipeTexture() {
  // Drawn on the first call and shared by later ones.
  static const std::shared_ptr<engine::Texture> tex = [] {
    constexpr int kW = 64, kH = 16;
    engine::Image img(kW, kH, {255, 255, 255, 0});
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / kW, v = (static_cast<float>(y) + 0.5f) / kH;
        // Full strength is reached an eighth of the width in, 8 of 64 pixels. At x = 0, u is
        // 0.0078 and edge is 0.0625.
        const float edge = std::clamp(std::min(u, 1 - u) * 8, 0.0f, 1.0f);
        // The long sides fade over a fifth of the height, so the three outer rows on each side are
        // softened: 0.16, 0.47, 0.78.
        const float side = std::clamp(std::min(v, 1 - v) * 5, 0.0f, 1.0f);
        // The sine adds a faint ripple along the sheet, holding the middle between 0.8 and 1.
        const float a = edge * side * (0.9f + 0.1f * std::sin(u * 18.0f));
        img.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255))});
      }
    return std::make_shared<engine::Texture>(std::move(img));
  }();
  return tex;
}

}  // namespace

void GivePaintToolLooks(BrushDatas& brushes) {
  for (BrushModel& m : brushes.m_BrushModels) {
    // Any _ID other than 0 gets the brush model, so a new spray-like tool needs its own case here.
    if (m._ID == 0) {
      m._BrushPrefab = SprayCanLook();
      m._BrushRotationOffset = {0, -20, 0};
    } else {
      m._BrushPrefab = PaintBrushLook(m._ID == 2 ? 1.5f : 1.0f);
      // Leant back so its handle comes towards the viewer and down the screen.
      m._BrushRotationOffset = {0, -50, 0};
    }
  }
}

void BuildZoneWipe(engine::Scene& s) {
  // Level with the piece in its painting pose, just over its top.
  auto* wipe = s.CreateObject("ZoneWipe");
  // The piece's origin is at x 0.5 but its body is centred on x 0, so only z is taken from its
  // position.
  wipe->transform().setPosition({0, 1.0f, L::kPiecePosition.z + 0.15f});
  auto* quadObj = s.CreateObject("WipeSheet", &wipe->transform());
  quadObj->AddComponent<engine::MeshFilter>()->mesh = SilhouetteOutline::GroundQuad(1, 0.55f);
  auto* r = quadObj->AddComponent<engine::MeshRenderer>();
  auto mat = std::make_shared<engine::Material>("Sprites/Default");
  mat->SetColor("_Color", {1.0f, 0.97f, 0.9f, 0.92f});
  mat->SetTexture("_MainTex", WipeTexture());
  mat->state.transparent = true;
  mat->state.cull = engine::CullMode::Off;
  // Without depth writes, the sheet's see-through edges cannot hide things drawn after it.
  mat->state.depthWrite = false;
  mat->state.renderQueue = engine::RenderQueue::kTransparent;
  r->setMaterial(mat);
  r->sortingOrder = 12;
  auto* quad = wipe->AddComponent<StencilQuad>();
  quad->m_Quad = &quadObj->transform();
  quad->m_QuadRenderer = r;
}

}  // namespace Scenes
