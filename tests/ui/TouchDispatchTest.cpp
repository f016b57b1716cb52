// Which element takes a touch, what a control does with it, and what reaches the drag area.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Lathe/DragReader.h"
#include "UITestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIRectMask.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TouchDispatch : public ui_test::UITestWorld {
 protected:
  void SetUp() override {
    UITestWorld::SetUp();
    downs = ups = 0;
    m_Subs.emplace_back(UIEventSystem::UnclaimedPointerDown().Subscribe([this] { ++downs; }));
    m_Subs.emplace_back(UIEventSystem::UnclaimedPointerUp().Subscribe([this] { ++ups; }));
  }
  // A 400x200 button centred at (cx, cy) in layout units that counts its clicks.
  Button* MakeButton(Transform* parent, float cx, float cy, int* clicks) {
    Button* b = UIFactory::CreateButton(S(), "button", parent, "Go", {400, 200}, {0.2f, 0.6f, 1, 1});
    UIFactory::RectOf(*b).Place({0, 0}, {cx - 200, cy - 100}, {400, 200});
    UIFactory::RectOf(*b).pivot = {0, 0};
    m_Subs.emplace_back(b->onClick.Subscribe([clicks] { ++*clicks; }));
    return b;
  }
  int downs = 0, ups = 0;
  std::vector<ScopedSubscription> m_Subs;
};

}  // namespace

TEST_F(TouchDispatch, TheTopmostElementTakesThePressAndTheRestReachesTheDragArea) {
  // The high canvas is made first: sorting order, not creation, puts it on top.
  Canvas* high = NewCanvas(5);
  Canvas* low = NewCanvas(0);
  int under = 0, over = 0;
  MakeButton(&high->transform(), 540, 960, &over);
  MakeButton(&low->transform(), 540, 960, &under);
  Step();

  Tap(540, 960);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(downs, 0);

  Tap(100, 1700);  // nothing there
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(TouchDispatch, LaterSiblingCoversTheEarlierOne) {
  Canvas* c = NewCanvas();
  int first = 0, second = 0;
  MakeButton(&c->transform(), 540, 960, &first);
  MakeButton(&c->transform(), 540, 960, &second);
  Step();
  Tap(540, 960);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(TouchDispatch, AButtonClicksOnlyOnAReleaseOverIt) {
  Canvas* c = NewCanvas();
  int clicks = 0;
  Button* b = MakeButton(&c->transform(), 540, 960, &clicks);
  Step();

  Press(540, 960);
  EXPECT_EQ(clicks, 0) << "nothing on the press itself";
  EXPECT_TRUE(b->IsPressed());
  Release(540, 960);
  EXPECT_EQ(clicks, 1);

  Press(540, 960);
  MoveTo(540, 1500);
  Release(540, 1500);
  EXPECT_EQ(clicks, 1) << "dragged off before release";
  EXPECT_EQ(ups, 0) << "the drag area never saw that touch";

  Press(540, 1500);  // begins outside: the drag area's touch, even when released on the button
  Release(540, 960);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  Press(540, 960);
  MoveTo(540, 1500);
  MoveTo(560, 950);  // back over it
  Release(560, 950);
  EXPECT_EQ(clicks, 2);
}

TEST_F(TouchDispatch, DisabledControlsDoNotClickButStillCoverTheDragArea) {
  Canvas* c = NewCanvas();
  int clicks = 0, inGroup = 0;
  Button* b = MakeButton(&c->transform(), 540, 960, &clicks);
  b->interactable = false;
  RectTransform* groupRoot = UIFactory::CreateRect(S(), "group", &c->transform(), {1080, 600});
  groupRoot->Place({0.5f, 0}, {0, 0}, {1080, 600});
  groupRoot->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  MakeButton(&groupRoot->transform(), 540, 300, &inGroup);
  Step();

  Tap(540, 960);
  Tap(540, 300);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(inGroup, 0);
  EXPECT_EQ(downs, 0);

  b->interactable = true;
  Tap(540, 960);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchDispatch, GroupsThatDoNotBlockLetTouchesThroughToWhatIsBelow) {
  Canvas* c = NewCanvas();
  int below = 0, inOverlay = 0;
  MakeButton(&c->transform(), 540, 960, &below);
  // A full-screen overlay on top, with a button of its own.
  UIImage* overlay = UIFactory::CreatePanel(S(), "overlay", &c->transform(), {0, 0, 0, 0.5f});
  UIFactory::RectOf(*overlay).Stretch();
  CanvasGroup* group = overlay->gameObject().AddComponent<CanvasGroup>();
  MakeButton(&overlay->transform(), 540, 960, &inOverlay);
  Step();

  Tap(540, 960);
  EXPECT_EQ(inOverlay, 1);
  Tap(100, 100);
  EXPECT_EQ(downs, 0) << "the overlay covers the drag area";

  group->blocksRaycasts = false;
  Tap(540, 960);
  EXPECT_EQ(inOverlay, 1);
  EXPECT_EQ(below, 1) << "the press passes through the whole group";
  Tap(100, 100);
  EXPECT_EQ(downs, 1) << "and reaches the drag area where nothing else is";

  // An image that is not a raycast target is as good as absent.
  group->blocksRaycasts = true;
  overlay->raycastTarget = false;
  Tap(100, 100);
  EXPECT_EQ(downs, 2);
}

TEST_F(TouchDispatch, SliderFollowsTheDragAndReportsEachChangeOnce) {
  Canvas* c = NewCanvas();
  Slider* slider = UIFactory::CreateSlider(S(), "slider", &c->transform(), {800, 40}, Color::White(), Color::Black());
  UIFactory::RectOf(*slider).Place({0.5f, 0.5f}, {0, 0}, {800, 40});  // layout x 140..940
  std::vector<float> seen;
  m_Subs.emplace_back(slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); }));
  Step();

  Press(340, 960);    // a quarter along
  MoveTo(540, 970);   // half
  MoveTo(540, 990);   // only vertical: the value stays
  MoveTo(2000, 960);  // beyond the end: clamped
  MoveTo(2100, 960);  // still the end: no new change
  Release(2100, 960);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0.25f, 1e-3f);
  EXPECT_NEAR(seen[1], 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  // The fill and the handle show the value.
  EXPECT_FLOAT_EQ(UIFactory::RectOf(*slider->TargetGraphic()).anchorMin.x, 1.0f);

  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "a NaN is refused";
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TouchDispatch, NoInterfaceAtAllStillFeedsTheDragReader) {
  GameObject* obj = S().CreateObject("Drag");
  DragReader* reader = obj->AddComponent<DragReader>();
  S().CreateObject("DragArea")->AddComponent<DragArea>();
  Step();
  Press(540, 960);
  EXPECT_TRUE(reader->isPointerDown);
  Release(540, 960);
  EXPECT_FALSE(reader->isPointerDown);

  // With a canvas on top, a press on a button is not a carving drag.
  Canvas* c = NewCanvas();
  int clicks = 0;
  MakeButton(&c->transform(), 540, 960, &clicks);
  Step();
  Press(540, 960);
  EXPECT_FALSE(reader->isPointerDown);
  Release(540, 960);
  EXPECT_EQ(clicks, 1);
  Press(540, 300);
  EXPECT_TRUE(reader->isPointerDown);
  Release(540, 300);
  EXPECT_FALSE(reader->isPointerDown);
}

