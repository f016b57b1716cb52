// The analytics events as the game's own code sends them: names and parameters are
// read back from the SDK's event file after driving the real components.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Analytics/PelmarkIntegration.h"
#include "Analytics/RVNextLevelButton.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// Drives the real senders and compares what lands in the event file. The file is read again on
// each check, and m_Seen remembers how many lines earlier checks have used up, so a test sees just
// the events since its last look.
class AnalyticsSendersTest : public TestWorld {
 protected:
  void TearDown() override {
    // Accuracy is static and would otherwise carry a "completed" level over into the next test.
    ShapeAnalys::Accuracy = 0;
    TestWorld::TearDown();
  }
  // Every event sent since the last call, in order.
  std::vector<Json> Sent() {
    std::vector<Json> out;
    std::ifstream in(m_Dir / "analytics.jsonl");
    for (std::string l; std::getline(in, l);) out.push_back(Json::parse(l));
    // With three lines in the file and m_Seen at 1, the second and third come back. The min keeps
    // the start inside the vector should the file now hold fewer lines than before.
    std::vector<Json> fresh(out.begin() + static_cast<long>(std::min(m_Seen, out.size())), out.end());
    m_Seen = out.size();
    return fresh;
  }
  static Json Event(const std::string& name, Json params) { return {{"event", name}, {"params", std::move(params)}}; }
  // The events without their frame numbers.
  std::vector<Json> SentEvents() {
    std::vector<Json> out;
    // Goes through Sent(), so it moves the mark forward as well. Rebuilding each event from its
    // name and parameters drops the other fields, which lets a test compare whole lists with ==.
    for (Json& e : Sent()) out.push_back(Event(e["event"], e["params"]));
    return out;
  }
  engine::ui::Button* MakeButton(engine::Scene& s, const char* name) {
    auto* canvas = engine::ui::UIFactory::CreateCanvas(s, "Canvas", 0);
    return engine::ui::UIFactory::CreateButton(s, name, &canvas->transform(), name, {200, 80}, engine::Color::White());
  }
  size_t m_Seen = 0;
};

TEST_F(AnalyticsSendersTest, GameStartAndFinishCarryTheLevelAndWhetherThePieceScored) {
  // Saved before the load, so the manager starts on level 4. The events carry the level as the
  // text "4", not as a number.
  engine::Settings::SetInt("Level", 4);
  Load([](engine::Scene& s) {
    s.CreateObject("GM")->AddComponent<GameManager>();
    s.CreateObject("Ads")->AddComponent<PelmarkIntegration>();
  });
  Step();
  // Reading here also uses up game_started, which leaves the two finishes alone for the next
  // comparison.
  EXPECT_EQ(SentEvents(), (std::vector<Json>{Event("game_started", {{"level", "4"}})}));
  // The same reset event is fired twice. An accuracy of 0.8 reports complete as true and an
  // accuracy of 0 as false, while the score is 0 both times.
  ShapeAnalys::Accuracy = 0.8f;
  GameManager::EventOnReset.Fire();
  ShapeAnalys::Accuracy = 0;
  GameManager::EventOnReset.Fire();
  EXPECT_EQ(SentEvents(),
            (std::vector<Json>{Event("game_finished", {{"level", "4"}, {"complete", true}, {"score", 0}}),
                               Event("game_finished", {{"level", "4"}, {"complete", false}, {"score", 0}})}));
}

TEST_F(AnalyticsSendersTest, RewardedButtonsSendStartThenWatchedOrCancelledWithTheirType) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    engine::Sdk::Reset();
    engine::Sdk::SetRewardedVideoOutcome(watched);
    engine::ui::Button *skip = nullptr, *claim = nullptr;
    Load([&](engine::Scene& s) {
      skip = MakeButton(s, "Skip");
      claim = MakeButton(s, "Claim");
      // The buttons are wired inside the load callback, before the first step runs the components.
      s.CreateObject("Skip")->AddComponent<RVNextLevelButton>()->m_RVButton = skip;
      s.CreateObject("Claim")->AddComponent<RVClaimButton>()->m_RVButton = claim;
    });
    Step();
    // Throws away whatever the load and the first step sent, so that the four button events stand
    // alone.
    Sent();
    int skipped = 0, claimedFactor = 0;
    engine::ScopedSubscription a = RVNextLevelButton::OnNextLevelComplete.Subscribe([&] { ++skipped; });
    engine::ScopedSubscription b = RVClaimButton::EventOnClaimWatched.Subscribe([&](int f) { claimedFactor = f; });

    LevelManager::EventOnLevelCompleted.Fire(false);  // a lost level offers the skip
    ASSERT_TRUE(skip->gameObject().activeSelf());
    skip->onClick.Fire();
    // Each click gets a step of its own, which gives the order start, end, start, end instead of
    // two starts in a row.
    Step();
    claim->onClick.Fire();
    Step();
    const char* end = watched ? "RVWatched" : "RVCancelled";
    EXPECT_EQ(SentEvents(),
              (std::vector<Json>{Event("RVStart", {{"RVType", "RVNextLevel"}}), Event(end, {{"RVType", "RVNextLevel"}}),
                                 Event("RVStart", {{"RVType", "RVClaim"}}), Event(end, {{"RVType", "RVClaim"}})}));
    EXPECT_EQ(skipped, watched ? 1 : 0);
    // Both counters begin at 0, so a cancelled video shows as values left untouched, and a watched
    // claim passes the factor 3.
    EXPECT_EQ(claimedFactor, watched ? 3 : 0);
  }
}

TEST_F(AnalyticsSendersTest, RestartAndQuitReportTheLevelStateAsTheGameHasIt) {
  GameManager* gm = nullptr;
  Load([&](engine::Scene& s) { gm = s.CreateObject("GM")->AddComponent<GameManager>(); });
  Step();
  Sent();
  gm->NextState();  // START -> CLIENT
  // Quitting is only signalled here and the game goes on, so OnQuit reports CLIENT and the same
  // manager can then complete and restart the level.
  engine::Application::Quitting().Fire();
  // Completing the level first is what makes RestartOnCompleted true.
  gm->OnLevelCompleted();
  gm->OnRestartLevel();
  EXPECT_EQ(SentEvents(), (std::vector<Json>{Event("OnQuit", {{"OnQuitPlayerState", "CLIENT"}}),
                                             Event("RestartButtonClicked", {{"RestartOnCompleted", true}})}));
}

}  // namespace
