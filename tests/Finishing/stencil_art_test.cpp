// Stencil designs: where a point of the piece reads the design, the span of the piece
// that takes it, the picker with its saved choice and unlocks, and the reveal laying the
// chosen design on the piece in the level scene.
#include <gtest/gtest.h>

#include "Economy/EconomyFixture.h"
#include "Finishing/StencilArt.h"
#include "Finishing/StencilArtControl.h"
#include "Finishing/StencilBuyView.h"
#include "Finishing/StencilDesigns.h"
#include "Finishing/StencilHints.h"
#include "Finishing/StencilPanel.h"
#include "Finishing/StencilPanelButton.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TextureMapping.h"
#include "Game/ABTestManager.h"
#include "Game/GameEvents.h"
#include "Lathe/DragReader.h"
#include "Lathe/Rotator.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodShader.h"
#include "Scenes/GameplayScene.h"
#include "UI/Window.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// The design pixel (column, row) a canvas pixel of the piece reads, or (-1, -1) for none.
engine::Vector2Int DesignPixel(int cx, int cy, int canvas, Vector4 mapping, float lo, float hi, int w, int h) {
  const Vector2 uv{(static_cast<float>(cx) + 0.5f) / static_cast<float>(canvas),
                   (static_cast<float>(cy) + 0.5f) / static_cast<float>(canvas)};
  const DesignSample d = DesignUV(uv, mapping, lo, hi);
  if (!d.inside) return {-1, -1};
  return {static_cast<int>(d.uv.x * static_cast<float>(w)), static_cast<int>(d.uv.y * static_cast<float>(h))};
}

TEST(TextureMapping, CanvasPixelReadsItsDesignPixelAcrossTheSeamAndOnlyOverTheSpan) {
  // A 64x32 design on a 512 canvas; the span of the piece is rows 128 to 384 (v 0.25 to 0.75).
  struct Case {
    int cx, cy;
    Vector4 mapping;
    int dx, dy;
  } cases[] = {
      {0, 128, {1, 1, 0, 0}, 0, 0},         // the span's first row reads the design's first
      {511, 383, {1, 1, 0, 0}, 63, 31},     // its last corner the design's last
      {256, 256, {1, 1, 0, 0}, 32, 16},     // the middle the middle
      {256, 256, {2, 1, 0, 0}, 0, 16},      // tiled twice around: the middle starts it again
      {384, 256, {1, 1, 0.25f, 0}, 0, 16},  // shifted a quarter round: past the seam, wraps
      {64, 256, {-1, 1, 0, 0}, 55, 16},     // mirrored round the piece, still inside the design
      {256, 160, {1, 2, 0, 0.5f}, 32, 24},  // tiled and shifted along
      {256, 127, {1, 1, 0, 0}, -1, -1},     // below the span: bare wood
      {256, 385, {1, 1, 0, 0}, -1, -1},     // above it
  };
  for (const Case& c : cases) {
    const engine::Vector2Int p = DesignPixel(c.cx, c.cy, 512, c.mapping, 0.25f, 0.75f, 64, 32);
    EXPECT_EQ(p.x, c.dx) << c.cx << "," << c.cy;
    EXPECT_EQ(p.y, c.dy) << c.cx << "," << c.cy;
  }
  // No span (nothing thick enough), or garbage coordinates: no design anywhere.
  EXPECT_FALSE(DesignUV({0.5f, 0.5f}, {1, 1, 0, 0}, 0.8f, 0.2f).inside);
  EXPECT_FALSE(DesignUV({std::nanf(""), 0.5f}, {1, 1, 0, 0}, 0, 1).inside);
  EXPECT_FALSE(DesignUV({0.5f, 0.5f}, {1e30f, 1, 0, 0}, 0, 1).inside);
}

