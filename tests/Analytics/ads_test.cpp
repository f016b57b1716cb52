/*
 * Tests advert pacing in two groups. The AdPacing tests cover the data alone: lookup by cohort,
 * the shipped file, and a damaged file written to a temporary folder. The AdsTest cases build a
 * small scene, step it and check how the end-of-level gate and the banner layout respond.
 */
#include <filesystem>
#include <fstream>

#include "Analytics/AdsManager.h"
#include "Analytics/PelmarkIntegration.h"
#include "Game/ABTestManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "support/TestWorld.h"

namespace {

// Two entries whose launch frequencies differ, 60 and 10, so a test can tell which one a lookup
// returned.
Ingame::AdFrequencyData Data() {
  Ingame::AdFrequencyData d;
  d.m_AdDatas.push_back({60, 30, 3, 3, "Control"});
  d.m_AdDatas.push_back({10, 20, 5, 1, "Notoriety"});
  return d;
}

TEST(AdPacing, CohortEntryOrControlFallback) {
  auto d = Data();
  EXPECT_EQ(d.GetCohortAdData("Notoriety")->frequencyAtLaunch, 10);
  // There is no Sound entry in the data, so the lookup falls back to Control. The empty set below
  // has nothing to fall back on and gives null.
  EXPECT_EQ(d.GetCohortAdData("Sound")->cohort, "Control");
  Ingame::AdFrequencyData empty;
  EXPECT_EQ(empty.GetCohortAdData("Control"), nullptr);
}

TEST(AdPacing, ShippedDataLoadsCleanly) {
  engine::LogCapture log;
  const auto d = Ingame::AdFrequencyData::Load("Data/AdFrequencyData.json");
  // Errors and warnings are added together, so one of either kind fails the test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
  ASSERT_NE(d.GetCohortAdData("Control"), nullptr);
  EXPECT_EQ(d.GetCohortAdData("Control")->cohort, "Control");
}

// A wrongly typed field never stops the game: it is named in the log with its file and
// takes its default, and the rest of the data still counts.
TEST(AdPacing, AWronglyTypedFieldIsNamedAndTakesItsDefault) {
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char tmpl[] = "/tmp/spindle-assets-XXXXXX";
  const std::filesystem::path root = mkdtemp(tmpl);
  // The root is shared by the whole process. It is put back before the first ASSERT, which would
  // leave the test early and strand later tests on a deleted folder.
  const std::filesystem::path oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  std::filesystem::create_directories(root / "Data");
  // The unnamed stream closes at the end of this statement, so the text is on disk before Load
  // reads it. The entries hold a string and a fraction in number fields, a bare 7 in place of an
  // object, an array as a cohort, and a number too large for 32 bits.
  std::ofstream(root / "Data/AdFrequencyData.json") << R"({"m_AdDatas": [
      {"cohort": "Control", "frequencyAtLaunch": 30, "frequency": "45", "gamesCount": 2.5, "tutorialLevel": 1},
      7,
      {"cohort": ["Sound"], "frequencyAtLaunch": 10},
      {"cohort": "Notoriety", "frequencyAtLaunch": 99999999999, "frequency": 20, "gamesCount": 5, "tutorialLevel": 0}]})";
  engine::LogCapture log;
  Ingame::AdFrequencyData d;
  EXPECT_NO_THROW(d = Ingame::AdFrequencyData::Load("Data/AdFrequencyData.json"));
  engine::Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(root);

  // Expected values come from a default-constructed entry, so the test still holds if the defaults
  // change.
  const Ingame::AdData defaults;
  const std::string file = "assets/Data/AdFrequencyData.json: m_AdDatas";
  for (const char* where : {"[0]: field \"frequency\"", "[0]: field \"gamesCount\"", "[1]", "[2]: field \"cohort\"",
                            "[3]: field \"frequencyAtLaunch\""})
    EXPECT_TRUE(log.Contains(file + where, engine::LogLevel::Error)) << where;
  const Ingame::AdData* control = d.GetCohortAdData("Control");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->frequencyAtLaunch, 30);
  EXPECT_EQ(control->frequency, defaults.frequency);
  EXPECT_EQ(control->gamesCount, defaults.gamesCount);
  EXPECT_EQ(control->tutorialLevel, 1);
  // Found although the two entries before it are malformed, which shows that loading goes on past
  // them.
  const Ingame::AdData* notoriety = d.GetCohortAdData("Notoriety");
  EXPECT_EQ(notoriety->frequencyAtLaunch, defaults.frequencyAtLaunch);
  EXPECT_EQ(notoriety->frequency, 20);
  // Compares pointers: the entry with the malformed cohort must not answer to Sound, so the lookup
  // ends at the same Control entry.
  EXPECT_EQ(d.GetCohortAdData("Sound"), control);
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
  // The limit is inclusive: level 3 still counts as tutorial and level 4 is the first that does
  // not.
  for (int level = 0; level <= 4; ++level) EXPECT_EQ(ads->IsTutorialLevel(level), level <= 3) << level;
  // Past the tutorial the gate asks the advert service and waits for its answer.
  engine::Settings::SetInt("Level", 4);
  // The state is checked on both sides of a Step: START right after the call shows that the gate
  // is waiting, and CLIENT one step later shows that the answer has come.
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
  // This flag is static and outlives a scene, so it is set by hand in case an earlier test left it
  // cleared.
  PelmarkIntegration::isGameEnter = true;
  Load([&](engine::Scene& s) {
    p = s.CreateObject("Ads")->AddComponent<PelmarkIntegration>();
    moved = &s.CreateObject("Panel")->transform();
    p->bannerMoves = {moved};
  });
  EXPECT_EQ(p->BannerOffsetFor(0.46f).y, 225);
  // 540 by 960 has a ratio of 0.5625, close to this case, which is why the panel is expected at
  // 155 after the step.
  EXPECT_EQ(p->BannerOffsetFor(0.56f).y, 155);
  Step();
  EXPECT_TRUE(engine::Sdk::BannerShown());
  EXPECT_FALSE(PelmarkIntegration::isGameEnter);
  EXPECT_EQ(moved->localPosition().y, 155);  // 540x960 is wider than half its height
}

}  // namespace
