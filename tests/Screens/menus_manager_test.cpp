/*
 * Drives the menu state machine, the camera rigs that follow it and a fading window, through a
 * scene built in code and stepped frame by frame. The menu fixture wires one manager to seven
 * numbered rigs, a canvas group and a black image. Tests then change the state directly or fire
 * the game's static events, and read the results from rig activity, alpha values and the camera's
 * position. Timing is counted in frames of 1/60 s, so the step counts depend on the blend and fade
 * durations. A test takes a first step before it acts on the menu, because the start state is
 * applied in that frame.
 */
#include <string>
#include <vector>

#include "UI/MenusManager.h"
#include "UI/VirtualCamerasManager.h"
#include "UI/Window.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "support/TestWorld.h"

namespace {

class MenusTest : public TestWorld {
 protected:
  MenusManager* menus = nullptr;
  VirtualCamerasManager* cams = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  engine::ui::UIImage* black = nullptr;
  std::vector<engine::GameObject*> rigs;
  GameManager* gm = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    // Handlers subscribed by an earlier test capture locals that no longer exist, so the static
    // events are cleared here. It has to come before the load, or it could also drop handlers
    // added while the scene is being built.
    MenusManager::ClearEvents();
    Load([this](engine::Scene& s) {
      rigs.clear();  // a reload builds the scene again; the old rigs are gone with it
      auto* camObj = s.CreateObject("Main Camera");
      camObj->AddComponent<engine::Camera>();
      brain = camObj->AddComponent<engine::CameraBrain>();
      // The pause, blend and next-level tests all count frames against this value: 1.5 s is 90
      // frames. Changing it means recalculating their step counts.
      brain->defaultBlendTime = 1.5f;
      gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->shapes.push_back(std::make_shared<engine::Sprite>());
      const char* names[] = {"StartMenu", "ClientOrder", "NoClient", "InGame", "EndGame", "LeftMeta", "RightMeta"};
      // Rig i stands at x = i with an orthographic size of 1 + i, so the brain's position and lens
      // tell which rig it follows. The order of the names must match the indices assigned to the
      // camera fields below and expected by the tests.
      for (int i = 0; i < 7; ++i) {
        auto* r = s.CreateObject(names[i]);
        r->transform().setPosition({static_cast<float>(i), 0, 0});
        r->AddComponent<engine::CameraRig>()->lens.orthographicSize = 1.0f + static_cast<float>(i);
        rigs.push_back(r);
      }
      cams = s.CreateObject("Cameras")->AddComponent<VirtualCamerasManager>();
      cams->StartMenuCamera = rigs[0];
      cams->ClientOrderCamera = rigs[1];
      cams->NoClientOrderCamera = rigs[2];
      cams->InGameCamera = rigs[3];
      cams->EndGameCamera = rigs[4];
      cams->LeftMetaCamera = rigs[5];
      cams->RightMetaCamera = rigs[6];
      auto* menuObj = s.CreateObject("Menus");
      group = menuObj->AddComponent<engine::ui::CanvasGroup>();
      black = s.CreateObject("Black")->AddComponent<engine::ui::UIImage>();
      // Starts fully transparent, so any rise in alpha must come from a requested fade.
      black->color = {0, 0, 0, 0};
      menus = menuObj->AddComponent<MenusManager>();
      menus->m_BlackFade = black;
    });
  }
  // Returns the indices of the active rigs in ascending order. Comparing the whole list catches an
  // extra live rig as well as a missing one, and an empty list means that no rig is live.
  std::vector<int> LiveRigs() const {
    std::vector<int> live;
    for (size_t i = 0; i < rigs.size(); ++i)
      if (rigs[i]->activeSelf()) live.push_back(static_cast<int>(i));
    return live;
  }
};

TEST_F(MenusTest, EachStateMakesExactlyItsRigLive) {
  Step();  // first frame: StartMenu
  EXPECT_EQ(menus->CurrentState(), MenuState::StartMenu);
  EXPECT_EQ(LiveRigs(), std::vector<int>{0});
  struct Case {
    MenuState state;
    std::vector<int> live;
  };
  // Shop expects an empty list because it has no rig of its own. StartMenu comes last to show that
  // a rig can come back after a state without one.
  const Case cases[] = {{MenuState::CLIENTORDER, {1}}, {MenuState::InGame, {3}},    {MenuState::EndGame, {4}},
                        {MenuState::LeftMeta, {5}},    {MenuState::RightMeta, {6}}, {MenuState::Shop, {}},
                        {MenuState::StartMenu, {0}}};
  for (const Case& c : cases) {
    menus->ChangeState(c.state);
    EXPECT_EQ(LiveRigs(), c.live) << ToString(c.state);
  }
  // The loop ended in StartMenu, so the next call asks for the state that is already current. It
  // must still choose the rig again, now from the new answer of this predicate.
  cams->IncrementalIsUnlocked = [] { return false; };
  menus->ChangeState(MenuState::StartMenu);
  EXPECT_EQ(LiveRigs(), std::vector<int>{1}) << "locked workshop frames the client-order rig";
}