TEST(TextureMapping, AppliedWithItsLayoutAndAMissingPictureIsLoggedAndSetsNothing) {
  engine::Material m("Unlit/Texture");
  TextureMapping design;
  design.name = "test";
  design.texture = std::make_shared<engine::Texture>(engine::Image(4, 4));
  design.mapping = {2, 1, 0.5f, 0};
  EXPECT_TRUE(design.ApplyToMaterial(m, "_StencilMap"));
  EXPECT_EQ(m.GetTexturePtr("_StencilMap"), design.texture);
  EXPECT_EQ(m.GetVector("_StencilMap_ST").x, 2);
  EXPECT_EQ(m.GetVector("_StencilMap_ST").z, 0.5f);

  engine::LogCapture log;
  const TextureMapping missing = TextureMapping::Load("NoSuchStencilDesign", {1, 1, 0, 0});
  EXPECT_FALSE(missing.texture);
  engine::Material other("Unlit/Texture");
  EXPECT_FALSE(missing.ApplyToMaterial(other, "_StencilMap"));
  EXPECT_FALSE(other.HasProperty("_StencilMap"));
  EXPECT_FALSE(other.HasProperty("_StencilMap_ST"));
  EXPECT_GE(log.Count(engine::LogLevel::Error), 2);
}

TEST(StencilDesigns, EveryDesignClosesAtTheSeamAndHasPaintAndBareParts) {
  for (const StencilDesign& d : StencilDesigns()) {
    const engine::Image img = MakeStencilDesign(d);
    int painted = 0, bare = 0, seamDiff = 0;
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) (img.GetPixel(x, y).a > 128 ? painted : bare)++;
      // The first and last columns are neighbours round the piece.
      seamDiff = std::max(seamDiff, std::abs(img.GetPixel(0, y).a - img.GetPixel(img.Width() - 1, y).a));
    }
    EXPECT_GT(painted, img.Width() * img.Height() / 10) << d.name;
    EXPECT_GT(bare, img.Width() * img.Height() / 10) << d.name;
    EXPECT_LT(seamDiff, 200) << d.name;
  }
}

TEST(StencilArt, DesignSpansTheRingsThickEnoughFromTheLowestToTheHighest) {
  struct Case {
    std::vector<float> widths;
    float top, base;
  } cases[] = {
      {{0.05f, 0.2f, 0.3f, 0.2f, 0.05f}, 3.0f / 4, 1.0f / 4},  // a thin handle and tip are left bare
      {{0.3f, 0.3f, 0.3f}, 1, 0},                              // a plain cylinder: all of it
      {{0.2f, 0.05f, 0.2f, 0.05f, 0.05f}, 2.0f / 4, 0},        // a thin neck inside the span stays in it
      {{0.05f, 0.05f}, -1, 2},                                 // nothing thick enough: no span
  };
  for (const Case& c : cases) {
    const Vector4 v = StencilClamp(c.widths, 0.12f);
    EXPECT_FLOAT_EQ(v.x, c.top);
    EXPECT_FLOAT_EQ(v.y, c.base);
  }
}

}  // namespace

namespace {

using economy_test::EconomyFixture;

// The picker over the game's wallet: three designs, the first free, the others locked.
class StencilPanelTest : public EconomyFixture {
 protected:
  StencilPanel* panel = nullptr;
  StencilBuyView* buyView = nullptr;
  std::vector<std::string> changed;
  engine::ScopedSubscription sub;

