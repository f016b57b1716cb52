/*
 * Sends events through the analytics manager directly and through the facade by way of two small
 * fakes, then checks the event file and the saved preferences. A fake is handed over with
 * AttachObservable, a scene with the bootstrapper brings the observers, and firing the fake's
 * signal reaches them. Either side may come first, as a fake attached early waits in a list until
 * the bootstrapper loads. The facade and the preferences are static, so the fixture resets both
 * before and after each test.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Analytics/AnalyticsBootStrapper.h"
#include "Analytics/AnalyticsManager.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Random.h"
#include "support/TestWorld.h"

namespace {

// A screen under the test's control. Its module name is the prefix of the saved counter,
// Shop_module_open_count.
struct ShopScreen : IMetaScopeAnalytics {
  bool visible = false;
  std::string source;
  bool VisibilityState() const override { return visible; }
  std::string OpenningSource() const override { return source; }
  void SetOpenningSource(std::string s) override { source = std::move(s); }
  std::string ModuleName() const override { return "Shop"; }
  void Show(bool v) {
    // Set before the signal goes out, so a listener that asks for VisibilityState gets the new
    // value.
    visible = v;
    showStateChanged.Fire(this);
  }
};

struct RVButton : IMetaRVAnalytics {
  std::string RVType() const override { return "RVColor"; }
};

class AnalyticsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    TandryPackages::Tech::BinaryPrefs::ResetForTests();
    AnalyticsFacade::ResetForTests();
  }
  void TearDown() override {
    AnalyticsFacade::ResetForTests();
    TandryPackages::Tech::BinaryPrefs::ResetForTests();
    TestWorld::TearDown();
  }
  std::vector<nlohmann::json> Sent() {
    std::vector<nlohmann::json> out;
    std::ifstream in(m_Dir / "analytics.jsonl");
    // Reads the file from its start on every call. A line that isn't valid JSON makes parse throw
    // and fails the test.
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
  }
};

TEST_F(AnalyticsTest, EachEventCarriesOnlyItsOwnParameters) {
  Load([](engine::Scene&) {});
  AnalyticsManager& a = AnalyticsManager::Get();
  a.AddNewEvent("RVType", "RVColor");
  a.SendEvent("RVStart");
  // AddNewEvent collects parameters for the next SendEvent. If RVType stayed behind after the
  // first send, the second event would have two parameters instead of one.
  a.AddNewEvent("SelectedColorID", 3);
  a.SendEvent("SwitchColorID");
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["event"], "RVStart");
  EXPECT_EQ(sent[0]["params"]["RVType"], "RVColor");
  EXPECT_EQ(sent[1]["params"].size(), 1u);
  EXPECT_EQ(sent[1]["params"]["SelectedColorID"], 3);
}

TEST_F(AnalyticsTest, ScreenOpensAreCountedWithANewIdEachTime) {
  ShopScreen shop;
  Load([](engine::Scene& s) { s.CreateObject("Boot")->AddComponent<AnalyticsBootStrapper>(); });
  AnalyticsFacade::AttachObservable(&shop);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    shop.Show(true);
    // Read while the screen is open, before the next opening replaces it. Hiding must not count,
    // so three rounds give 3 and not 6.
    ids.push_back(TandryPackages::Tech::BinaryPrefs::GetInt("module_open_id", 0));
    shop.Show(false);
  }
  EXPECT_EQ(TandryPackages::Tech::BinaryPrefs::GetInt("Shop_module_open_count", 0), 3);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
}

TEST_F(AnalyticsTest, OpeningAScreenLeavesTheGameRandomDrawsAlone) {
  ShopScreen shop;
  Load([](engine::Scene& s) { s.CreateObject("Boot")->AddComponent<AnalyticsBootStrapper>(); });
  AnalyticsFacade::AttachObservable(&shop);
  engine::Random::Global().Seed(77);
  const uint64_t expected = engine::Random::Global().Next();
  // The same seed twice: the first time to learn the next draw, the second time to open the screen
  // before drawing. An id taken from the global generator would use up that draw and the last
  // check would fail.
  engine::Random::Global().Seed(77);
  shop.Show(true);
  // Zero is the default for a missing key, so this shows that the opening was really recorded.
  EXPECT_NE(TandryPackages::Tech::BinaryPrefs::GetInt("module_open_id", 0), 0);
  EXPECT_EQ(engine::Random::Global().Next(), expected);
}

TEST_F(AnalyticsTest, EarlyObservablesAreBoundWhenTheObserversArrive) {
  RVButton button;
  AnalyticsFacade::AttachObservable(&button);
  // No observer exists yet, so the binding is parked. The load below must empty the list and make
  // the button's signal work.
  EXPECT_EQ(AnalyticsFacade::EarlyBindings().size(), 1u);
  Load([](engine::Scene& s) { s.CreateObject("Boot")->AddComponent<AnalyticsBootStrapper>(); });
  EXPECT_TRUE(AnalyticsFacade::EarlyBindings().empty());
  button.OnRVCompleted.Fire(&button, true);
  EXPECT_EQ(AnalyticsFacade::Observers()[2]->LastTracked(), "meta_rv_watched");
  // A second bootstrapper changes nothing.
  AnalyticsBootStrapper again;
  // Awake is called by hand, without a scene. The count has to stay at three.
  again.Awake();
  EXPECT_EQ(AnalyticsFacade::Observers().size(), 3u);
}

}  // namespace