TEST_F(MenusTest, GameEventsDriveTheStates) {
  Step();
  GameManager::EventOnClientOrder.Fire();
  EXPECT_EQ(menus->CurrentState(), MenuState::CLIENTORDER);
  GameManager::EventOnStartGame.Fire();
  EXPECT_EQ(menus->CurrentState(), MenuState::InGame);
  GameManager::EventOnFinal.Fire();
  EXPECT_EQ(menus->CurrentState(), MenuState::EndGame);
  GameManager::EventOnNextLevel.Fire();
  EXPECT_EQ(LiveRigs(), std::vector<int>{1}) << "the view swings back to the counter";
}

TEST_F(MenusTest, ListenersSeeTheOldState) {
  Step();
  // Starts at a value that is neither the old state nor the new one, so the check also fails if
  // the listener is never called.
  MenuState seen = MenuState::EndGame;
  MenusManager::OnChangeState.Subscribe([&](MenuState, MenuState) { seen = menus->CurrentState(); });
  menus->ChangeState(MenuState::Shop);
  EXPECT_EQ(seen, MenuState::StartMenu);
}

TEST_F(MenusTest, SideScreenFadesTheMenuOutAndBackTouchableOnlyAtTheEnd) {
  Step();
  menus->ChangeState(MenuState::Shop);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  // The bounds are wide on purpose: they only prove that the fade is under way. The 12 further
  // frames bring the total to 21, or 0.35 s, when it must be complete.
  Step(9);  // 0.15 s
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);
  Step(12);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  menus->ChangeState(MenuState::StartMenu);
  Step(9);
  EXPECT_FALSE(group->interactable) << "not touchable while fading in";
  Step(12);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(MenusTest, RightMetaThenShopKeepsTheMenuHidden) {
  Step();
  menus->ChangeState(MenuState::RightMeta);
  Step(6);
  // No frame passes between this reading and the check after the next state change, so a jump of
  // the alpha to 1 or 0 at the start of the second fade would show.
  const float mid = group->alpha;
  menus->ChangeState(MenuState::Shop);
  EXPECT_FALSE(group->interactable);
  EXPECT_NEAR(group->alpha, mid, 1e-6f) << "the second fade starts from where the first was";
  Step(30);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  menus->ChangeState(MenuState::CLIENTORDER);  // neither side screen: leaving one fades back
  Step(30);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(MenusTest, InGamePausesTheLevelForTheBlend) {
  Step();
  menus->ChangeState(MenuState::InGame);
  EXPECT_TRUE(gm->IsPause());
  // The two checks bracket the 1.5 s blend: 85 frames are still inside it, and 85 + 10 = 95
  // frames, 1.58 s, are past it.
  Step(85);  // 1.42 s
  EXPECT_TRUE(gm->IsPause());
  Step(10);
  EXPECT_FALSE(gm->IsPause());
}

TEST_F(MenusTest, BrainEasesToTheLiveRigInOutAndCutsWithNoRig) {
  Step();
  // Puts the camera on the start rig at x = 0 first, so the blend measured below has a known
  // starting point.
  brain->Cut();
  EXPECT_NEAR(brain->transform().position().x, 0, 1e-5f);
  menus->ChangeState(MenuState::InGame);  // rig 3 at x = 3, ortho 4
  Step(1);
  const float early = brain->transform().position().x;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 0.05f) << "in-out: starts slowly";
  // With the earlier step this makes 45 frames. An in-out curve is symmetric, so half the time
  // gives half the way from x = 0 to x = 3, which is 1.5.
  Step(44);  // 0.75 s: half way, in-out is at the middle
  EXPECT_NEAR(brain->transform().position().x, 1.5f, 0.1f);
  Step(60);
  EXPECT_NEAR(brain->transform().position().x, 3, 1e-4f);
  EXPECT_FALSE(brain->IsBlending());
  auto* cam = brain->gameObject().GetComponent<engine::Camera>();
  EXPECT_NEAR(cam->orthographicSize, 4, 1e-4f);
  menus->ChangeState(MenuState::Shop);
  Step(20);
  EXPECT_NEAR(brain->transform().position().x, 3, 1e-4f) << "no rig: the last framing stays";
}

