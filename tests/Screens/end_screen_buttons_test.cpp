// The end screen in the level scene: every button it offers can be seen and pressed,
// none hidden under another, whether the level was won or lost.
#include <vector>

#include "Game/LevelManager.h"
#include "Scenes/GameplayScene.h"
#include "UI/LevelScreens.h"
#include "UI/MenusManager.h"
#include "UI/ScreenKeys.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

class EndScreenButtons : public TestWorld {
 protected:
  // The video is made available before the scene is built, so that the offers which depend on one
  // can appear. The instances are asserted here because EndLevel uses them without a check.
  void SetUp() override {
    TestWorld::SetUp();
    engine::Sdk::SetRewardedVideoAvailable(true);
    Load([](engine::Scene& s) { Scenes::BuildGameplay(s, false); });
    Step(2);
    ASSERT_TRUE(FinalMenu::Instance() && MenusManager::Instance() && LevelManager::Instance());
  }
  // Ends the level in three steps: announce the result, switch the menus to the end state, then
  // show the end screen. At 60 frames a second the wait is five seconds.
  void EndLevel(bool won) {
    LevelManager::EventOnLevelCompleted.Fire(won);
    MenusManager::Instance()->ChangeState(MenuState::EndGame);
    FinalMenu::Instance()->Show(won);
    Step(300);  // the fades and the count-up have run out
  }
  // The end screen's own buttons that can be pressed now.
  static std::vector<engine::ui::Button*> Pressable() {
    // Buttons that are absent or cannot be pressed are left out, so a test sees just what the
    // player could use.
    std::vector<engine::ui::Button*> out;
    for (const char* name : {"FinalRestartButton", "FinalContinueButton", "RVNextLevelButton", "RVClaimButton"})
      if (engine::GameObject* obj = engine::SceneManager::Active()->FindObject(name))
        if (auto* b = obj->GetComponent<engine::ui::Button>(); ScreenKeys::Pressable(b)) out.push_back(b);
    return out;
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so buttons that merely touch do not overlap: one from 0 to 10
    // and one starting at 10 are apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  static void ExpectNoneOverlap(const std::vector<engine::ui::Button*>& buttons) {
    // Starting j after i compares each pair once and no button with itself.
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(engine::ui::WorldRectOf(buttons[i]->gameObject()),
                             engine::ui::WorldRectOf(buttons[j]->gameObject())))
            << buttons[i]->gameObject().name() << " lies over " << buttons[j]->gameObject().name();
  }
  static bool Has(const std::vector<engine::ui::Button*>& buttons, const char* name) {
    for (engine::ui::Button* b : buttons)
      if (b->gameObject().name() == name) return true;
    return false;
  }
};

TEST_F(EndScreenButtons, ALostLevelOffersTheRetryAndTheSkipSideBySide) {
  EndLevel(false);
  const auto buttons = Pressable();
  // The names are checked first, because a list with fewer than two buttons has no pairs and would
  // pass the overlap check.
  EXPECT_TRUE(Has(buttons, "FinalRestartButton"));
  EXPECT_TRUE(Has(buttons, "RVNextLevelButton"));
  ExpectNoneOverlap(buttons);
}

TEST_F(EndScreenButtons, AWonLevelOffersContinueAndTheClaimApart) {
  EndLevel(true);
  const auto buttons = Pressable();
  EXPECT_TRUE(Has(buttons, "FinalContinueButton"));
  EXPECT_TRUE(Has(buttons, "RVClaimButton"));
  ExpectNoneOverlap(buttons);
}

}  // namespace
