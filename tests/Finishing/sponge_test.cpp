/*
 * Checks that a sponge evens out a piece on the lathe and that its width follows a saved slider
 * setting. The fixture builds a small scene by hand, fires the game's start event, and then each
 * test drives the sponge through events, direct calls and stepped frames. Width travels from the
 * stored setting through the slider to the size controller, which scales the body and the head.
 * The last test loads the real level scene instead, to count how often the width is sent out.
 */
#include <limits>

#include "Finishing/SpongeMovement.h"
#include "Finishing/SpongeSizeSlider.h"
#include "Lathe/CylinderMesh.h"
#include "Lathe/Rotator.h"
#include "Lathe/Wood.h"
#include "Scenes/GameplayScene.h"
#include "Scenes/SceneLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Settings.h"
#include "support/TestPiece.h"
#include "support/TestWorld.h"

namespace L = Scenes::Layout;

namespace {

class SpongeTest : public TestWorld {
 protected:
  SpongeMovement* sponge = nullptr;
  SpongeSizeController* size = nullptr;
  SpongeSizeSlider* slider = nullptr;
  Wood* wood = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      s.CreateObject("GM")->AddComponent<GameManager>();
      wood = MakeTestPiece(s);
      wood->m_Rotator = s.CreateObject("Spin", &wood->transform())->AddComponent<Rotator>();
      auto* obj = s.CreateObject("Sponge");
      obj->transform().setPosition({0, 0.2f, -1});
      auto* body = s.CreateObject("Body", &obj->transform());
      body->transform().setLocalScale({0.2f, 0.1f, 0.1f});
      auto* head = s.CreateObject("Head", &obj->transform());
      head->transform().setLocalScale({0.2f, 0.1f, 0.1f});
      sponge = obj->AddComponent<SpongeMovement>();
      // The movement and the size controller share this head transform, so a width change also
      // alters the object the movement works with.
      sponge->head = &head->transform();
      sponge->curve = engine::AnimationCurve::Constant(0, 1, 1);
      size = obj->AddComponent<SpongeSizeController>();
      size->mesh = &body->transform();
      size->meshHead = &head->transform();
      slider = s.CreateObject("Slider")->AddComponent<SpongeSizeSlider>();
    });
    // Fired after Load, so the objects built above exist when the event goes out.
    GameManager::EventOnStartGame.Fire();
  }
  // Returns a copy, so a profile taken before a move stays as it was while the rings change.
  std::vector<float> Widths() const {
    std::vector<float> w;
    for (auto& l : wood->meshDef->Loops) w.push_back(l.halfWidth);
    return w;
  }
};

TEST_F(SpongeTest, SavedWidthReachesTheSpongeWhenSmoothingStarts) {
  Step();
  GameManager::EventOnSmooting.Fire();
  Step(2);
  EXPECT_NEAR(size->mesh->localScale().x, 0.175f, 1e-5f);  // nothing saved yet: 0.25
  slider->OnSliderValueChanged(1);
  // The key is spelled out rather than taken from kKey: it names data already stored, so changing
  // it must fail here.
  EXPECT_FLOAT_EQ(engine::Settings::GetFloat("spoongeSize"), 1);
  // Both expected widths fit 0.1 + 0.3 * value: 0.25 gives 0.175 and 1 gives 0.4.
  EXPECT_NEAR(size->meshHead->localScale().x, 0.4f, 1e-5f);
  EXPECT_NEAR(size->Size01(), 1, 1e-5f);
}

