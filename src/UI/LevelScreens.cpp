#include "UI/LevelScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Analytics/AnalyticsManager.h"
#include "Analytics/RVNextLevelButton.h"
#include "Economy/LevelRewardPayer.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/DragReader.h"
#include "Lathe/ShapeAnalys.h"
#include "TandryPackages/Items/CurrencyDisplays.h"
#include "UI/Localisation.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

void StartMenu::Awake() {
  // Only a touch on the workshop itself counts: the drag reader hears the presses no
  // pop-up or button took, so closing a pop-up leaves the title up.
  Track(DragReader::EventOnPointerDown.Subscribe([this] { Close(); }));
  // Leaving the start screen any other way (the play button, the debug key) closes it too.
  Track(GameManager::EventOnClientOrder.Subscribe([this] { Close(); }));
  Track(GameManager::EventOnStartGame.Subscribe([this] { Close(); }));
}

void StartMenu::Close() {
  if (!enabled()) return;
  for (engine::GameObject* g : disableOnStart)
    if (g) g->SetActive(false);
  setEnabled(false);
  EventOnClosed.Fire();
}

void PlayButton::Awake() {
  if (!button) button = gameObject().GetComponent<engine::ui::Button>();
  if (button) Track(button->onClick.Subscribe([this] { OnPressed(); }));
  gameObject().SetActive(false);
}

void PlayButton::ShowButton() { gameObject().SetActive(true); }

void PlayButton::OnPressed() {
  if (!m_Guard.Accept()) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->State() != GameState::START) return;
  gameObject().SetActive(false);
  gm->OnPlayButtonClicked();
}

void ButtonsController::Awake() {
  if (next) Track(next->onClick.Subscribe([this] { OnContinueButton(); }));
  if (replay) Track(replay->onClick.Subscribe([this] { OnRestartClicked(); }));
  auto show = [](const std::vector<engine::GameObject*>& list, bool on) {
    for (engine::GameObject* g : list)
      if (g) g->SetActive(on);
  };
  show(enableOnMenuClosed, false);
  if (m_ContinueButton) m_ContinueButton->SetActive(false);
  Track(GameManager::EventOnStartGame.Subscribe([this, show] {
    show(disableOnMenuClosed, false);
    show(enableOnMenuClosed, true);
  }));
  Track(GameManager::EventOnFinal.Subscribe([this] {
    if (next) next->gameObject().SetActive(false);
    if (replay) replay->gameObject().SetActive(false);
    if (m_ContinueButton) m_ContinueButton->SetActive(false);
  }));
  Track(FinalMenu::OnWin.Subscribe([this] {
    if (m_ContinueButton) m_ContinueButton->SetActive(true);
  }));
  Track(LevelManager::EventOnLevelCompleted.Subscribe([this](bool completed) {
    // A lost level goes on through the end screen's restart or the rewarded skip.
    if (m_ContinueButton && !completed) m_ContinueButton->SetActive(false);
  }));
  // A skip earned on the end screen of a lost level counts it as passed: the end screen's
  // continue takes the player on to the next level.
  Track(RVNextLevelButton::OnNextLevelComplete.Subscribe([this] {
    const GameManager* gm = GameManager::Instance();
    if (m_ContinueButton && gm && gm->State() == GameState::FINAL) m_ContinueButton->SetActive(true);
  }));
}

void ButtonsController::Update() {
  if (m_GuardLeft <= 0) return;
  m_GuardLeft -= engine::Time::deltaTime();
  if (m_GuardLeft <= 0 && next) next->interactable = true;
}

void ButtonsController::OnContinueButton() {
  GameManager* gm = GameManager::Instance();
  // Locked after a press until the next stage has settled, whatever reaches the button.
  if (!gm || m_GuardLeft > 0 || !m_Guard.Accept() || gm->IsWaitingForGate()) return;
  const GameState s = gm->State();
  if (s < GameState::TURNING || s > GameState::STENCIL) return;
  if (next) {
    // Guard against a double press until the next stage has settled.
    next->interactable = false;
    m_GuardLeft = continueDelay;
  }
  gm->CheckFSABTests();
}

