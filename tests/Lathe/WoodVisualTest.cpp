/*
 * Checks that paint on the lathe piece comes and goes with the game's events, and that removing
 * one piece leaves shared listeners in place. The paint test shades one point of the material
 * before and after firing the events and compares the colours, so the code that writes the paint
 * switch and the shader that reads it are tested together. The test and the renderer hold the same
 * material, so a change made by the visual shows in the next shading call.
 */
#include "Lathe/WoodShader.h"
#include "Lathe/WoodVisual.h"
#include "Scenes/WoodLooks.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace {

// The piece's colour at one point of its surface, unlit, as the rasteriser shades it.
engine::Color ShadeAt(const engine::Material& m) {
  engine::VertexInput in{{0.2f, 0.5f, 0.3f}, {1, 0, 0}, {0.25f, 0.5f}, engine::Color::White()};
  engine::ObjectTransforms t{engine::Matrix4x4::Identity(), engine::Matrix4x4::Identity(),
                             engine::Matrix4x4::Identity()};
  engine::VertexOutput out;
  m.GetShader().Vertex(in, t, m, out);
  engine::Fragment f;
  f.worldPosition = out.worldPosition;
  f.worldNormal = out.worldNormal;
  f.uv = out.uv;
  f.color = out.color;
  engine::LightingEnvironment light;
  // With the light off and the ambient white, the thresholds judge the material itself and not the
  // angle of a light.
  light.light.enabled = false;
  light.ambient = engine::Color::White();
  engine::Color c;
  m.GetShader().ShadeSpan({&f, 1}, m, light, &c);
  return c;
}

class WoodVisualTest : public TestWorld {};

// The looks build the material and the visual switches its paint on and off; both must
// write the switch the way the shader reads it, or paint never shows.
TEST_F(WoodVisualTest, PaintShowsOnThePieceFromPaintingUntilTheFinishedPiece) {
  for (EWoodType type : {EWoodType::WOOD, EWoodType::FRUIT, EWoodType::METAL}) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::LogCapture log;
    std::shared_ptr<engine::Material> mat = Scenes::MakeWoodLook(type).baseMat;
    // A single blue texel gives the same varnish at whatever uv is sampled, so paint reads as b
    // near 1 and r near 0. Bare wood must stay under 0.9 for the two to be told apart.
    mat->SetTexture(WoodShaderProps::VarnishMap, engine::Texture::Create(1, 1, {0, 0, 255, 255}));
    Load([&](engine::Scene& s) {
      s.CreateObject("GM")->AddComponent<GameManager>();
      auto* piece = s.CreateObject("Piece");
      piece->AddComponent<engine::MeshRenderer>()->setMaterial(mat);
      piece->AddComponent<WoodVisual>();
    });
    Step();
    const engine::Color wood = ShadeAt(*mat);
    ASSERT_LT(wood.b, 0.9f);

    GameManager::EventOnPainting.Fire();
    EXPECT_GT(ShadeAt(*mat).b, 0.95f) << "paint shows while painting";
    EXPECT_LT(ShadeAt(*mat).r, 0.05f);

    GameManager::EventOnFinal.Fire();
    EXPECT_NEAR(ShadeAt(*mat).b, wood.b, 1e-5f) << "the finished piece shows the wood";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(WoodVisualTest, DestroyingOnePiecesVisualKeepsTheSharedListeners) {
  engine::GameObject* gone = nullptr;
  Load([&](engine::Scene& s) {
    for (const char* name : {"Piece", "Other"}) {
      auto* piece = s.CreateObject(name);
      piece->AddComponent<engine::MeshRenderer>()->setMaterial(Scenes::MakeWoodLook(EWoodType::WOOD).baseMat);
      piece->AddComponent<WoodVisual>();
      gone = piece;
    }
  });
  int heard = 0;
  engine::ScopedSubscription listen = WoodVisual::OnTresholdStepReached.Subscribe([&](bool) { ++heard; });
  // The loop leaves the second piece in gone, so the first is still alive when the event fires.
  engine::SceneManager::Active()->Destroy(gone);
  Step();
  WoodVisual::OnTresholdStepReached.Fire(true);
  EXPECT_EQ(heard, 1);
}

}  // namespace
