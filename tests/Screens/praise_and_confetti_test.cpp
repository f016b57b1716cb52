// The words of praise at the end of each stage, and the confetti of a won level.
#include <map>
#include <set>
#include <string>

#include "Lathe/ShapeAnalys.h"
#include "UI/ConfettiBurst.h"
#include "UI/Confettis.h"
#include "UI/LevelScreens.h"
#include "UI/Wording.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"
#include "support/HeapCounter.h"
#include "support/TestWorld.h"

namespace {
using engine::ui::UIFactory;

// Holds three labels and two word sets: one that fades over half a second with sizes from 60 to
// 80, and one that is animated for one second. The tests fire game events or call PlayWording
// directly, then watch which labels are active.
class WordingTest : public TestWorld {
 protected:
  Wording* wording = nullptr;
  std::shared_ptr<WordingData> sculpt, paint;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      auto* canvas = UIFactory::CreateCanvas(s, "Canvas");
      auto* holder = UIFactory::CreateRect(s, "Wording", &canvas->transform(), {800, 150});
      // The labels are in place before the Wording component is added, and their number caps how
      // many words can show at once.
      for (int i = 0; i < 3; ++i) UIFactory::CreateLabel(s, "Word", &holder->transform(), "", 48, {});
      wording = holder->gameObject().AddComponent<Wording>();
      sculpt = std::make_shared<WordingData>();
      sculpt->_TextMinSize = 60;
      sculpt->_TextMaxSize = 80;
      sculpt->_FadeDuration = 0.5f;
      sculpt->_WordingInfo = {{"NICE!", {1, 0, 0, 1}}, {"GREAT!", {0, 1, 0, 1}}, {"WOW!", {0, 0, 1, 1}}};
      paint = std::make_shared<WordingData>();
      paint->_UseAnim = true;
      paint->_DisableDelay = 1.0f;
      paint->_WordingInfo = {{"BEAUTIFUL!", {1, 1, 0, 1}}};
      // Only these two event keys have a set. Anything else, such as the painting event, must
      // leave the labels alone.
      wording->_WordingEvents = {{Wording::c_SCULPT_FINISH, sculpt}, {Wording::c_PAINT_FINISH, paint}};
    });
    Step();
  }
  int Shown() const {
    int n = 0;
    for (engine::Transform* c : wording->transform().children()) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  // Gives the first active label in child order, or null when none is active. With several words
  // on show it does not tell which is the newest, so it suits moments with a single word.
  engine::ui::UIText* ShownText() const {
    for (engine::Transform* c : wording->transform().children())
      if (c->gameObject().activeSelf()) return c->gameObject().GetComponent<engine::ui::UIText>();
    return nullptr;
  }
};

TEST_F(WordingTest, AStageEventShowsAWordOfItsSetOnlyWhenThePieceHasAnAccuracy) {
  EXPECT_EQ(wording->_TextsAvailable.size(), 3u);
  EXPECT_EQ(Shown(), 0) << "the labels wait hidden";

  // The accuracy is static and outlives a test, so a test that fires stage events sets it first
  // instead of relying on what an earlier one left.
  ShapeAnalys::Accuracy = 0;
  GameManager::EventOnSmooting.Fire();
  EXPECT_EQ(Shown(), 0) << "nothing carved, nothing praised";

  ShapeAnalys::Accuracy = 0.8f;
  GameManager::EventOnSmooting.Fire();
  ASSERT_EQ(Shown(), 1);
  engine::ui::UIText* t = ShownText();
  const std::map<std::string, engine::Color> words{
      {"NICE!", {1, 0, 0, 1}}, {"GREAT!", {0, 1, 0, 1}}, {"WOW!", {0, 0, 1, 1}}};
  ASSERT_TRUE(words.count(t->text)) << t->text;
  EXPECT_EQ(t->color.g, words.at(t->text).g) << "each word keeps its own colour";
  // The bounds are one unit wider than the set's 60 to 80, which leaves room for rounding.
  EXPECT_GE(t->fontSize, 59.0f);
  EXPECT_LE(t->fontSize, 81.0f);
  EXPECT_EQ(wording->_TextsUnavailable.size(), 1u);

  GameManager::EventOnPainting.Fire();  // no set for the sponge here: silent
  EXPECT_EQ(Shown(), 1);

  // It fades out over the set's half second and its label is free again.
  Step(20);
  // 20 frames are 0.33 s of the 0.5 s fade, so the word is paler but still there. 15 more make
  // 0.58 s, past the end, and the label must be back in the available list.
  EXPECT_LT(t->color.a, 1.0f);
  Step(15);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(wording->_TextsAvailable.size(), 3u);
  EXPECT_TRUE(wording->_TextsUnavailable.empty());
}

