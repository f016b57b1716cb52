#include "Analytics/AdsManager.h"
#include "Analytics/PelmarkIntegration.h"
#include "Game/ABTestManager.h"
#include "support/TestWorld.h"

namespace {

Ingame::AdFrequencyData Data() {
  Ingame::AdFrequencyData d;
  d.m_AdDatas.push_back({60, 30, 3, 3, "Control"});
  d.m_AdDatas.push_back({10, 20, 5, 1, "Notoriety"});
  return d;
}

TEST(AdPacing, CohortEntryOrControlFallback) {
  auto d = Data();
  EXPECT_EQ(d.GetCohortAdData("Notoriety")->frequencyAtLaunch, 10);
  EXPECT_EQ(d.GetCohortAdData("Sound")->cohort, "Control");
  Ingame::AdFrequencyData empty;
  EXPECT_EQ(empty.GetCohortAdData("Control"), nullptr);
}

class AdsTest : public TestWorld {};

TEST_F(AdsTest, TutorialLevelsAndNoEndGameCohortSkipTheInterstitial) {
  Ingame::AdsManager* ads = nullptr;
  GameManager* gm = nullptr;
  Load([&](engine::Scene& s) {
    ads = s.CreateObject("Ads")->AddComponent<Ingame::AdsManager>();
    ads->m_AdFrequencyData = Data();
    gm = s.CreateObject("GM")->AddComponent<GameManager>();
  });
  Step();
  for (int level = 0; level <= 4; ++level) EXPECT_EQ(ads->IsTutorialLevel(level), level <= 3) << level;
  // Past the tutorial the gate asks the advert service and waits for its answer.
  engine::Settings::SetInt("Level", 4);
  gm->CheckFSABTests();
  EXPECT_EQ(gm->State(), GameState::START);
  Step();
  EXPECT_EQ(gm->State(), GameState::CLIENT);
  engine::Settings::SetInt("Level", 2);
  gm->CheckFSABTests();
  EXPECT_EQ(gm->State(), GameState::TURNING);  // at once on a tutorial level
}

TEST_F(AdsTest, BannerOffsetFollowsTheScreenShapeAndBannerIsAskedOncePerRun) {
  PelmarkIntegration* p = nullptr;
  engine::Transform* moved = nullptr;
  PelmarkIntegration::isGameEnter = true;
  Load([&](engine::Scene& s) {
    p = s.CreateObject("Ads")->AddComponent<PelmarkIntegration>();
    moved = &s.CreateObject("Panel")->transform();
    p->bannerMoves = {moved};
  });
  EXPECT_EQ(p->BannerOffsetFor(0.46f).y, 225);
  EXPECT_EQ(p->BannerOffsetFor(0.56f).y, 155);
  Step();
  EXPECT_TRUE(engine::Sdk::BannerShown());
  EXPECT_FALSE(PelmarkIntegration::isGameEnter);
  EXPECT_EQ(moved->localPosition().y, 155);  // 540x960 is wider than half its height
}

}  // namespace
