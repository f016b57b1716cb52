// Button groups: the default button after its delay, the special offer and its countdown bar,
// the video notices that restart or grey it, and the controller that makes and removes groups.
#include <string>
#include <vector>

#include "TandryPackages/Buttons/ButtonsFixture.h"
#include "TandryPackages/Tech/Buttons/ButtonGroup.h"
#include "TandryPackages/Tech/Buttons/ButtonRV.h"
#include "TandryPackages/Tech/Times/Delay.h"
#include "TandryPackages/Tech/Times/Timer.h"
#include "engine/core/Log.h"

namespace {

using namespace buttons_test;
using namespace TandryPackages::Tech::Buttons;
using namespace TandryPackages::Tech::Times;

// The settings that vary between tests. The defaults give a video offer lasting 2 s and a continue
// button after 1 s, so the button appears while the offer is still open.
struct GroupSpec {
  bool rvSpecial = true;
  float defaultDelay = 1.0f;
  float specialDelay = 2.0f;
};

// A group template: a continue button that appears after its delay, a special button
// (a video button or a plain one) with a countdown bar.
engine::Prefab GroupPrefab(GroupSpec spec, std::string name = "Group") {
  // The spec is captured by value, so the prefab can be kept and instantiated after the caller's
  // own copy is gone. Each instantiation runs this function again and builds its own set of
  // objects.
  return engine::Prefab{std::move(name), [spec](engine::GameObject& g) {
                          engine::Scene& s = g.scene();
                          auto* group = g.AddComponent<ButtonGroupVisual>();
                          group->defaultButtonDelay = spec.defaultDelay;
                          group->specialButtonDelay = spec.specialDelay;
                          auto* def = s.CreateObject("Continue", &g.transform());
                          auto* defButton = def->AddComponent<engine::ui::Button>();
                          group->defaultButton = def->AddComponent<ButtonStandard>();
                          group->defaultButton->button = defButton;
                          auto* shown = def->AddComponent<DelayActivation>();
                          // With atStart off here and on the bar below, neither delay starts by
                          // itself. The group has to start them, and that is part of what the
                          // tests check.
                          shown->atStart = false;
                          auto* face = s.CreateObject("ContinueFace", &def->transform());
                          // The delay shows and hides this child, not the button object that
                          // carries the delay. Tests therefore look at the face to learn whether
                          // the continue button is on show.
                          shown->objects = {face};
                          auto* special = s.CreateObject("Special", &g.transform());
                          auto* specialButton = special->AddComponent<engine::ui::Button>();
                          // The two branches give pointers to different component types, which the
                          // conditional operator cannot combine, so one of them is cast to the
                          // common handler type.
                          group->specialButton = spec.rvSpecial
                                                     ? static_cast<ButtonHandler*>(special->AddComponent<ButtonRV>())
                                                     : special->AddComponent<ButtonStandard>();
                          group->specialButton->button = specialButton;
                          auto* barObj = s.CreateObject("Bar", &special->transform());
                          barObj->AddComponent<engine::ui::UIImage>();
                          group->delayBar = barObj->AddComponent<DelayBar>();
                          group->delayBar->atStart = false;
                        }};
}

class ButtonGroupTest : public ButtonsFixture {
 protected:
  ButtonGroupVisual* MakeGroup(GroupSpec spec) {
    engine::GameObject* g = S().Instantiate(GroupPrefab(spec));
    return g->GetComponent<ButtonGroupVisual>();
  }
  // Searches the whole scene by name, so it is only meaningful while a single group exists.
  static engine::GameObject* Face(ButtonGroupVisual* g) { return g->gameObject().scene().FindObject("ContinueFace"); }
  // Can be null when the countdown has never started, so a test that does not expect a running bar
  // checks the pointer first.
  static Timer* Bar(ButtonGroupVisual* g) { return g->delayBar->GetTimer(); }
  static bool SpecialOn(ButtonGroupVisual* g) { return g->specialButton->IsInteractable(); }
  // Adds a half before cutting to a whole number, which rounds to the nearest frame: 0.7 s becomes
  // 42 frames even if the product falls slightly short.
  static void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(ButtonGroupTest, TheContinueButtonAppearsAfterItsDelayAndTheOfferEndsWithItsBar) {
  ButtonGroupVisual* g = MakeGroup({});
  int ended = 0;
  g->SpecialButtonDelayEnded.Subscribe([&] { ++ended; });
  Step(2);
  EXPECT_FALSE(Face(g)->activeSelf());
  EXPECT_TRUE(SpecialOn(g));
  ASSERT_NE(Bar(g), nullptr);
  EXPECT_TRUE(Bar(g)->IsRunning());
  // 2 + 66 = 68 frames are 1.13 s, past the continue delay of 1 s but well inside the 2 s offer.
  // The next second brings the total to 128 frames, 2.13 s, when the offer must have closed and
  // reported it once.
  Seconds(1.1f);
  EXPECT_TRUE(Face(g)->activeSelf()) << "shown once defaultButtonDelay has passed";
  EXPECT_TRUE(SpecialOn(g));
  Seconds(1.0f);
  EXPECT_FALSE(SpecialOn(g)) << "a timed offer ends with its bar";
  EXPECT_EQ(ended, 1);
}

TEST_F(ButtonGroupTest, TheBarsEndLeavesAnUntimedOfferWhileAVideoIsReady) {
  struct Case {
    bool rv;
    float delay;
    bool video;
    bool on;
  };
  // A plain special button launches without a video, so the bar's end is what decides.
  for (const Case c : {Case{true, 0, true, true}, Case{false, 0, false, false}, Case{false, 0, true, true},
                       Case{false, 0.5f, true, false}, Case{true, 0.5f, true, false}}) {
    engine::Sdk::SetRewardedVideoAvailable(c.video);
    ButtonGroupVisual* g = MakeGroup({c.rv, 0.2f, c.delay});
    // Longer than both the 0.2 s continue delay and the 0.5 s offer, so every case is read after
    // its timing has ended. A timed offer is off by then even with a video ready, while one with
    // delay 0 stays on only if there is a video.
    Seconds(0.7f);
    EXPECT_EQ(SpecialOn(g), c.on) << "rv " << c.rv << " delay " << c.delay << " video " << c.video;
    // The group is removed before the next case, so a notice from the next change of video
    // availability cannot reach an old one.
    S().Destroy(&g->gameObject());
    Step();
  }
}

TEST_F(ButtonGroupTest, VideoNoticesStartRestartAndGreyTheOffer) {
  // Set before the group is created, so this covers the state found at launch and not a later
  // notice.
  engine::Sdk::SetRewardedVideoAvailable(false);
  Step();
  ButtonGroupVisual* g = MakeGroup({});
  Step(2);
  EXPECT_FALSE(SpecialOn(g)) << "no video at launch: greyed";
  EXPECT_FALSE(Bar(g) && Bar(g)->IsRunning()) << "and no countdown";

  engine::Sdk::SetRewardedVideoAvailable(true);
  Step(2);
  EXPECT_TRUE(SpecialOn(g));
  ASSERT_TRUE(Bar(g)->IsRunning());
  Seconds(1.0f);
  // The bar has run for 2 + 60 = 62 of its 120 frames, about 0.52.
  EXPECT_NEAR(Bar(g)->PastNormalized(), 0.5f, 0.05f);

  engine::Sdk::SetRewardedVideoAvailable(true);  // another video loaded: a fresh bar
  Step(2);
  // Two frames of 120 are about 0.017. A bar that had carried on from before would stand above
  // 0.5, so the limit clearly separates a restart from a continuation.
  EXPECT_LT(Bar(g)->PastNormalized(), 0.05f);

  engine::Sdk::SetRewardedVideoAvailable(false);
  Step();
  EXPECT_FALSE(SpecialOn(g)) << "greyed even while its bar runs";

  // A notice while the group is switched off makes the offer pressable but starts nothing.
  g->setEnabled(false);
  // Slightly longer than the 2 s bar, so the countdown started earlier has run out. If the bar
  // runs after the notice below, the notice itself must have started it.
  Seconds(2.1f);
  ASSERT_FALSE(Bar(g)->IsRunning());
  engine::Sdk::SetRewardedVideoAvailable(true);
  Step();
  EXPECT_TRUE(SpecialOn(g));
  EXPECT_FALSE(Bar(g)->IsRunning());
}

// Adds a controller with only default data, and a counter on its continue event. Tests that need a
// weighted list fill it in themselves or create controllers of their own.
class ButtonGroupControllerTest : public ButtonGroupTest {
 protected:
  ButtonGroupController* ctrl = nullptr;
  int continues = 0;
  std::vector<engine::ScopedSubscription> subs;

