// The press handler and the rewarded-video button: what a press, a release elsewhere and a
// touch taken away raise; one action per press; one video and one reward per press.
#include <cmath>
#include <string>
#include <vector>

#include "TandryPackages/Buttons/ButtonsFixture.h"
#include "TandryPackages/Tech/Buttons/ButtonRV.h"
#include "TandryPackages/Tech/Buttons/IconRV.h"
#include "TandryPackages/Tool/Vibrations.h"
#include "UI/ArcSpinner.h"

namespace {

using namespace buttons_test;
using namespace TandryPackages::Tech::Buttons;
using TandryPackages::Tool::Vibrations;

// Turns a handler's events into one ordered list of words, so a test can check both which events
// came and in what order. The lambdas keep a pointer to this recorder, so it must stay in place
// for as long as the subscriptions live.
struct Recorder {
  std::vector<std::string> log;
  void Watch(ButtonHandler& h, std::vector<engine::ScopedSubscription>& subs) {
    // The pulse count is read while OnDown runs, so the entry shows whether the vibration came
    // before or after the event.
    subs.emplace_back(
        h.OnDown.Subscribe([this] { log.push_back("down@" + std::to_string(Vibrations::PulseCount())); }));
    subs.emplace_back(h.OnUp.Subscribe([this] { log.push_back("up"); }));
    subs.emplace_back(h.OnClicked.Subscribe([this] { log.push_back("click"); }));
  }
};

class ButtonHandlerTest : public ButtonsFixture {
 protected:
  // Declared before the subscriptions: members are destroyed in reverse order, so the
  // subscriptions go first and cannot call into a dead recorder.
  Recorder rec;
  std::vector<engine::ScopedSubscription> subs;
};

TEST_F(ButtonHandlerTest, PressReleaseAndCancelRaiseTheirEvents) {
  auto* h = MakeHandler<ButtonStandard>();
  rec.Watch(*h, subs);
  Step();

  Tap();
  // The pulse follows OnDown: none had been sent when OnDown ran.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down@0", "up", "click"}));
  EXPECT_EQ(Vibrations::PulseCount(), 1);
  EXPECT_EQ(Vibrations::LastPulse(), HapticTypes::MediumImpact);

  rec.log.clear();
  Press();
  // The button covers x 340 to 740 and y 860 to 1060 in layout units, so (60, 60) is well outside
  // it.
  Release(60, 60);  // let go away from the button: no click
  // The 1 is the pulse left from the first tap; the count runs on through the test although the
  // log is cleared.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down@1", "up"}));

  rec.log.clear();
  Press();
  // Deactivating the object must raise the "up" by itself, and the later release must not add a
  // second one.
  h->gameObject().SetActive(false);  // the screen closes under the finger
  Release();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down@2", "up"})) << "a touch taken away ends without a click";
}

TEST_F(ButtonHandlerTest, PulseKindsAndNone) {
  auto* h = MakeHandler<ButtonStandard>();
  h->onPressedHaptic = HapticTypes::None;
  Step();
  Tap();
  EXPECT_EQ(Vibrations::PulseCount(), 0) << "None sends nothing";
  // Changed between two taps with no restart, so the handler has to read the kind at each press.
  h->onPressedHaptic = HapticTypes::HeavyImpact;
  Tap();
  EXPECT_EQ(Vibrations::PulseCount(), 1);
  EXPECT_EQ(Vibrations::LastPulse(), HapticTypes::HeavyImpact);
}

TEST_F(ButtonHandlerTest, AGreyedButtonAnimatesButDoesNotAct) {
  auto* h = MakeHandler<ButtonStandard>();
  rec.Watch(*h, subs);
  h->SetInteractable(false);
  Step();
  Tap();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down@0", "up"}));
}

TEST_F(ButtonHandlerTest, OneActionPerFrameAndNoneDuringAFade) {
  auto* h = MakeHandler<ButtonStandard>();
  rec.Watch(*h, subs);
  Step();
  // Firing the button's own event skips the pointer, which is why the log gets clicks without
  // "down" or "up".
  h->button->onClick.Fire();
  h->button->onClick.Fire();  // the same frame: a double tap, or Enter with a tap
  EXPECT_EQ(rec.log, std::vector<std::string>{"click"});
  Step();
  h->button->onClick.Fire();
  EXPECT_EQ(rec.log.size(), 2u) << "the next frame takes a press again";

  menus->LaunchBlackFade(false);
  Step();
  h->button->onClick.Fire();
  EXPECT_EQ(rec.log.size(), 2u) << "a press while the screen fades does nothing";
}

// Puts a rewarded-video button in the scene and records its clicks, its video results and its
// readiness notices in separate lists, so that a test can check how many came as well as their
// values.
class ButtonRVTest : public ButtonsFixture {
 protected:
  ButtonRV* rv = nullptr;
  std::vector<bool> completed, loaded;
  int clicks = 0;
  std::vector<engine::ScopedSubscription> subs;

