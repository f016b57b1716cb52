// The new-client timer: clients come every period, also while the game is closed (the
// wall clock decides), the countdown carries across a reload, and campaigns bring several.
#include "ClientFixture.h"
#include "ClientOrder/ClientTimerView.h"
#include "engine/core/Application.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace {
using namespace std::chrono_literals;

// Checks how the countdown, the saved settings and the wall clock together decide how many clients
// are queued. A test writes the saved count and, where it matters, the time of the last quit, and
// then launches the scene, because the launch is what reads them. Step moves game time at 60
// frames to the second while the wall clock stays fixed. The view tests at the end build the panel
// over the same scene and tap its buttons.
class ClientTimerTest : public ClientFixture {
 protected:
  const engine::TimePoint now = engine::WallClock::TimePoint{} + 2000000000s;

  // A game closed `away` before now, with `queued` clients waiting.
  void ReopenAfter(std::chrono::duration<double> away, int queued) {
    engine::WallClock::SetFixed(now);
    engine::Settings::SetInt("ClientCount", queued);
    engine::Settings::SetString(
        "ClientTimerLastPlayed",
        engine::FormatIso8601(now - std::chrono::duration_cast<std::chrono::system_clock::duration>(away)));
    Launch("ClientTimer");
  }
};

TEST_F(ClientTimerTest, ClientsComeForTheTimeTheGameWasClosed) {
  struct Case {
    double minutesAway;
    int added;
    // Seconds left, taken from the remainder and not from the rounding: 17.5 min is 3 periods and
    // 2.5 min, so 300 - 150 = 150 even though 4 clients come. A quit time in the future adds
    // nobody and starts a full 300.
    double countdown;
  };
  // Period 5 min: 2.4 periods give 2, 2.5 give 2 and 3.5 give 4 (halves to even).
  for (const Case& c : {Case{12, 2, 180}, Case{12.5, 2, 150}, Case{17.5, 4, 150}, Case{-30, 0, 300}}) {
    SCOPED_TRACE(c.minutesAway);
    ReopenAfter(std::chrono::duration<double>(c.minutesAway * 60), 1);
    EXPECT_EQ(static_cast<int>(clients->Clients().size()), 1 + c.added);
    EXPECT_NEAR(timer->TimeLeft(), c.countdown, 0.05);
    // The launch uses the saved time up, so a further launch cannot pay for the same absence
    // again.
    EXPECT_FALSE(engine::Settings::HasKey("ClientTimerLastPlayed"));
  }
}

