// The small screen effects: the white flash, the pulse, the shine sweep, the page dots, the
// cohort label, and that each one's timed work ends with its object.
#include <cmath>

#include "UI/CohortText.h"
#include "UI/PageIndicator.h"
#include "UI/ScaleUIEffect.h"
#include "UI/Shine.h"
#include "UI/WhiteFlash.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

namespace {
using engine::ui::UIFactory;

// Gives each test a canvas on a 1080 by 1920 screen and leaves the content to the test. Expected
// values are worked out from frames of 1/60 s.
class ScreenEffectsTest : public TestWorld {
 protected:
  engine::Transform* root = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(1080, 1920);
  }
  // A scene with one canvas; `build` adds what the test needs under it.
  void LoadWith(const std::function<void(engine::Scene&, engine::Transform*)>& build) {
    Load([&](engine::Scene& s) {
      root = &UIFactory::CreateCanvas(s, "Canvas")->transform();
      build(s, root);
    });
  }
  // Turns seconds into a number of frames, not the other way round. Callers cut the result to a
  // whole number, so 0.52 s becomes 31 frames.
  static float Seconds(float s) { return s * 60.0f; }
};

TEST_F(ScreenEffectsTest, WhiteFlashRisesInAnEighthOfASecondThenFadesOverItsDuration) {
  engine::ui::UIImage* white = nullptr;
  WhiteFlash* flash = nullptr;
  LoadWith([&](engine::Scene& s, engine::Transform* r) {
    white = UIFactory::CreatePanel(s, "White", r, {1, 1, 1, 0});
    flash = white->gameObject().AddComponent<WhiteFlash>();
    flash->m_SpriteRenderer = white;
  });
  Step();
  EXPECT_EQ(white->color.a, 0);
  flash->Flash(1.0f);
  Step(4);  // part way up
  // The rise is linear: 4 frames are 0.067 s of 0.125 s, which gives an alpha of about 0.53.
  EXPECT_NEAR(white->color.a, 4.0f / 60 / 0.125f, 0.01f);
  Step(4);  // 8/60 s: just past the 0.125 s rise
  EXPECT_NEAR(white->color.a, 1.0f, 0.02f);
  Step(30);  // half way down
  // At frame 38, or 0.633 s, about 0.51 s of the one-second fade has passed, so the alpha is near
  // 0.49. The 40 frames after it reach 1.3 s, beyond the full 1.125 s.
  EXPECT_NEAR(white->color.a, 0.5f, 0.1f);
  Step(40);
  EXPECT_EQ(white->color.a, 0);
  EXPECT_FALSE(flash->IsFlashing());

  // A flash that cannot be timed still ends dark; destroying the flash mid-way stops it.
  flash->Flash(std::nanf(""));
  Step(20);
  EXPECT_EQ(white->color.a, 0);
  flash->Flash(2.0f);
  // 10 frames are past the rise and early in the 2 s fade, so a tween is certainly running when
  // the object is destroyed.
  Step(10);
  engine::Destroy(&flash->gameObject());
  Step(2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "the flash's tween died with it";
}

TEST_F(ScreenEffectsTest, PulseGrowsAfterItsDelayComesBackAndStopsAtTheEndOfAPass) {
  ScaleUIEffect* pulse = nullptr;
  engine::Transform* t = nullptr;
  LoadWith([&](engine::Scene& s, engine::Transform* r) {
    auto* rect = UIFactory::CreateRect(s, "Button", r, {200, 100});
    t = &rect->transform();
    // A resting scale other than 1 shows that the factor multiplies the object's own size: the
    // peak is 2 * 1.2 = 2.4, not 1.2.
    t->setLocalScale({2, 2, 2});
    pulse = rect->gameObject().AddComponent<ScaleUIEffect>();
    pulse->m_Delay = 0.5f;
    pulse->m_Duration = 0.5f;
    pulse->m_ScaleFactor = 1.2f;
    pulse->m_IsLooping = true;
    pulse->m_StartLaunch = true;
  });
  Step(static_cast<int>(Seconds(0.4f)));
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f) << "still in its delay";
  Step(static_cast<int>(Seconds(0.6f)));  // 1.0 s: the top of the pulse
  EXPECT_NEAR(t->localScale().x, 2.4f, 0.01f);
  // One pass is 0.5 s of delay, 0.5 s up and 0.5 s down. This lands on frame 91, 1.52 s, inside
  // the delay of the second pass, where the scale must be exactly at rest.
  Step(static_cast<int>(Seconds(0.52f)));  // past 1.5 s: back and waiting again
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  Step(static_cast<int>(Seconds(0.7f)));  // the next pass is on its way up
  EXPECT_GT(t->localScale().x, 2.05f);
  // At frame 133, 2.22 s, the second pass is about 0.22 s into its growth. Roughly 0.78 s of it
  // remain, so the one second stepped below is enough to finish it.
  pulse->StopSequence();
  EXPECT_TRUE(pulse->IsRunning()) << "the pass under way finishes";
  Step(static_cast<int>(Seconds(1.0f)));
  EXPECT_FALSE(pulse->IsRunning());
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  // Relaunched from rest, it never creeps past its own size.
  pulse->LaunchSequence();
  Step(static_cast<int>(Seconds(1.0f)));
  // If the relaunch took a grown size as its base, the peak would climb towards 2.4 * 1.2 = 2.88.
  EXPECT_NEAR(t->localScale().x, 2.4f, 0.01f);
}