TEST_F(WordingTest, WordsArePickedFromTheWholeSetAndALabelIsNeverUsedTwiceAtOnce) {
  ShapeAnalys::Accuracy = 1;
  std::set<std::string> seen;
  // With an even pick from three words, the chance that 30 rounds miss one of them is about 3 *
  // (2/3)^30, or 0.002 percent, so the random choice does not make this test flaky. The 40 frames
  // in each round outlast the fade, which leaves one word active at a time.
  for (int round = 0; round < 30; ++round) {
    EXPECT_TRUE(wording->PlayWording(Wording::c_SCULPT_FINISH, {1, 1}, 0, 0));
    seen.insert(ShownText()->text);
    Step(40);  // faded and back
  }
  EXPECT_EQ(seen.size(), 3u) << "all three words come up";

  std::set<engine::ui::UIText*> busy;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(wording->PlayWording(Wording::c_SCULPT_FINISH, {1, 1}, 0, 0));
  // A set keeps equal pointers once, so a size of 3 proves that three different labels were taken.
  for (engine::ui::UIText* t : wording->_TextsUnavailable) busy.insert(t);
  EXPECT_EQ(busy.size(), 3u);
  EXPECT_FALSE(wording->PlayWording(Wording::c_SCULPT_FINISH, {1, 1}, 0, 0)) << "no free label: skipped";
  EXPECT_FALSE(wording->PlayWording("NoSuchEvent", {1, 1}, 0, 0));
  Step(40);
  EXPECT_EQ(Shown(), 0);

  // With a delay, the same set keeps quiet for that long.
  EXPECT_TRUE(wording->PlayWording(Wording::c_SCULPT_FINISH, {1, 1}, 0, 1.0f));
  // Two labels are still free here, so the refusal can only come from the delay. 61 frames are
  // 1.02 s, just past it, and the same request is accepted again.
  EXPECT_FALSE(wording->PlayWording(Wording::c_SCULPT_FINISH, {1, 1}, 0, 1.0f));
  Step(61);
  EXPECT_TRUE(wording->PlayWording(Wording::c_SCULPT_FINISH, {1, 1}, 0, 1.0f));
}

TEST_F(WordingTest, AnAnimatedWordPopsInStaysItsTimeAndItsTweensDieWithTheScreen) {
  ShapeAnalys::Accuracy = 0.5f;
  GameManager::EventOnFinal.Fire();
  engine::ui::UIText* t = ShownText();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "BEAUTIFUL!");
  // 30 frames are the middle of the one second set by _DisableDelay. With the 32 below the total
  // is 62 frames, 1.03 s, and the label must be hidden.
  Step(30);
  EXPECT_EQ(Shown(), 1);
  EXPECT_FLOAT_EQ(t->color.a, 1.0f) << "fully shown in the middle of its time";
  Step(32);
  EXPECT_EQ(Shown(), 0) << "gone after its one second";

  // Starts a word of each kind, one animated and one fading, so the check after the destroy covers
  // the tweens of both.
  GameManager::EventOnFinal.Fire();
  GameManager::EventOnSmooting.Fire();
  EXPECT_GT(engine::Tweens::ActiveCount(), 0u);
  engine::Destroy(&wording->gameObject());
  Step(2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "no word animation outlives its screen";
}

class ConfettiTest : public TestWorld {
 protected:
  ConfettiBurst* burst = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(540, 960);
    Load([this](engine::Scene& s) {
      auto* canvas = UIFactory::CreateCanvas(s, "Canvas");
      auto* rect = UIFactory::CreateRect(s, "Confetti", &canvas->transform());
      rect->Stretch();
      burst = rect->gameObject().AddComponent<ConfettiBurst>();
      // Only this component is given the burst. The test fires the win event and never calls Play
      // itself, so the pieces counted there prove the link between the two.
      rect->gameObject().AddComponent<Confettis>()->m_ParticleSystem = burst;
    });
    Step();
  }
};

TEST_F(ConfettiTest, AWonLevelBurstsConfettiThatFallsAndDiesWithinItsLifetime) {
  EXPECT_EQ(burst->LiveCount(), 0);
  FinalMenu::OnWin.Fire();
  EXPECT_EQ(burst->LiveCount(), 2 * burst->piecesPerCannon);
  Step(60);
  EXPECT_EQ(burst->LiveCount(), 2 * burst->piecesPerCannon) << "all alive after a second";
  // Together with the 60 frames already run this comes to lifetimeMax * 60 + 10 frames. For a
  // lifetime of 3 s that would be 60 + 130 = 190 frames, 10 more than the longest-lived piece can
  // last.
  Step(static_cast<int>(burst->lifetimeMax * 60) - 50);
  EXPECT_EQ(burst->LiveCount(), 0) << "none left past the longest lifetime";
}

TEST_F(ConfettiTest, BurstsReuseTheirFixedPoolWithoutTouchingTheHeap) {
  engine::Image screen(540, 960);
  auto draw = [&] {
    engine::ui::UIDrawArgs args{{0, 0, 540, 960}, 1, 0.5f};
    burst->Draw(screen, args);
  };
  // One full round runs before counting starts, so anything allocated on first use is not charged
  // to the loop. The image is created up front for the same reason.
  burst->Play();
  burst->Simulate(1.0f / 60);
  draw();
  if (!heap_counter::Available()) GTEST_SKIP() << "allocation counting is unavailable in this build";
  heap_counter::Start();
  for (int i = 0; i < 5; ++i) {
    burst->Play();  // more than the pool holds: the oldest pieces make room
    for (int f = 0; f < 10; ++f) burst->Simulate(1.0f / 60);
    draw();
  }
  EXPECT_EQ(heap_counter::Stop(), 0);
  // An exact match shows both that the repeated bursts filled the pool and that they never went
  // beyond it.
  EXPECT_EQ(burst->LiveCount(), ConfettiBurst::c_CAPACITY);
}

}  // namespace