void ButtonsController::OnFinalContinue() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !m_Guard.Accept() || gm->IsWaitingForGate() || gm->State() != GameState::FINAL) return;
  if (m_ContinueButton) m_ContinueButton->SetActive(false);
  gm->CheckFSABTests();
}

void ButtonsController::OnRestartClicked() {
  if (!m_Guard.Accept()) return;
  if (replay) replay->interactable = false;
  engine::Sdk::ShowInterstitial(LifeToken(), [] {
    if (GameManager* gm = GameManager::Instance()) gm->RestartButton();
  });
}

void LevelLabel::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !label) return;
  // The level being played: the counter moves on as soon as the piece counts as
  // completed, but the number on screen stays until the next level's start screen.
  if (m_Shown >= 0 && gm->State() > GameState::CLIENT) return;
  const int level = gm->Level();
  if (level == m_Shown) return;
  m_Shown = level;
  std::snprintf(m_Buffer, sizeof m_Buffer, "LEVEL %d", level + 1);
  label->text = m_Buffer;
}

void FinalMenu::OnSingletonAwake() {
  if (content) content->SetActive(false);
  // Paid as the final state begins; shown on the counter as this screen counts it.
  Track(GameManager::EventOnFinal.Subscribe([this] { HoldLevelEarnings(); }));
  Track(RVClaimButton::EventOnClaimWatched.Subscribe([this](int) {
    if (m_ShownThisLevel && m_Completed) m_ClaimPending = true;
  }));
  Track(LevelManager::EventOnLevelCompleted.Subscribe([this](bool completed) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->WasFinalForced()) Show(completed);
  }));
  Track(GameManager::EventOnFinalForced.Subscribe([this] {
    LevelManager* lm = LevelManager::Instance();
    Show(lm && lm->LevelCompleted());
  }));
  Track(GameManager::EventOnNextLevel.Subscribe([this] {
    if (content) content->SetActive(false);
    StopCounting();
  }));
  Track(GameManager::EventOnRestartLevel.Subscribe([this] {
    if (restartButton) restartButton->SetActive(false);
    StopCounting();
  }));
}

void FinalMenu::StopCounting() {
  m_Counting = false;
  m_ClaimPending = false;
  m_ClaimT = -1;
  HoldBack(0);
}

void FinalMenu::HoldBack(long long amount) {
  if (moneyCounter) moneyCounter->HoldBack(static_cast<double>(std::max(0LL, amount)));
}

void FinalMenu::HoldLevelEarnings() {
  if (m_ShownThisLevel) return;
  LevelRewardPayer* payer = engine::SceneManager::FindFirstActive<LevelRewardPayer>();
  if (!payer) return;
  // The payer may hear the final state after this screen: hold what it is about to pay.
  LevelManager* lm = LevelManager::Instance();
  HoldBack(payer->Paid() ? payer->PaidThisLevel()
                         : LevelRewardPayer::Earnings(ShapeAnalys::Accuracy, lm ? lm->Reward() : 0));
}

void FinalMenu::OnDestroy() {
  if (!IsDuplicate()) OnWin.Clear();
}

void FinalMenu::SetMoney(long long v) {
  if (v == m_Shown) return;
  m_Shown = v;
  if (!finalMoney) return;
  std::snprintf(m_Buffer, sizeof m_Buffer, "$%lld", v);
  finalMoney->text = m_Buffer;
}

