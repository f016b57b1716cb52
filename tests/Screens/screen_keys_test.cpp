// Enter presses the main button on show: the order card's accept and the closed workshop's
// call for clients too, the topmost first, and nothing that is hidden or greyed.
#include "TandryPackages/Buttons/ButtonsFixture.h"
#include "UI/ScreenKeys.h"

namespace {

using namespace buttons_test;

class ScreenKeysTest : public ButtonsFixture {
 protected:
  void Record(engine::ui::Button* b) {
    subs.emplace_back(b->onClick.Subscribe([this, b] { pressed.push_back(b); }));
  }
  std::vector<engine::ui::Button*> pressed;
  std::vector<engine::ScopedSubscription> subs;
};

TEST_F(ScreenKeysTest, EnterPressesTheMainButtonOnShow) {
  S().CreateObject("Keys")->AddComponent<ScreenKeys>();
  engine::ui::Button* accept = MakeButton("AcceptOrderButton");
  engine::ui::Button* play = MakeButton("PlayButton");
  engine::ui::Button* campaign = MakeButton("CampaignButton");
  for (auto* b : {accept, play, campaign}) Record(b);
  Step();
  auto enter = [] {
    engine::Input::PressKey(engine::Key::Enter);
    Step();
  };
  enter();
  EXPECT_EQ(pressed, std::vector<engine::ui::Button*>{accept}) << "the order card comes before the play button";
  accept->gameObject().SetActive(false);
  enter();
  EXPECT_EQ(pressed.back(), campaign);
  campaign->interactable = false;
  enter();
  EXPECT_EQ(pressed.back(), play) << "a greyed button is passed over";
  EXPECT_EQ(pressed.size(), 3u);
}

}  // namespace