TEST_F(ScreenEffectsTest, ShineSweepsAcrossTheButtonFromEdgeToEdgeAndStartsOver) {
  Shine* shine = nullptr;
  engine::ui::RectTransform* band = nullptr;
  LoadWith([&](engine::Scene& s, engine::Transform* r) {
    auto* button = UIFactory::CreateRect(s, "Button", r, {400, 120});
    band = UIFactory::CreateRect(s, "Shine", &button->transform(), {60, 100});
    shine = band->gameObject().AddComponent<Shine>();
    shine->timeOfTravel = 1.0f;
  });
  Step();
  EXPECT_FLOAT_EQ(shine->startPosition.x, -230);  // half the button and half the band
  EXPECT_FLOAT_EQ(shine->endPosition.x, 230);
  // With the first step this makes 30 of the 60 frames. A linear sweep covers 460 units in that
  // second, about 7.7 a frame, so the tolerance of 10 allows roughly one frame of slack.
  Step(29);  // half a second in
  EXPECT_NEAR(band->anchoredPosition.x, 0, 10);
  Step(31);
  EXPECT_NEAR(band->anchoredPosition.x, 230, 1e-3);
  Step(2);
  EXPECT_NEAR(band->anchoredPosition.x, -230, 10) << "the sweep repeats from the start";
  // The band must return to its start within this call, as no frame is stepped before the next
  // check.
  shine->Animated(false);
  EXPECT_FLOAT_EQ(band->anchoredPosition.x, -230);
  Step(30);
  EXPECT_FLOAT_EQ(band->anchoredPosition.x, -230) << "stays put while not animated";
}

TEST_F(ScreenEffectsTest, PageIndicatorMakesItsDotsAndGlidesToThePageClampedToTheLast) {
  PageIndicator* pages = nullptr;
  engine::ui::RectTransform* indicator = nullptr;
  engine::ui::RectTransform* row = nullptr;
  LoadWith([&](engine::Scene& s, engine::Transform* r) {
    row = UIFactory::CreateRect(s, "Dots", r, {600, 40});
    auto* layout = row->gameObject().AddComponent<engine::ui::LayoutGroup>();
    layout->direction = engine::ui::LayoutDirection::Horizontal;
    layout->spacing = 20;
    layout->alignAlong = engine::ui::LayoutAlign::Center;
    indicator = UIFactory::CreateRect(s, "Indicator", r, {40, 40});
    pages = s.CreateObject("Pages")->AddComponent<PageIndicator>();
    pages->SlotsParent = &row->transform();
    pages->Indicator = indicator;
    // The prefab is a name and a function that fills in a new object. The dots get their size here
    // and their places from the layout group on the row.
    pages->SlotPrefab = {"Dot", [](engine::GameObject& g) {
                           g.AddComponent<engine::ui::RectTransform>()->sizeDelta = {30, 30};
                         }};
  });
  Step();
  // The dots and the indicator have different parents, so their anchored positions cannot be
  // compared. The centres of their laid-out rectangles can.
  auto centreX = [](const engine::ui::RectTransform& rt) {
    const engine::Rect r = rt.LayoutRect();
    return r.x + r.width * 0.5f;
  };
  pages->Init(3);
  ASSERT_EQ(pages->DotCount(), 3);
  std::vector<engine::ui::RectTransform*> dots;
  for (engine::Transform* c : row->transform().children())
    dots.push_back(c->gameObject().GetComponent<engine::ui::RectTransform>());
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_NEAR(centreX(*indicator), centreX(*dots[0]), 0.01f);

  pages->DoMove(7);
  EXPECT_TRUE(pages->IsMoving());
  // 19 frames, 0.317 s, must be enough for the whole glide, even across all the dots.
  Step(static_cast<int>(Seconds(0.32f)));
  EXPECT_FALSE(pages->IsMoving());
  EXPECT_NEAR(centreX(*indicator), centreX(*dots[2]), 0.01f) << "page 7 of 3 is the last dot";
  // Clamping works at the low end too: -2 becomes page 0.
  pages->DoMove(-2);
  Step(20);
  EXPECT_NEAR(centreX(*indicator), centreX(*dots[0]), 0.01f);

  // New pages replace the old dots, and the indicator goes back to the first.
  pages->Init(5);
  Step();
  EXPECT_EQ(pages->DotCount(), 5);
  // Counts the real children after a frame, so leftovers of the first three dots would show as 8.
  EXPECT_EQ(row->transform().childCount(), 5);
  pages->Init(0);
  Step();
  EXPECT_FALSE(indicator->gameObject().activeSelf()) << "no pages, no indicator";
  pages->DoMove(1);  // nothing to move to
  EXPECT_FALSE(pages->IsMoving());

  pages->Init(2);
  // The move has only just begun when its owner is destroyed, so a tween that outlived the
  // indicator's controller would still be counted below.
  pages->DoMove(1);
  engine::Destroy(&pages->gameObject());
  Step(2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(ScreenEffectsTest, CohortTextShowsTheCohortName) {
  engine::ui::UIText* label = nullptr;
  // The name is set before the scene is built, so it is already there when the component fills in
  // the label.
  engine::Sdk::SetCohortName("ClientTimer");
  LoadWith([&](engine::Scene& s, engine::Transform* r) {
    label = UIFactory::CreateLabel(s, "Cohort", r, "", 30, engine::Color::White());
    label->gameObject().AddComponent<CohortText>();
  });
  Step();
  EXPECT_EQ(label->text, "ClientTimer");
}

}  // namespace