TEST_F(TouchDispatch, AControlDestroyedMidTouchIsForgotten) {
  Canvas* c = NewCanvas();
  int clicks = 0;
  Button* b = MakeButton(&c->transform(), 540, 960, &clicks);
  Step();
  Press(540, 960);
  engine::Destroy(&b->gameObject());
  MoveTo(545, 960);
  Release(545, 960);
  EXPECT_EQ(clicks, 0);
  Tap(540, 960);
  EXPECT_EQ(downs, 1) << "the place is free now";
}

TEST_F(TouchDispatch, TogglesFlipOnATapAndAGroupKeepsOneOn) {
  Canvas* c = NewCanvas();
  ToggleGroup* group = c->gameObject().AddComponent<ToggleGroup>();
  Toggle* a = UIFactory::CreateToggle(S(), "a", &c->transform(), "A", 100, Color::White(), Color::Black());
  Toggle* b = UIFactory::CreateToggle(S(), "b", &c->transform(), "B", 100, Color::White(), Color::Black());
  UIFactory::RectOf(*a).Place({0.5f, 0.5f}, {0, 200}, {600, 100});
  UIFactory::RectOf(*b).Place({0.5f, 0.5f}, {0, -200}, {600, 100});
  a->SetIsOn(true);
  a->SetGroup(group);
  b->SetGroup(group);
  std::vector<bool> aSeen;
  m_Subs.emplace_back(a->onValueChanged.Subscribe([&](bool on) { aSeen.push_back(on); }));
  Step();
  EXPECT_TRUE(a->TargetGraphic()->enabled());
  EXPECT_FALSE(b->IsOn());

  Tap(540, 760);  // b
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  EXPECT_EQ(aSeen, std::vector<bool>{false});
  Tap(540, 760);  // b again: the only one on stays on
  EXPECT_TRUE(b->IsOn());

  group->allowSwitchOff = true;
  Tap(540, 760);
  EXPECT_FALSE(b->IsOn());
  EXPECT_EQ(group->ActiveToggle(), nullptr);
}