  void SetUp() override {
    ButtonGroupTest::SetUp();
    ctrl = S().CreateObject("Controller")->AddComponent<ButtonGroupController>();
    ctrl->defaultButtonGroupData = Data("Default", 1);
    subs.emplace_back(ctrl->DefaultButtonClicked.Subscribe([this] { ++continues; }));
  }
  // Creates a new shared object on each call. The tests compare these pointers, so two results
  // with the same name and weight still count as different data.
  static ButtonGroupDataRef Data(const char* name, int weight) {
    auto d = std::make_shared<ButtonGroupData>();
    d->buttonGroupVisualPrefab = GroupPrefab({}, name);
    d->weight = weight;
    d->text = name;
    return d;
  }
  static int GroupsOnScreen() {
    std::vector<ButtonGroupVisual*> all;
    S().FindAll(all);
    return static_cast<int>(all.size());
  }
};

TEST_F(ButtonGroupControllerTest, AGroupReplacesTheLastOneAndADefaultOneIsAddedBesideIt) {
  ctrl->InstantiateButtonGroup();
  ctrl->InstantiateButtonGroup();
  // The count is taken after a frame has passed, so that a replaced group has had time to go. Two
  // replacing calls leave 1 group, and the two added default ones bring it to 3.
  Step();
  EXPECT_EQ(GroupsOnScreen(), 1);
  ctrl->InstantiateDefaultButton();
  ctrl->InstantiateDefaultButton();
  Step();
  EXPECT_EQ(GroupsOnScreen(), 3);
  EXPECT_EQ(ctrl->GetButtonGroupData(), ctrl->defaultButtonGroupData);
}

TEST_F(ButtonGroupControllerTest, ContinueActsOnceAndRemovesTheGroup) {
  ButtonGroupVisual* g = ctrl->InstantiateButtonGroup();
  ASSERT_NE(g, nullptr);
  int templateHeard = 0;
  // Listens on the group itself, next to the fixture's counter on the controller, so the double
  // tap is checked at both levels.
  g->DefaultButtonClicked.Subscribe([&] { ++templateHeard; });
  Step(2);
  g->defaultButton->button->onClick.Fire();
  // Comes in the same frame as the first press, before the group can be cleared away, so something
  // other than its removal has to stop the second press.
  g->defaultButton->button->onClick.Fire();  // a double tap
  EXPECT_EQ(continues, 1) << "one press, one continue";
  EXPECT_EQ(templateHeard, 1);
  Step();
  EXPECT_EQ(GroupsOnScreen(), 0);
  EXPECT_EQ(ctrl->GetButtonGroupVisual(), nullptr);
}

TEST_F(ButtonGroupControllerTest, TheSpecialPressRemovesTheGroupWhenAsked) {
  // The false round leaves its group on screen. The true round's new group replaces it, so the
  // count of 0 at the end covers both.
  for (bool destroy : {false, true}) {
    ctrl->destroySpecialButtonOnClick = destroy;
    ButtonGroupVisual* g = ctrl->InstantiateButtonGroup();
    Step(2);
    g->specialButton->button->onClick.Fire();
    Step(2);
    EXPECT_EQ(GroupsOnScreen(), destroy ? 0 : 1) << destroy;
    EXPECT_EQ(continues, 0);
  }
}

TEST_F(ButtonGroupControllerTest, AVideoOfferRemovedOnPressStillReportsItsVideo) {
  ctrl->destroySpecialButtonOnClick = true;
  // Holds the advert open until Finish is called, which leaves time to check the screen between
  // the press and the end of the video.
  auto ads = HoldAdverts();
  ButtonGroupVisual* g = ctrl->InstantiateButtonGroup();
  Step(2);
  // The field has the general handler type, while the completion event belongs to the video
  // button. The default spec creates a video button, so a null here means that the template was
  // built differently.
  auto* rv = dynamic_cast<ButtonRV*>(g->specialButton);
  ASSERT_NE(rv, nullptr);
  std::vector<bool> rewarded;  // the caller pays on the video's end
  subs.emplace_back(rv->OnRVCompleted.Subscribe([&](IMetaRVAnalytics*, bool ok) { rewarded.push_back(ok); }));
  rv->button->onClick.Fire();
  // These frames pass while the video is still playing. The group must already be off the screen
  // and forgotten by the controller, yet its button has to last long enough to report the result.
  Step(2);
  EXPECT_EQ(GroupsOnScreen(), 0) << "off the screen at once";
  EXPECT_EQ(ctrl->GetButtonGroupVisual(), nullptr);
  ads->Finish(true);
  Step(2);
  EXPECT_EQ(rewarded, std::vector<bool>{true}) << "the watched video is still reported";
  std::vector<ButtonGroupVisual*> all;
  S().FindAll(all, true);
  EXPECT_TRUE(all.empty()) << "and the group is gone after it";
}

TEST_F(ButtonGroupControllerTest, WhichDataMakesTheGroup) {
  auto rare = Data("Rare", 1), common = Data("Common", 3);
  // Off, or nothing usable in the list: always the default data.
  ctrl->enableSpecialButtonGroupDatas = false;
  ctrl->buttonGroupDatas = {rare, common};
  for (int i = 0; i < 20; ++i) {
    ctrl->InstantiateButtonGroup();
    EXPECT_EQ(ctrl->GetButtonGroupData(), ctrl->defaultButtonGroupData);
  }
  auto* other = S().CreateObject("Other")->AddComponent<ButtonGroupController>();
  other->defaultButtonGroupData = Data("Default", 1);
  // The list is not empty but has no usable entry, which must lead to the default data just as an
  // empty list would.
  other->buttonGroupDatas = {nullptr, nullptr};
  other->InstantiateButtonGroup();
  EXPECT_EQ(other->GetButtonGroupData(), other->defaultButtonGroupData);

  // Every weight 0: the default data, and a warning.
  auto* zero = S().CreateObject("Zero")->AddComponent<ButtonGroupController>();
  zero->defaultButtonGroupData = Data("Default", 1);
  zero->buttonGroupDatas = {Data("Never", 0)};
  // The capture must exist before the call, or the warning would be written before anything is
  // listening.
  engine::LogCapture log;
  zero->InstantiateButtonGroup();
  EXPECT_EQ(zero->GetButtonGroupData(), zero->defaultButtonGroupData);
  EXPECT_TRUE(log.Contains("weight", engine::LogLevel::Warning));

  // On: drawn by weight from the list (built once, unset entries skipped).
  auto* drawn = S().CreateObject("Drawn")->AddComponent<ButtonGroupController>();
  drawn->defaultButtonGroupData = Data("Default", 1);
  drawn->buttonGroupDatas = {rare, nullptr, common};
  int rares = 0;
  constexpr int kDraws = 400;
  for (int i = 0; i < kDraws; ++i) {
    drawn->InstantiateButtonGroup();
    // The default data is not in the list, so getting it would mean that the draw had fallen
    // through. The assert ends the test at the first such draw.
    ASSERT_NE(drawn->GetButtonGroupData(), drawn->defaultButtonGroupData);
    // The comparison adds 1 when the rare data was drawn and 0 otherwise.
    rares += drawn->GetButtonGroupData() == rare;
    // A frame now and then lets replaced groups be cleared, so they do not pile up over 400 draws.
    if (i % 50 == 0) Step();
  }
  // p = 1/4, sigma = sqrt(400 * 0.25 * 0.75) ~ 8.7.
  EXPECT_NEAR(rares, kDraws / 4, 35);
}

}  // namespace