TEST_F(ClientTimerTest, TheOlderSavedDateFormIsReadAndAnUnreadableOneIsLogged) {
  engine::WallClock::SetFixed(now);
  // The older form carries no zone, so it is written in local time; 600 s away is two periods, and
  // 1 + 2 gives the three clients below.
  const engine::LocalDateTime l = engine::ToLocal(now - 600s);
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", l.month, l.day, l.year, l.hour, l.minute, l.second);
  engine::Settings::SetInt("ClientCount", 1);
  engine::Settings::SetString("ClientTimerLastPlayed", text);
  Launch("ClientTimer");
  EXPECT_EQ(clients->Clients().size(), 3u);

  engine::Settings::SetInt("ClientCount", 1);
  engine::Settings::SetString("ClientTimerLastPlayed", "yesterday-ish");
  engine::LogCapture log;
  Launch("ClientTimer");
  EXPECT_EQ(clients->Clients().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot be read", engine::LogLevel::Error));
  EXPECT_FALSE(engine::Settings::HasKey("ClientTimerLastPlayed"));
}

TEST_F(ClientTimerTest, AFullQueueRunsNoCountdownAndForgetsTheQuitTime) {
  ReopenAfter(60min, 5);
  EXPECT_FALSE(timer->CountdownRunning());
  EXPECT_FALSE(engine::Settings::HasKey("ClientTimerLastPlayed"));
}

TEST_F(ClientTimerTest, QuittingSavesTheTimeAndTheCountdownCarriesAcrossAReload) {
  engine::WallClock::SetFixed(now);
  engine::Settings::SetInt("ClientCount", 1);
  Launch("ClientTimer");
  EXPECT_NEAR(timer->TimeLeft(), 300, 0.05);
  Step(90 * 60);  // 90 s
  // No quit is fired before this launch and the wall clock has not moved, so the 210 s can only
  // come from the countdown carried over: 300 - 90.
  Launch("ClientTimer");
  EXPECT_NEAR(timer->TimeLeft(), 210, 0.1);
  engine::Application::Quitting().Fire();
  EXPECT_EQ(engine::ParseIso8601(engine::Settings::GetString("ClientTimerLastPlayed")), now);
}

TEST_F(ClientTimerTest, TheCountdownBringsAClientAndAnEmptyQueueOpensWhenOneComes) {
  engine::WallClock::SetFixed(now);
  engine::Settings::SetInt("ClientCount", 0);
  configure = [this] { timer->m_ClientTimerData.clientTimerInMin = 0.05f; };  // 3 s
  int noClient = 0, open = 0;
  engine::ScopedSubscription a = ClientManager::EventOnNoClient.Subscribe([&] { ++noClient; });
  engine::ScopedSubscription b = ClientManager::EventOnShopOpen.Subscribe([&] { ++open; });
  Launch("ClientTimer");
  Step(30);
  EXPECT_EQ(noClient, 1);
  EXPECT_EQ(clients->Clients().size(), 0u);
  Step(3 * 60 + 5);
  EXPECT_EQ(clients->Clients().size(), 1u);
  EXPECT_EQ(open, 1);
  // 30 + 185 frames are 3.58 s; the client came at 3 s, which leaves about 2.42 s of the next
  // period.
  EXPECT_NEAR(timer->TimeLeft(), 3 - 0.6, 0.05);  // the next one, 0.6 s under way
}

TEST_F(ClientTimerTest, ACampaignBringsItsClientsUpToTheMaximum) {
  engine::WallClock::SetFixed(now);
  engine::Settings::SetInt("ClientCount", 3);
  Launch("ClientTimer");
  timer->OnCampaignLaunched(false);  // 3 clients, room for 2
  EXPECT_EQ(clients->Clients().size(), 5u);
  // Asking also marks the offer as made, so the first call answers false and the second true;
  // another call before this one would break the check.
  EXPECT_FALSE(ClientTimerManager::FreeCampaignOffered());
  EXPECT_TRUE(ClientTimerManager::FreeCampaignOffered());
}

TEST(ClientTimerText, ShowsMinutesAndSeconds) {
  EXPECT_EQ(ClientTimerManager::FormatTime(65), "01:05");
  EXPECT_EQ(ClientTimerManager::FormatTime(247.9), "04:07");
  EXPECT_EQ(ClientTimerManager::FormatTime(-3), "00:00");
}

}  // namespace

namespace {

class ClientTimerViewTest : public ClientTimerTest {};

TEST_F(ClientTimerViewTest, TheFirstEmptyQueueOffersTheFreeCampaignAndLaterOnesTheVideo) {
  engine::WallClock::SetFixed(now);
  // The mark that the free campaign was offered outlives a launch, so the second pass gets the
  // video button.
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    engine::Settings::SetInt("ClientCount", 0);
    Launch("ClientTimer");
    ClientTimerView* panel = BuildClientTimerView(ActiveScene());
    Step(30);  // the client-start step finds the queue empty
    ASSERT_TRUE(panel->Shown());
    EXPECT_EQ(panel->m_CampaignButton->gameObject().activeSelf(), time == 0);
    EXPECT_EQ(panel->m_RVCampaignButton->gameObject().activeSelf(), time == 1);
    Step(60);
    EXPECT_EQ(panel->m_TimerTxt->text, "04:58");  // 1.5 s into five minutes
    engine::ui::Button* button = time == 0 ? panel->m_CampaignButton : panel->m_RVCampaignButton;
    button->onClick.Fire();
    // From an empty queue a second campaign would fill up to five, so the three clients below show
    // that this tap brought none.
    button->onClick.Fire();  // a second tap before the clients came
    Step(2);
    EXPECT_EQ(clients->Clients().size(), 3u) << "one campaign of three clients";
    EXPECT_FALSE(panel->Shown());
  }
}

}  // namespace
