#pragma once
// The screens around a level: the tap-to-start overlay, the play button, the buttons
// while carving and finishing, the level number, and the end screen with its count-up.
#include <vector>

#include "Game/Singleton.h"
#include "UI/PressGuard.h"

namespace engine::ui {
class Button;
class UIText;
class UIImage;
}  // namespace engine::ui
namespace TandryPackages::Tech::Items {
class CurrencyCounter;
}

// Closes at the first touch on the workshop (not one a pop-up or button took): hides its
// objects and raises EventOnClosed.
class StartMenu : public engine::Component {
 public:
  std::vector<engine::GameObject*> disableOnStart;
  static inline engine::Event<> EventOnClosed;

 protected:
  void Awake() override;
  void OnDestroy() override { EventOnClosed.Clear(); }

 private:
  void Close();
};

// Starts the order: hidden until the counter opens, hidden again once pressed.
class PlayButton : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;
  void ShowButton();
  void OnPressed();

 protected:
  void Awake() override;

 private:
  PressGuard m_Guard;
};

// The in-level buttons: continue to the next stage, restart, and their double-press guard.
class ButtonsController : public engine::Component {
 public:
  std::vector<engine::GameObject*> enableOnMenuClosed, disableOnMenuClosed;
  engine::ui::Button* replay = nullptr;
  engine::ui::Button* next = nullptr;
  float continueDelay = 5;
  engine::GameObject* m_ContinueButton = nullptr;  // the end screen's continue

  void OnContinueButton();
  void OnRestartClicked();
  void OnFinalContinue();
  // How long `next` stays locked after a press.
  float GuardLeft() const { return m_GuardLeft; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  PressGuard m_Guard;
  float m_GuardLeft = 0;
};

// The level number over every screen.
class LevelLabel : public engine::Component {
 public:
  engine::ui::UIText* label = nullptr;

 protected:
  void Update() override;

 private:
  int m_Shown = -1;
  char m_Buffer[32] = {};
};

// The end of the level: the money counted up and the accuracy bar filled over
// countMoneyTime; a failed level shows 0, an empty bar and the restart button. A watched
// claim video counts the amount on up to the multiplied earnings. The wallet is paid at
// once; the money counter at the top holds back what this screen has not counted yet.
class FinalMenu : public Singleton<FinalMenu> {
 public:
  static constexpr float c_CLAIM_COUNT_TIME = 0.6f;

  engine::GameObject* content = nullptr;
  engine::ui::UIText* finalMoney = nullptr;
  engine::Transform* bar = nullptr;
  engine::ui::UIText* accuracy = nullptr;
  engine::GameObject* m_RVClaimButton = nullptr;
  engine::GameObject* restartButton = nullptr;
  engine::GameObject* continueButton = nullptr;
  engine::ui::UIText* title = nullptr;
  TandryPackages::Tech::Items::CurrencyCounter* moneyCounter = nullptr;  // the wallet's counter, optional
  float countMoneyTime = 2;

  static inline engine::Event<> OnWin;

  void Show(bool completed);
  // The screen may be shown again (a new level in the same scene: benches, tests).
  void ResetForNextShow() { m_ShownThisLevel = false; }
  bool Counting() const { return m_Counting; }
  // How far the money count-up has gone, 0 to 1.
  float CountProgress() const { return m_T; }
  long long ShownMoney() const { return m_Shown; }
  bool CountingClaim() const { return m_ClaimT >= 0; }

 protected:
  void OnSingletonAwake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetMoney(long long v);
  void SendAccuracy();
  // The wallet's counter shows the balance less `amount`.
  void HoldBack(long long amount);
  void HoldLevelEarnings();
  void StopCounting();
  void CountClaim();
  int m_Earnings = 0;
  float m_Accuracy = 0;
  float m_T = 0;
  bool m_Counting = false;
  bool m_ShownThisLevel = false;
  bool m_Completed = false;
  bool m_ClaimPending = false;
  float m_ClaimT = -1;  // progress of the claim's count, -1 when none runs
  long long m_ClaimTo = 0;
  long long m_Shown = -1;
  char m_Buffer[32] = {};
};