  void SetUp() override {
    ButtonsFixture::SetUp();
    rv = MakeHandler<ButtonRV>("RVButton");
    subs.emplace_back(rv->OnClicked.Subscribe([this] { ++clicks; }));
    subs.emplace_back(rv->OnRVCompleted.Subscribe([this](IMetaRVAnalytics* b, bool ok) {
      // The event hands over the button as its analytics interface; the cast gives the matching
      // base pointer to compare.
      EXPECT_EQ(b, static_cast<IMetaRVAnalytics*>(rv));
      completed.push_back(ok);
    }));
    subs.emplace_back(rv->OnRVLoaded.Subscribe([this](IMetaRVAnalytics*, bool ok) { loaded.push_back(ok); }));
    Step();
  }
};

TEST_F(ButtonRVTest, APressShowsOneVideoAndReportsItsEndOnce) {
  auto ads = HoldAdverts();
  Tap();
  ASSERT_EQ(ads->open.size(), 1u);
  Tap();  // pressed again while the video plays
  // Goes straight to the click event, so the guard must hold for presses that do not come from a
  // touch.
  rv->button->onClick.Fire();
  Step();
  EXPECT_EQ(ads->open.size(), 1u) << "one press, one video";
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(rv->IsWaitingForVideo());
  ads->Finish(true);
  Step(2);
  EXPECT_EQ(completed, std::vector<bool>{true});

  Tap();  // after the video, a new press is a new offer
  // A video that is not watched to its end still reports, with false, so a listener hears the
  // outcome either way.
  ads->Finish(false);
  Step();
  EXPECT_EQ(completed, (std::vector<bool>{true, false}));
  EXPECT_EQ(rv->RVType(), "");
}

// No advert is held here, so the default presenter ends the video within the two frames; a second
// request would show as a second entry.
TEST_F(ButtonRVTest, TwoPressesInOneFrameAskForOneVideo) {
  rv->button->onClick.Fire();
  rv->button->onClick.Fire();
  Step(2);
  EXPECT_EQ(completed, std::vector<bool>{true});
}

TEST_F(ButtonRVTest, WithoutAVideoThePressStillAsksAndReportsFalse) {
  engine::Sdk::SetRewardedVideoAvailable(false);
  Step();
  // Exactly one entry: readiness is announced when it changes, not on each frame.
  EXPECT_EQ(loaded, std::vector<bool>{false});
  rv->SetInteractable(false);  // the no-video look must not stop the request either
  // Called directly, because a tap on a greyed button raises no click.
  rv->OnPointerClick();
  Step();
  EXPECT_EQ(completed, std::vector<bool>{false});
  engine::Sdk::SetRewardedVideoAvailable(true);
  Step();
  EXPECT_EQ(loaded, (std::vector<bool>{false, true}));
}

TEST_F(ButtonRVTest, AnEndAfterTheButtonIsGoneRaisesNothing) {
  auto ads = HoldAdverts();
  Tap();
  // The held advert still owns its finish callback after the button is destroyed, so that callback
  // must cope with its target being gone.
  engine::SceneManager::Active()->Destroy(&rv->gameObject());
  Step();
  ads->Finish(true);
  Step(2);
  EXPECT_TRUE(completed.empty());
}

TEST_F(ButtonRVTest, TheIconFollowsTheVideoReadiness) {
  auto* iconObj = S().CreateObject("Icon", &rv->transform());
  auto* icon = iconObj->AddComponent<IconRV>();
  icon->image = iconObj->AddComponent<engine::ui::UIImage>();
  icon->rvColor = {1, 1, 1, 1};
  icon->loadingColor = {0.5f, 0.5f, 0.5f, 1};
  auto* visual = rv->gameObject().AddComponent<ButtonRVVisual>();
  visual->rvButton = rv;
  visual->rvIcon = icon;
  engine::Sdk::SetRewardedVideoAvailable(false);
  // Tilts the icon so that the later check can tell a real return to upright from an angle that
  // was zero all along.
  iconObj->transform().setLocalEulerAngles({0, 0, 40});
  Step(2);  // the visual starts, then the "not loaded" notice arrives
  EXPECT_FALSE(icon->ShowsReady());
  EXPECT_FLOAT_EQ(icon->image->color.r, 0.5f);
  EXPECT_TRUE(rv->IsInteractable()) << "the icon changes, the button does not";

  engine::Sdk::SetRewardedVideoAvailable(true);
  Step();
  EXPECT_TRUE(icon->ShowsReady());
  EXPECT_FLOAT_EQ(icon->image->color.r, 1.0f);
  EXPECT_NEAR(iconObj->transform().localEulerAngles().z, 0, 1e-3);

  // A finished video shows what is ready now.
  engine::Sdk::SetRewardedVideoAvailable(false);
  Step();
  engine::Sdk::SetRewardedVideoAvailable(true);
  Step();
  ASSERT_TRUE(icon->ShowsReady());
  auto ads = HoldAdverts();
  Tap();
  // Availability drops with no frame stepped before the video ends, so the icon must not keep the
  // ready look it had at the press.
  engine::Sdk::SetRewardedVideoAvailable(false);  // used up by this video, no notice yet
  loaded.clear();
  ads->Finish(true);
  Step();
  EXPECT_FALSE(icon->ShowsReady());
}

// The loading look turns: the interface draws no rotated images, so the ring's fill turns.
TEST_F(ButtonRVTest, WhileNoVideoIsReadyTheLoadingRingTurnsAndItGoesOnceOneIs) {
  auto* iconObj = S().CreateObject("Icon", &rv->transform());
  auto* icon = iconObj->AddComponent<IconRV>();
  icon->image = iconObj->AddComponent<engine::ui::UIImage>();
  auto* ringObj = S().CreateObject("Ring", &rv->transform());
  auto* ring = ringObj->AddComponent<engine::ui::UIImage>();
  ring->fillAmount = 0.3f;
  // At 60 frames per second, -360 degrees per second is 6 degrees backwards per frame.
  ringObj->AddComponent<ArcSpinner>()->degreesPerSecond = -360;
  // Starts hidden, so finding it active later proves that the icon switched it on.
  ringObj->SetActive(false);
  icon->loadingSpinner = ringObj;
  auto* visual = rv->gameObject().AddComponent<ButtonRVVisual>();
  visual->rvButton = rv;
  visual->rvIcon = icon;
  engine::Sdk::SetRewardedVideoAvailable(false);
  Step(2);
  ASSERT_TRUE(ringObj->activeSelf());
  float last = ring->fillStartAngle;
  for (int i = 0; i < 30; ++i) {  // half a second: a quarter turn every 15 frames
    Step();
    // Adding 360 before the remainder handles the wrap: from 2 to 356 gives 2 - 356 + 360 = 6, and
    // from 90 to 84 gives 366, which also reduces to 6.
    const float turned = std::fmod(last - ring->fillStartAngle + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 6.0f, 0.01f) << "frame " << i;
    // The start angle has to stay within 0 up to but not including 360, even though the ring turns
    // towards negative angles.
    EXPECT_GE(ring->fillStartAngle, 0.0f);
    EXPECT_LT(ring->fillStartAngle, 360.0f);
    last = ring->fillStartAngle;
  }
  engine::Sdk::SetRewardedVideoAvailable(true);
  Step();
  EXPECT_FALSE(ringObj->activeSelf());
  const float stopped = ring->fillStartAngle;
  // The hidden ring must also stop turning, so its angle is compared again after a few frames.
  Step(5);
  EXPECT_FLOAT_EQ(ring->fillStartAngle, stopped);
}

}  // namespace