TEST_F(SpongeTest, SavedWidthOutsideTheSliderIsReplacedByTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Step();
  // NaN fails every ordered comparison, so a plain "below 0 or above 1" check would let it
  // through; -0.01 and 1.01 sit just outside the ends.
  for (float saved : {nan, inf, -inf, -0.01f, 1.01f, 1e30f}) {
    SCOPED_TRACE(saved);
    engine::Settings::SetFloat(SpongeSizeSlider::kKey, saved);
    ASSERT_TRUE(engine::Settings::Flush());
    engine::Settings::Reload();  // the value comes from the disk, as at a new start
    engine::LogCapture log;
    GameManager::EventOnSmooting.Fire();
    Step(2);
    EXPECT_NEAR(size->mesh->localScale().x, 0.175f, 1e-5f);
    EXPECT_TRUE(log.Contains(SpongeSizeSlider::kKey, engine::LogLevel::Warning));
    // The default replaces the bad value on disk too.
    engine::Settings::Reload();
    // There is no Flush before this reload, so the default must already be on disk; the -1
    // fallback keeps a missing key from passing.
    EXPECT_EQ(engine::Settings::GetFloat(SpongeSizeSlider::kKey, -1), SpongeSizeSlider::kDefault);
  }
  // Both ends of the range are valid and must come back unchanged, without a warning.
  for (float saved : {0.0f, 1.0f, 0.6f}) {
    SCOPED_TRACE(saved);
    engine::Settings::SetFloat(SpongeSizeSlider::kKey, saved);
    engine::LogCapture log;
    EXPECT_EQ(SpongeSizeSlider::SliderValue(), saved);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  }
}

TEST_F(SpongeTest, ContactEvensTheProfileOutAndNeverCuts) {
  Step();
  auto& loops = wood->meshDef->Loops;
  // Odd rings are ridges at 0.35 and even rings grooves at 0.3, so evening out has to stay between
  // the two.
  for (size_t i = 0; i < loops.size(); ++i) loops[i].SetHalfWidth(i % 2 ? 0.35f : 0.3f);
  int cuts = 0;
  wood->meshDef->EventOnHeightZero.Subscribe([&](int, bool) { ++cuts; });
  // Press the sponge well into the piece at its middle.
  sponge->transform().setPosition({0, 0.2f, -0.3f});
  const auto before = Widths();
  sponge->Move({0.01f, 0});
  const auto after = Widths();
  // An untouched profile would also pass the range checks below, so this proves the sponge did
  // some work.
  EXPECT_NE(before, after);
  for (size_t i = 1; i + 1 < after.size(); ++i) {
    EXPECT_GE(after[i], 0.3f - 1e-5f);  // a groove fills and a ridge wears: no cutting below
    EXPECT_LE(after[i], 0.35f + 1e-5f);
  }
  EXPECT_EQ(cuts, 0);
  EXPECT_NE(sponge->angularVel, 0.0f);  // the roller spins against the lathe
}

TEST_F(SpongeTest, NoContactLeavesEverythingAlone) {
  Step();
  const auto before = Widths();
  const engine::Vector3 at = sponge->HeadPosition();
  // The sponge is still at z = -1, clear of the piece, so the head takes the full 0.01 step in x.
  sponge->Move({0.01f, 0.01f});
  EXPECT_EQ(Widths(), before);
  EXPECT_NEAR(sponge->HeadPosition().x, at.x + 0.01f, 1e-6f);
  EXPECT_EQ(sponge->angularVel, 0.0f);
}

// The level scene as the game builds it: one width slider, so one smoothing start gives the
// sponge its width once.
class SpongeSliderInTheLevelScene : public TestWorld {};

TEST_F(SpongeSliderInTheLevelScene, OneSliderRaisesTheWidthOncePerSmoothingStart) {
  Load([](engine::Scene& s) { Scenes::BuildGameplay(s, false); });
  Step(2);
  std::vector<SpongeSizeSlider*> sliders;
  // Inactive sliders count too, so a hidden duplicate is found.
  engine::SceneManager::Active()->FindAll(sliders, /*includeInactive=*/true);
  EXPECT_EQ(sliders.size(), 1u);
  std::vector<float> raised;
  engine::ScopedSubscription sub =
      SpongeSizeSlider::EventOnSliderValueChanged.Subscribe([&](float v) { raised.push_back(v); });
  GameManager::EventOnSmooting.Fire();
  Step(3);
  // Comparing the whole list checks count and value together: a second raise fails even if it
  // carries the same width.
  EXPECT_EQ(raised, std::vector<float>{SpongeSizeSlider::kDefault});
}

}  // namespace