  void SetUp() override {
    EconomyFixture::SetUp();
    engine::SceneManager::Register(5, "stencils", [this](engine::Scene& s) {
      s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
      Scenes::BuildEconomy(s);
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      panel = s.CreateObject("Panel")->AddComponent<StencilPanel>();
      for (const char* name : {"StencilFree", "StencilLocked", "StencilDebug"}) {
        auto* o = s.CreateObject(name);
        auto* b = o->AddComponent<StencilPanelButton>();
        b->button = o->AddComponent<engine::ui::Button>();
        b->lockIcon = s.CreateObject("Lock", &o->transform());
        b->texture.name = name;
        b->texture.texture = std::make_shared<engine::Texture>(engine::Image(4, 4));
        panel->buttons.push_back(b);
      }
      panel->buttons[0]->unlocked = true;
      panel->buttons[2]->debug = true;
      auto* v = s.CreateObject("BuyView");
      buyView = v->AddComponent<StencilBuyView>();
      buyView->content = s.CreateObject("Card", &v->transform());
      buyView->buy = s.CreateObject("Buy")->AddComponent<engine::ui::Button>();
      buyView->RVwatch = s.CreateObject("RV")->AddComponent<engine::ui::Button>();
      panel->buyVeiw = buyView;
    });
    Reload();
  }
  void Reload() {
    engine::SceneManager::LoadNow(5);
    Step(1);
    sub = StencilPanel::EventOnStencilChanged.Subscribe([this](const TextureMapping& t) { changed.push_back(t.name); });
  }
  StencilPanelButton& Button(int i) { return *panel->buttons[static_cast<size_t>(i)]; }
  void Tap(int i) { Button(i).button->onClick.Fire(); }
};

TEST_F(StencilPanelTest, PickingADesignSavesItAndMakesOnlyItsButtonTheActiveOne) {
  EXPECT_TRUE(Button(0).IsActive());
  EXPECT_EQ(panel->ActiveStencil()->name, "StencilFree");
  Button(1).Unlock();
  Tap(1);
  EXPECT_EQ(changed, std::vector<std::string>{"StencilLocked"});
  EXPECT_EQ(engine::Settings::GetInt(StencilPanel::ActiveButtonStr), 1);
  EXPECT_FALSE(Button(0).IsActive());
  EXPECT_TRUE(Button(1).IsActive());
  Reload();  // the next level keeps the choice
  EXPECT_TRUE(Button(1).IsActive());
  EXPECT_EQ(panel->ActiveStencil()->name, "StencilLocked");

  // A damaged save, or one that names a locked design, reads as the first design.
  for (int bad : {-3, 3, 99, 2}) {
    engine::Settings::SetInt(StencilPanel::ActiveButtonStr, bad);
    EXPECT_EQ(panel->ActiveButtonI(), 0) << bad;
  }
  engine::LogCapture log;
  panel->ActivateStencil(7);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(StencilPanelTest, BuyingALockedDesignNeedsTheMoneyPaysItAndSavesTheUnlock) {
  Tap(1);
  ASSERT_TRUE(buyView->IsOpen());
  EXPECT_EQ(buyView->item, &Button(1));
  EXPECT_FALSE(buyView->buy->interactable);  // no money yet
  buyView->OnBuyClicked();                   // a tap that gets through anyway: nothing
  EXPECT_FALSE(Button(1).IsUnlocked());
  EXPECT_TRUE(changed.empty());

  buyView->CloseView();
  Wallet().AddMoney(Button(1).price + 100);
  Tap(1);
  EXPECT_TRUE(buyView->buy->interactable);
  buyView->buy->onClick.Fire();
  EXPECT_FALSE(buyView->IsOpen());
  EXPECT_DOUBLE_EQ(Wallet().Money(), 100);
  EXPECT_TRUE(Button(1).IsUnlocked());
  EXPECT_FALSE(Button(1).lockIcon->activeSelf());
  EXPECT_EQ(engine::Settings::GetInt("StencilLocked"), 1);
  EXPECT_EQ(changed, std::vector<std::string>{"StencilLocked"});
  EXPECT_EQ(panel->ActiveButtonI(), 1);

  Reload();
  EXPECT_TRUE(Button(1).IsUnlocked());
  EXPECT_FALSE(Button(1).lockIcon->activeSelf());
  EXPECT_TRUE(Button(2).lockIcon->activeSelf());
}

TEST_F(StencilPanelTest, AVideoUnlocksOnlyWhenWatchedAndTheAuthoredAndDebugFlagsAreNotSaves) {
  engine::Sdk::SetRewardedVideoAvailable(false);
  Tap(1);
  EXPECT_FALSE(buyView->RVwatch->interactable);
  buyView->CloseView();

  engine::Sdk::SetRewardedVideoAvailable(true);
  engine::Sdk::SetRewardedVideoOutcome(false);
  Tap(1);
  EXPECT_TRUE(buyView->RVwatch->interactable);
  buyView->RVwatch->onClick.Fire();
  Step(3);
  EXPECT_FALSE(buyView->IsOpen());  // a cancelled video closes the window
  EXPECT_FALSE(Button(1).IsUnlocked());
  EXPECT_FALSE(engine::Settings::HasKey("StencilLocked"));

  engine::Sdk::SetRewardedVideoOutcome(true);
  Tap(1);
  buyView->RVwatch->onClick.Fire();
  DragReader::EventOnPointerDown.Fire();  // a touch on the workshop closes the window meanwhile
  Step(3);
  EXPECT_TRUE(Button(1).IsUnlocked());
  EXPECT_EQ(engine::Settings::GetInt("StencilLocked"), 1);
  EXPECT_EQ(panel->ActiveButtonI(), 1);

  // The free design is open by the scene alone; nothing is saved for it. A debug button
  // stays locked whatever was saved.
  EXPECT_FALSE(engine::Settings::HasKey("StencilFree"));
  engine::Settings::SetInt("StencilDebug", 1);
  Reload();
  EXPECT_TRUE(Button(0).IsUnlocked());
  EXPECT_FALSE(Button(2).IsUnlocked());
  Tap(2);
  EXPECT_TRUE(buyView->IsOpen());
}

// With a fading window on its card the buy window fades in and out like the other windows,
// ignores touches while it fades, and is put away once faded out.
TEST_F(StencilPanelTest, WithAFadingWindowTheBuyWindowFadesInAndOut) {
  auto* group = buyView->content->AddComponent<engine::ui::CanvasGroup>();
  buyView->window = buyView->content->AddComponent<Window>();
  buyView->window->m_Group = group;
  Step(1);
  EXPECT_FALSE(buyView->content->activeSelf());
  Tap(1);
  EXPECT_TRUE(buyView->IsOpen());
  Step(6);  // 0.1 s of the 0.3 s fade
  EXPECT_GT(group->alpha, 0.1f);
  EXPECT_LT(group->alpha, 0.6f);
  EXPECT_FALSE(group->blocksRaycasts);
  Step(14);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable && group->blocksRaycasts);

  DragReader::EventOnPointerDown.Fire();  // a touch on the workshop
  EXPECT_FALSE(buyView->IsOpen());
  EXPECT_EQ(buyView->item, nullptr);
  Step(6);
  EXPECT_TRUE(buyView->content->activeSelf()) << "still fading out";
  EXPECT_GT(group->alpha, 0.4f);
  EXPECT_LT(group->alpha, 0.9f);
  Step(16);
  EXPECT_FALSE(buyView->content->activeSelf());
  Tap(1);  // and opens again
  EXPECT_TRUE(buyView->IsOpen());
  Step(20);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace

namespace {

// The reveal in the level scene: the chosen design goes on the piece at the first touch.
class StencilRevealTest : public TestWorld {
 protected:
  StencilArtControl* control = nullptr;
  Wood* wood = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Load([](engine::Scene& s) { Scenes::BuildGameplay(s, false); });
    Step(2);
    control = engine::SceneManager::FindFirstActive<StencilArtControl>();
    wood = Wood::Instance();
    ASSERT_TRUE(control && wood && wood->Material() && control->stencil);
  }
  engine::Material& WoodMaterial() { return *wood->Material(); }
};

TEST_F(StencilRevealTest, FirstTouchLaysTheChosenDesignAndAFullTurnRevealsItAll) {
  GameEvents::EventOnPainting.Fire();
  StencilTextureManager::Instance()->SendShaderTextures();
  const auto zoneMask = WoodMaterial().GetTexturePtr(WoodShaderProps::StencilMap);
  ASSERT_TRUE(zoneMask);
  StencilPanel* panel = StencilPanel::Instance();
  ASSERT_TRUE(panel && panel->buttons.size() > 1);
  panel->buttons[1]->button->onClick.Fire();  // the second design, free from the start
  int ended = 0;
  engine::ScopedSubscription end = StencilControl::EventOnEnd.Subscribe([&] { ++ended; });

  GameEvents::EventOnStencil.Fire();
  DragReader::EventOnPointerDown.Fire();
  EXPECT_EQ(control->ChosenStencil(), panel->buttons[1]->texture.name);
  EXPECT_EQ(WoodMaterial().GetTexturePtr(WoodShaderProps::StencilMap), panel->buttons[1]->texture.texture);
  EXPECT_TRUE(WoodMaterial().HasVector(WoodShaderProps::StencilMapST));
  // The last zone's mask still keeps its paint inside the zone.
  EXPECT_EQ(WoodMaterial().GetTexturePtr(WoodShaderProps::PaintMask), zoneMask);
  EXPECT_TRUE(control->stencil->gameObject().activeSelf());
  EXPECT_FALSE(wood->m_Rotator->enabled());

  DragReader::EventOnDragCamSpace.Fire({181.0f / control->sensivity, 0});  // half round
  EXPECT_NEAR(WoodMaterial().GetFloat(WoodShaderProps::StencilTreshold), 0.5f, 1e-4f);
  EXPECT_NEAR(control->stencil->ShaderXShift(), 0.5f, 1e-4f);
  EXPECT_EQ(ended, 0);
  DragReader::EventOnDragCamSpace.Fire({200.0f / control->sensivity, 0});
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(WoodMaterial().GetFloat(WoodShaderProps::StencilTreshold), 1);
  EXPECT_FALSE(control->stencil->gameObject().activeSelf());
  EXPECT_TRUE(wood->m_Rotator->enabled());
}

TEST_F(StencilRevealTest, ARevealCutShortByTheEndOfTheStageStillLeavesTheWholeDesign) {
  GameEvents::EventOnPainting.Fire();
  GameEvents::EventOnStencil.Fire();
  DragReader::EventOnPointerDown.Fire();
  DragReader::EventOnDragCamSpace.Fire({91.0f / control->sensivity, 0});  // a quarter round
  EXPECT_NEAR(WoodMaterial().GetFloat(WoodShaderProps::StencilTreshold), 0.25f, 1e-4f);
  GameEvents::EventOnFinal.Fire();
  EXPECT_FLOAT_EQ(WoodMaterial().GetFloat(WoodShaderProps::StencilTreshold), 1);
  EXPECT_FALSE(control->stencil->gameObject().activeSelf());
}

class StencilBossLevelTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Sdk::SetCohortName("BossLevel");
    Load([](engine::Scene& s) {
      s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
      Scenes::BuildGameplay(s, false);
    });
    Step(2);
  }
};