TEST_F(TouchDispatch, PagedViewSnapsToPagesAndTakesDragsFromItsButtons) {
  Canvas* c = NewCanvas();
  RectTransform* viewport = UIFactory::CreateRect(S(), "viewport", &c->transform());
  viewport->Stretch();
  UIImage* hitArea = viewport->gameObject().AddComponent<UIImage>();
  hitArea->color = Color::Clear();
  viewport->gameObject().AddComponent<UIRectMask>();
  ScrollView* view = viewport->gameObject().AddComponent<ScrollView>();
  view->pageCount = 3;
  RectTransform* content = UIFactory::CreateRect(S(), "content", &viewport->transform());
  content->Stretch();
  view->SetContent(content);
  int clicks = 0;
  MakeButton(&content->transform(), 540, 960, &clicks);  // on the first page
  std::vector<int> pages;
  m_Subs.emplace_back(view->onPageChanged.Subscribe([&](int p) { pages.push_back(p); }));
  Step();

  Tap(540, 960);
  EXPECT_EQ(clicks, 1) << "a tap inside a scroll view still clicks";

  // A slow drag of more than half a page from the button: the view takes it over, and
  // the finger rests before lifting, so it is not a flick.
  Press(700, 960);
  for (float x = 680; x >= 100; x -= 20) MoveTo(x, 960);
  Step(10);
  Release(100, 960);
  EXPECT_EQ(clicks, 1) << "a drag is not a click";
  Step(120);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_NEAR(view->Offset(), 1080, 0.5f);
  EXPECT_NEAR(UIFactory::RectOf(*content).anchoredPosition.x, -1080, 0.5f);

  // A short quick flick turns one page.
  Press(700, 960);
  MoveTo(640, 960);
  MoveTo(560, 960);
  Release(560, 960);
  Step(120);
  EXPECT_EQ(view->CurrentPage(), 2);
  // Past the last page it comes back.
  Press(900, 960);
  for (float x = 880; x >= 100; x -= 20) MoveTo(x, 960);
  Release(100, 960);
  Step(120);
  EXPECT_EQ(view->CurrentPage(), 2);
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));

  // The button is out of the viewport now: where it was is the view's own surface.
  Tap(540, 960);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchDispatch, FreeScrollFollowsTheFingerAndComesBackFromPastTheEnd) {
  Canvas* c = NewCanvas();
  RectTransform* viewport = UIFactory::CreateRect(S(), "viewport", &c->transform());
  viewport->Stretch();
  viewport->gameObject().AddComponent<UIImage>()->color = Color::Clear();
  ScrollView* view = viewport->gameObject().AddComponent<ScrollView>();
  view->horizontal = false;
  view->paged = false;
  view->contentLength = 3000;  // 1080 more than the 1920 viewport
  RectTransform* content = UIFactory::CreateRect(S(), "content", &viewport->transform());
  view->SetContent(content);
  Step();

  Press(540, 600);
  for (float y = 620; y <= 1100; y += 20) MoveTo(540, y);  // slow drag up by 500
  EXPECT_NEAR(view->Offset(), 500, 1e-3f) << "the content stays under the finger";
  Step(10);
  Release(540, 1100);
  Step(120);
  EXPECT_NEAR(view->Offset(), 500, 30) << "a slow release barely coasts";

  Press(540, 200);
  for (float y = 220; y <= 1800; y += 20) MoveTo(540, y);
  EXPECT_GT(view->Offset(), 1080) << "it can be pulled past the end";
  EXPECT_LT(view->Offset(), 500 + 1600) << "but only at half speed there";
  Release(540, 1800);
  Step(240);
  EXPECT_NEAR(view->Offset(), 1080, 0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 1080, 0.5f);
}

// Whether a control responds follows its groups as they change: their own flags, the
// control moving in and out of a group, a group added to or destroyed on a parent, and
// groups above the control's canvas, which never count.
TEST_F(TouchDispatch, ControlsFollowTheirGroupsThroughChangesOfTheHierarchy) {
  Canvas* c = NewCanvas();
  RectTransform* outer = UIFactory::CreateRect(S(), "outer", &c->transform(), {1080, 600});
  RectTransform* inner = UIFactory::CreateRect(S(), "inner", &outer->transform(), {1080, 600});
  int clicks = 0;
  Button* b = MakeButton(&inner->transform(), 540, 300, &clicks);
  CanvasGroup* group = inner->gameObject().AddComponent<CanvasGroup>();
  CanvasGroup* added = nullptr;
  Step();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool interactable;
  };
  const Case cases[] = {
      {"in an interactable group", [] {}, true},
      {"the group stops interaction", [&] { group->interactable = false; }, false},
      {"the group is disabled", [&] { group->setEnabled(false); }, true},
      {"the group is enabled again", [&] { group->setEnabled(true); }, false},
      {"moved out to the canvas", [&] { b->transform().SetParent(&c->transform(), false); }, true},
      {"moved back into the group", [&] { b->transform().SetParent(&inner->transform(), false); }, false},
      {"the group lets it be", [&] { group->interactable = true; }, true},
      {"a blocking group added on a parent",
       [&] { (added = outer->gameObject().AddComponent<CanvasGroup>())->interactable = false; }, false},
      {"that group destroyed", [&] { S().Destroy(added); }, true},
      {"a blocking group above the canvas",
       [&] {
         auto* above = S().CreateObject("above");
         above->AddComponent<CanvasGroup>()->interactable = false;
         c->transform().SetParent(&above->transform(), false);
       },
       true},
  };
  for (const Case& k : cases) {
    k.change();
    EXPECT_EQ(b->IsInteractable(), k.interactable) << k.what;
    Step();
    EXPECT_EQ(b->IsInteractable(), k.interactable) << k.what << ", a frame later";
  }
}