TEST_F(MenusTest, BlackFadeOrderAndTheLastRequestWins) {
  Step();
  std::vector<bool> fades;
  // A value no alpha can have, so a missing fade event cannot pass for a fade that ended at 0.
  float alphaAtFade = -1;
  MenusManager::EventOnFade.Subscribe([&](bool in) {
    fades.push_back(in);
    alphaAtFade = black->color.a;
  });
  menus->LaunchBlackFade(false);
  EXPECT_FLOAT_EQ(black->color.a, 1) << "a fade from black starts black";
  Step(5);
  // Replaces the fade-out after 5 frames. The list below must hold a single true, so the replaced
  // fade may not report its own end.
  menus->LaunchBlackFade(true);
  Step(30);  // the level flow reloads the scene once it is black
  EXPECT_EQ(fades, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(alphaAtFade, 1);
}

TEST_F(MenusTest, NextLevelFadesToBlackAfterTheBlendAndASecond) {
  Step();
  std::vector<bool> fades;
  MenusManager::EventOnFade.Subscribe([&](bool in) { fades.push_back(in); });
  GameManager::EventOnNextLevel.Fire();
  // This is 148 frames, 2.47 s, just short of the delay, so the image must still be clear. The
  // next 30 frames cover the rest of the wait and the whole fade.
  Step(60 * 5 / 2 - 2);  // 2.5 s = blend 1.5 + 1
  EXPECT_FLOAT_EQ(black->color.a, 0);
  Step(30);
  EXPECT_EQ(fades, std::vector<bool>{true});
}

// The delayed fade after a level belongs to the menu: once the menu is gone (the scene
// reloaded some other way first), neither the call nor its fade may run.
TEST_F(MenusTest, DelayedFadeDiesWithItsOwner) {
  Step();
  int fired = 0;
  GameManager::EventOnNextLevel.Fire();
  Step(10);
  // Only 10 frames into the 2.5 s wait, so the delayed call is still pending when its owner goes.
  // The 240 frames that follow last 4 s, long enough for a surviving call to run and finish its
  // fade.
  engine::Destroy(&menus->gameObject());
  Step();
  MenusManager::EventOnFade.Subscribe([&](bool) { ++fired; });
  Step(240);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(MenusTest, RunningFadeDiesWithItsOwner) {
  Step();
  int fired = 0;
  menus->LaunchBlackFade(true);
  Step(3);
  engine::Destroy(&menus->gameObject());
  Step();
  MenusManager::EventOnFade.Subscribe([&](bool) { ++fired; });
  Step(60);
  EXPECT_EQ(fired, 0);
}

TEST_F(MenusTest, WorkshopLevelUpFreezesTheMenuUnlessInstant) {
  Step();
  auto* blocker = engine::SceneManager::Active()->CreateObject("Blocker")->AddComponent<engine::ui::CanvasGroup>();
  blocker->blocksRaycasts = false;
  menus->m_RaycastBlocker = blocker;
  // The same level is set twice and only the second argument differs: true leaves the menu as it
  // was, false blocks input and hides it until OnDissolve restores both.
  menus->OnSetLevel(2, true, false);
  EXPECT_FALSE(blocker->blocksRaycasts);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  menus->OnSetLevel(2, false, false);
  EXPECT_TRUE(blocker->blocksRaycasts);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  menus->OnDissolve();
  EXPECT_FALSE(blocker->blocksRaycasts);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

class WindowTest : public TestWorld {
 protected:
  Window* window = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      auto* obj = s.CreateObject("Window");
      group = obj->AddComponent<engine::ui::CanvasGroup>();
      window = obj->AddComponent<Window>();
    });
  }
};

TEST_F(WindowTest, StartsHiddenFadesInUntouchableThenLive) {
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  int shown = 0, finished = 0;
  auto a = Window::OnShow.Subscribe([&] { ++shown; });
  auto b = Window::OnTransitionFinished.Subscribe([&] { ++finished; });
  window->Show();
  EXPECT_EQ(shown, 1);
  // After 9 frames the alpha is near one half, which fits a fade of about 0.3 s. The 12 frames
  // after that pass its end, where the finished event must have come exactly once.
  Step(9);
  EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
  EXPECT_FALSE(group->interactable);
  Step(12);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  EXPECT_EQ(finished, 1);
  // The handlers capture local counters by reference and the events are static, so they must be
  // removed before those locals go out of scope.
  a.Unsubscribe();
  b.Unsubscribe();
}

TEST_F(WindowTest, HidingAHiddenWindowRaisesOnHideButStartsNothing) {
  int hidden = 0;
  auto a = Window::OnHide.Subscribe([&] { ++hidden; });
  // Both ways of hiding raise the event although nothing changes on screen, so listeners must
  // accept OnHide for a window that was not showing.
  window->Hide();
  window->HideInstant();
  EXPECT_EQ(hidden, 2);
  EXPECT_FALSE(window->InTransition());
  window->ShowInstant();
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  window->HideInstant();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  a.Unsubscribe();
}

}  // namespace