TEST_F(StencilBossLevelTest, NoRevealNoHintsAndNoDesignOnBossLevels) {
  auto* control = engine::SceneManager::FindFirstActive<StencilArtControl>();
  auto* hints = engine::SceneManager::FindFirstActive<StencilUIControl>();
  ASSERT_TRUE(control && hints && hints->content && hints->hand);
  GameEvents::EventOnPainting.Fire();
  GameEvents::EventOnStencil.Fire();
  EXPECT_FALSE(hints->content->activeSelf());
  EXPECT_FALSE(hints->hand->activeSelf());
  for (engine::GameObject* o : hints->showBeforeInput) EXPECT_FALSE(o->activeSelf());
  DragReader::EventOnPointerDown.Fire();
  DragReader::EventOnDragCamSpace.Fire({1, 0});
  EXPECT_FLOAT_EQ(control->Angle(), -1);
  EXPECT_EQ(control->ChosenStencil(), "");
}

TEST_F(StencilRevealTest, ADesignWithoutItsPictureIsLoggedAndTheRevealStillEnds) {
  StencilPanel* panel = StencilPanel::Instance();
  ASSERT_TRUE(panel && !panel->buttons.empty());
  {
    engine::LogCapture log;
    panel->buttons[0]->texture = TextureMapping::Load("NoSuchStencilDesign", {1, 1, 0, 0});
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
  }
  int ended = 0;
  engine::ScopedSubscription end = StencilControl::EventOnEnd.Subscribe([&] { ++ended; });
  GameEvents::EventOnPainting.Fire();
  GameEvents::EventOnStencil.Fire();
  DragReader::EventOnPointerDown.Fire();
  EXPECT_EQ(control->ChosenStencil(), "");
  EXPECT_FALSE(WoodMaterial().HasVector(WoodShaderProps::StencilMapST));
  EXPECT_FALSE(control->stencil->gameObject().activeSelf());
  DragReader::EventOnDragCamSpace.Fire({400.0f / control->sensivity, 0});
  EXPECT_EQ(ended, 1);
}

}  // namespace