void FinalMenu::Show(bool completed) {
  // Once per level: the forced final and the end of the final animation may both ask.
  if (m_ShownThisLevel) return;
  m_ShownThisLevel = true;
  // The level's earnings are paid once by the payer when the level reaches its final
  // state; this screen shows them.
  LevelRewardPayer* payer = engine::SceneManager::FindFirstActive<LevelRewardPayer>();
  if (payer && !payer->Paid()) payer->PayLevelEarnings();
  LevelManager* lm = LevelManager::Instance();
  m_Earnings =
      payer ? payer->PaidThisLevel() : LevelRewardPayer::Earnings(ShapeAnalys::Accuracy, lm ? lm->Reward() : 0);
  m_Accuracy = std::isfinite(ShapeAnalys::Accuracy) ? std::clamp(ShapeAnalys::Accuracy, 0.0f, 1.0f) : 0.0f;
  if (content) content->SetActive(true);
  m_T = 0;
  if (accuracy) {
    char buf[64];
    std::snprintf(buf, sizeof buf, ": %d%%", static_cast<int>(m_Accuracy * 100));
    accuracy->text = Localisation::Get("UI_ACCURACY_ID") + buf;
  }
  m_Completed = completed;
  if (title) title->text = completed ? "WELL DONE!" : "NOT QUITE...";
  if (restartButton) restartButton->SetActive(false);
  if (m_RVClaimButton) m_RVClaimButton->SetActive(false);
  if (!completed) {
    if (bar) bar->setLocalScale({0, 0, 0});
    if (restartButton) restartButton->SetActive(true);
    m_Shown = -1;
    SetMoney(0);
    // Nothing is counted on a lost level: the counter shows what was paid at once.
    HoldBack(0);
    SendAccuracy();
    return;
  }
  if (bar) bar->setLocalScale({0, 1, 1});
  m_Shown = -1;
  SetMoney(0);
  HoldBack(m_Earnings);
  m_Counting = true;
}

void FinalMenu::CountClaim() {
  if (m_ClaimPending) {
    m_ClaimPending = false;
    // The payer refuses a second claim or a bad factor; then there is nothing to count.
    LevelRewardPayer* payer = engine::SceneManager::FindFirstActive<LevelRewardPayer>();
    const int factor = payer ? payer->ClaimFactor() : 1;
    if (factor > 1 && m_ClaimT < 0) {
      m_ClaimTo = static_cast<long long>(factor) * m_Earnings;
      m_ClaimT = 0;
      HoldBack(m_ClaimTo - m_Shown);
      return;  // counted from the next frame
    }
  }
  if (m_ClaimT < 0) return;
  m_ClaimT = std::min(1.0f, m_ClaimT + engine::Time::deltaTime() / c_CLAIM_COUNT_TIME);
  const float eased = 1 - (1 - m_ClaimT) * (1 - m_ClaimT);  // out-quadratic
  const long long from = m_Earnings;
  SetMoney(from + static_cast<long long>(static_cast<double>(m_ClaimTo - from) * eased));
  HoldBack(m_ClaimTo - m_Shown);
  if (m_ClaimT >= 1) m_ClaimT = -1;
}

void FinalMenu::Update() {
  if (!m_Counting) {
    if (m_ClaimPending || m_ClaimT >= 0) CountClaim();
    return;
  }
  // The claim is offered once the money has been counted up, whoever showed it earlier.
  if (m_RVClaimButton && m_RVClaimButton->activeSelf()) m_RVClaimButton->SetActive(false);
  const float step = countMoneyTime > 0 ? engine::Time::deltaTime() / countMoneyTime : 1.0f;
  m_T = std::min(1.0f, m_T + step);
  SetMoney(static_cast<long long>(m_T * static_cast<float>(m_Earnings)));
  HoldBack(m_Earnings - m_Shown);
  if (bar) {
    engine::Vector3 s = bar->localScale();
    s.x = m_Accuracy * m_T;
    bar->setLocalScale(s);
  }
  if (m_T < 1) return;
  m_Counting = false;
  OnWin.Fire();
  if (m_RVClaimButton) m_RVClaimButton->SetActive(true);
  SendAccuracy();
}

void FinalMenu::SendAccuracy() {
  if (!accuracy) return;
  AnalyticsManager& a = AnalyticsManager::Get();
  a.AddNewEvent("AccuracyPercent", accuracy->text);
  a.SendEvent("Accuracy");
}
