// Particles drawn through the main camera over the 3D picture, and the frame loop that
// must not touch the heap once effects are running.
#include <gtest/gtest.h>

#include "engine/particles/ParticleRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneRenderer.h"
#include "particles/ParticleTestScene.h"
#include "support/HeapCounter.h"

using namespace engine;
using particle_test::ParticleScene;

namespace {

class ParticleDrawing : public ParticleScene {
 protected:
  void SetUp() override {
    ParticleScene::SetUp();
    Screen::SetSize(100, 100);
    // Orthographic, 10 world units tall: 10 pixels per unit, origin at the centre.
    GameObject* go = CreateObject("camera");
    go->transform().setPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Black();
    screen.Clear(Color::Black());
  }
  // One still particle of `size` world units at the object's position.
  ParticleSystem* Dot(Vector3 at, Color color, float size = 1) {
    ParticleSystem* ps = MakeSystem(
        [&](ParticleSystem& p) {
          p.playOnAwake = false;
          p.startSpeed = 0;
          p.shapeRadius = 0;
          p.startSize = size;
          p.startColor = color;
          p.texture = Texture::Create(4, 4, {255, 255, 255, 255});
        },
        at);
    ps->Emit(1);
    return ps;
  }
  Color32 At(int x, int y) const { return screen.ColorImage().GetPixel(x, y); }

  Camera* camera = nullptr;
  RenderTarget screen{100, 100};
};

TEST_F(ParticleDrawing, SizeInWorldUnitsBecomesPixelsAtTheProjectedPoint) {
  Dot({2, -1, 0}, {1, 0, 0, 1});  // lands at pixel (70, 40), 10 pixels wide
  SceneRenderer::Get().RenderAll(screen);
  EXPECT_EQ(ParticleRenderer::Get().lastDrawCount(), 1);
  EXPECT_EQ(At(70, 40), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(66, 36), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(63, 40), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(At(70, 47), (Color32{0, 0, 0, 255}));

  camera->orthographic = false;  // perspective: the same dot shrinks with distance
  camera->fieldOfView = 90;      // 100 pixels cover 2 * 10 units at the dot's depth
  screen.Clear(Color::Black());
  ParticleRenderer::Get().Draw(*camera, screen);
  EXPECT_EQ(At(60, 45), (Color32{255, 0, 0, 255}));  // half the pixels per unit: 5 wide
  EXPECT_EQ(At(58, 46), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(56, 45), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(At(60, 49), (Color32{0, 0, 0, 255}));
}

TEST_F(ParticleDrawing, FartherParticlesAreDrawnFirstAndBlendUnderNearerOnes) {
  Dot({0, 0, -2}, {0, 0, 1, 0.5f});  // near, half transparent, made first
  Dot({0, 0, 3}, {1, 0, 0, 1});      // far and opaque
  ParticleRenderer::Get().Draw(*camera, screen);
  const Color32 c = At(50, 50);
  EXPECT_NEAR(c.r, 128, 2);  // red seen through the blue
  EXPECT_NEAR(c.b, 128, 2);
}

TEST_F(ParticleDrawing, CulledLayersBehindTheCameraAndNoCameraDrawNothing) {
  ParticleSystem* ps = Dot({0, 0, 0}, Color::White());
  ps->gameObject().setLayer(5);
  camera->cullingMask = ~(1u << 5);
  ParticleRenderer::Get().Draw(*camera, screen);
  EXPECT_EQ(ParticleRenderer::Get().lastDrawCount(), 0);

  camera->cullingMask = ~0u;
  ps->transform().setPosition({0, 0, -20});  // behind the camera
  ParticleRenderer::Get().Draw(*camera, screen);
  EXPECT_EQ(ParticleRenderer::Get().lastDrawCount(), 0);

  ps->transform().setPosition({0, 0, 0});
  camera->setEnabled(false);
  ParticleRenderer::Get().DrawAll(screen);
  EXPECT_EQ(ParticleRenderer::Get().lastDrawCount(), 0);
  EXPECT_EQ(At(50, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(ParticleDrawing, RunningEffectsNeitherAllocateNorMoveTheirStorage) {
  const bool counting = heap_counter::Available();  // not under the address sanitizer
  ParticleSystem* shavings = MakeSystem([](ParticleSystem& p) {
    p.rateOverTime = 120;
    p.bursts = {{0, 40}, {0.25f, 20, 2, 0.1f}};
    p.duration = 0.5f;
    p.startLifetime = {0.2f, 0.9f};
    p.startSpeed = {1, 3};
    p.startSize = {0.1f, 0.5f};
    p.startRotation = {0, 360};
    p.gravityModifier = 1;
    p.simulationSpace = ParticleSimulationSpace::World;
    p.sprite = ParticleSprite::Chip;
    p.maxParticles = 200;
  });
  MakeSystem([](ParticleSystem& p) {
    p.shape = ParticleShape::Sphere;
    p.rateOverTime = 60;
    p.startLifetime = 0.5f;
    p.colorOverLifetimeEnabled = true;
    p.colorOverLifetime.SetKeys({{{1, 0.8f, 0.2f}, 0}, {{1, 0.2f, 0}, 1}}, {{1, 0}, {0, 1}});
  });
  for (int f = 0; f < 60; ++f) {  // warm-up: first draws make the sprites and size buffers
    Step();
    SceneRenderer::Get().RenderAll(screen);
  }
  const Particle* storage = shavings->particles().data();
  heap_counter::Start();
  for (int f = 0; f < 120; ++f) {
    Step();
    shavings->startColor = {0.9f, 0.7f, 0.5f, static_cast<float>(f % 2)};
    SceneRenderer::Get().RenderAll(screen);
  }
  const long allocations = heap_counter::Stop();
  if (counting) {
    EXPECT_EQ(allocations, 0);
  }
  EXPECT_EQ(shavings->particles().data(), storage);
  EXPECT_GT(ParticleRenderer::Get().lastDrawCount(), 0);
}

}  // namespace