namespace {
namespace P = WoodShaderProps;

// One fragment of the piece at uv, unlit under a white ambient (its output is its albedo).
engine::Color ShadeWood(const engine::Material& m, Vector2 uv) {
  engine::VertexInput in{{0.2f, uv.y, 0.3f}, {1, 0, 0}, uv, engine::Color::White()};
  engine::ObjectTransforms t{engine::Matrix4x4::Identity(), engine::Matrix4x4::Identity(),
                             engine::Matrix4x4::Identity()};
  engine::VertexOutput out;
  m.GetShader().Vertex(in, t, m, out);
  engine::Fragment f;
  f.worldPosition = out.worldPosition;
  f.worldNormal = out.worldNormal;
  f.uv = out.uv;
  f.color = out.color;
  engine::LightingEnvironment flat;
  flat.light.enabled = false;
  flat.ambient = engine::Color::White();
  engine::Color c;
  m.GetShader().ShadeSpan({&f, 1}, m, flat, &c);
  return c;
}

TEST(StencilDesignOnTheWood, ShowsOverThePaintWhereTheRevealHasReachedAndInsideTheSpanOnly) {
  engine::Material m(WoodShader::Get());
  m.SetFloat(P::Roundness, 0);
  m.SetInt(P::UsePaint, 1);
  m.SetTexture(P::VarnishMap, engine::Texture::Create(1, 1, {255, 0, 0, 255}));  // red paint all over
  TextureMapping design;
  design.texture = engine::Texture::Create(1, 1, {255, 255, 255, 255});  // a white design
  ASSERT_TRUE(design.ApplyToMaterial(m, "_StencilMap"));
  m.SetVector(P::Clamp, {1, 0, 0, 0});
  // u = 0.25 is half-way round from where the reveal starts.
  const Vector2 uv{0.25f, 0.5f};
  m.SetFloat(P::StencilTreshold, 0.45f);
  engine::Color c = ShadeWood(m, uv);
  EXPECT_GT(c.r, 0.95f);  // the paint, not hidden by the design in the zone-mask slot
  EXPECT_LT(c.g, 0.05f);
  m.SetFloat(P::StencilTreshold, 0.55f);
  c = ShadeWood(m, uv);
  EXPECT_GT(c.g, 0.95f);                   // the design
  m.SetVector(P::Clamp, {0.4f, 0, 0, 0});  // the piece is thick enough only below 0.4
  c = ShadeWood(m, uv);
  EXPECT_LT(c.g, 0.05f);
}

}  // namespace
