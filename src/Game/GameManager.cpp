/*
 * Drives a level through its states and keeps the saved level counter in step with it. The play
 * button, an accepted offer and the advert gate lead to NextState, which asks for the following
 * state directly or after a boss step; SetState may then redirect that request to a later state.
 * Completing a level raises the counter at once, before the level has ended, so a restart has to
 * lower it again. Callbacks that may outlive the manager go through a handle instead of a raw
 * pointer.
 */
#include "Game/GameManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Analytics/AdsManager.h"
#include "Analytics/AnalyticsManager.h"
#include "Analytics/RVNextLevelButton.h"
#include "ClientOrder/ClientOfferManager.h"
#include "Finishing/PaintingManager.h"
#include "Game/ABTestManager.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "Progression/BossLevelManager.h"
#include "UI/MenusManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

namespace {
// level + delta kept within 0..INT_MAX, so raising the counter can never wrap it.
int OffsetLevel(int level, int delta) {
  // The sum is made in 64 bits before clamping: INT_MAX + 1 stays INT_MAX, and 0 - 1 stays 0.
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(level) + delta, 0, INT_MAX));
}
}  // namespace

void GameManager::OnSingletonAwake() {
  Publish();
  RepairSavedLevel();
  m_AnalyticsManager = &AnalyticsManager::Get();
  engine::Time::setTargetFrameRate(60);
  Track(ShapeAnalys::EventOnLevelCompleted.Subscribe([this] { OnLevelCompleted(); }));
  Track(ClientOfferManager::EventOnOfferAccepted.Subscribe([this](int declineCount) {
    // The counter moves before the events fire, so their handlers already read the new level. The
    // delay runs on real time and does not depend on the game's time scale.
    Invoke(
        0.4f,
        [this, declineCount] {
          SetLevel(OffsetLevel(Level(), declineCount));
          EventOnLevelIncrease.Fire();
          NextState();
        },
        /*realtime=*/true);
  }));
  Track(MenusManager::EventOnFade.Subscribe([this](bool in) { OnFadeCallback(in); }));
  Track(engine::Application::Quitting().Subscribe([this] { TrackPlayerStateOnQuit(); }));
}

void GameManager::Start() {
  Track(RVNextLevelButton::OnNextLevelComplete.Subscribe([this] { OnLevelCompleted(); }));
  // True needs a level finished in this process and no pending restart; s_Restarted stays set
  // until turning starts.
  EventOnMainMenu.Fire(s_GamesPlayed > 0 && !s_Restarted);
}

void GameManager::OnDestroy() {
  // A duplicate must leave the events alone, since clearing them would cut off the listeners of
  // the real manager.
  if (IsDuplicate()) return;
  Withdraw();
  ClearEvents();
}

float GameManager::MinAccuracy() const {
  const LevelManager* level = LevelManager::Instance();
  return level ? level->MinAccuracy() : 0.0f;
}

int GameManager::Level() const {
  // -1 means no replay; a replayed level hides the saved counter from everything that asks for the
  // level.
  if (replayedLevel != -1) return replayedLevel;
  return std::max(0, engine::Settings::GetInt(LevelStr, 0));
}

void GameManager::RepairSavedLevel() {
  const int saved = engine::Settings::GetInt(LevelStr, 0);
  if (saved >= 0) return;
  engine::Log::Error("The saved level " + std::to_string(saved) + " is out of range; playing from level 0");
  engine::Settings::SetInt(LevelStr, 0);
}

void GameManager::SetLevel(int v) {
  // Replays and boss steps never move the saved counter.
  if (replayedLevel != -1 || _currentSpecificShape) return;
  if (v < 0) {
    engine::Log::Error("Level " + std::to_string(v) + " is out of range; level 0 is saved instead");
    v = 0;
  }
  engine::Settings::SetInt(LevelStr, v);
}

engine::SpriteRef GameManager::ShapeAt(int index) const {
  if (shapes.empty()) return nullptr;
  int n = static_cast<int>(shapes.size());
  // The second modulo brings negative indices into range: with 5 shapes, -1 becomes 4 and 7
  // becomes 2.
  int i = ((index % n) + n) % n;
  return shapes[static_cast<size_t>(i)];
}

engine::SpriteRef GameManager::CurrentSprite() const {
  return _currentSpecificShape ? _currentSpecificShape : ShapeAt(Level());
}

engine::SpriteRef GameManager::GetSpriteByIndexFromLevel(int _Index) const { return ShapeAt(_Index + Level()); }

void GameManager::StartTurning() {
  m_State = GameState::TURNING;
  EventOnStartGame.Fire();  // handlers still see the restart flag
  s_Restarted = false;
}

void GameManager::EnterFinal() {
  m_State = GameState::FINAL;
  if (m_WasFinalForced) EventOnFinalForced.Fire();
  EventOnFinal.Fire();
}

void GameManager::SetState(GameState v) {
  if (v < GameState::START || v > GameState::NEXT) {
    engine::Log::Error("Refused a move to state " + std::to_string(static_cast<int>(v)) + ": there is no such state");
    return;
  }
  // Fires before m_State changes, so handlers still see PAINTING, whichever state comes next.
  if (m_State == GameState::PAINTING) EventOnPaintingEnd.Fire();

  if (v == GameState::STENCIL) {
    PaintingManager* painting = PaintingManager::Instance();
    // Without any paint on the piece there is nothing to stencil, and the level goes straight to
    // FINAL.
    if (painting && painting->HasPlayerPainted()) {
      m_State = GameState::STENCIL;
      EventOnStencil.Fire();
    } else {
      EnterFinal();
    }
    return;
  }
  if (v == GameState::CLIENT) {
    // The client stage is skipped in the counter-testing version and after a restart, where the
    // request becomes TURNING.
    if (ABTestManager::Get().CounterTestingVersion || s_Restarted) {
      StartTurning();
    } else {
      m_State = GameState::CLIENT;
      EventOnClientOrder.Fire();
    }
    return;
  }
  // Set before the events fire, so that a handler asking for the state gets the new one.
  m_State = v;
  switch (v) {
    case GameState::TURNING: StartTurning(); break;
    case GameState::SMOOTHING: {
      ShapeAnalys* analys = ShapeAnalys::Instance();
      // Losing the wood skips smoothing, painting and stencil; m_WasFinalForced then stays set for
      // the life of this manager.
      if (analys && analys->IsPlayerLoostWood()) {
        m_WasFinalForced = true;
        EnterFinal();
      } else {
        EventOnSmooting.Fire();
      }
      break;
    }
    case GameState::PAINTING: EventOnPainting.Fire(); break;
    case GameState::FINAL: EnterFinal(); break;
    case GameState::NEXT:
      EventOnNextLevel.Fire();
      ++s_GamesPlayed;
      engine::Sdk::CountGamePlayed();
      break;
    default: break;
  }
}

void GameManager::NextState() {
  if (m_State == GameState::NEXT) return;  // the last state: the level is leaving
  BossLevelManager* boss = BossLevelManager::Instance();
  // Up to STENCIL a boss level puts its own step in between, and the state moves on when that step
  // calls back. From FINAL on, a boss level advances like the others.
  if (m_State > GameState::STENCIL || !boss || !boss->IsBossLevel()) {
    SetState(static_cast<GameState>(static_cast<int>(m_State) + 1));
    return;
  }
  auto self = HandleOf(this);
  boss->NextStep([self] {
    // The state is read when the callback runs, not when the step was requested, and a manager
    // destroyed by then is left out.
    if (GameManager* gm = self.Get()) gm->SetState(static_cast<GameState>(static_cast<int>(gm->m_State) + 1));
  });
}

int GameManager::PlayedLevel() const {
  // If level 4 was completed and the counter now says 5, this still gives 4; once the completion
  // is taken back, the counter itself is right again.
  return wasLevelCompleted && !m_CompletionTakenBack ? m_LevelBeforeCompletion : Level();
}

void GameManager::CheckFSABTests() {
  if (m_State == GameState::NEXT) return;  // nothing follows; the scene is about to reload
  // A press while the advert is up is the same request again (a double tap), not a new one.
  if (m_WaitingForGate) return;
  // The tutorial's exemption covers the level being played to its end, although the
  // counter already moved on when the level was completed at PAINTING.
  Ingame::AdsManager* ads = Ingame::AdsManager::Instance();
  const bool tutorial = ads && ads->IsTutorialLevel(PlayedLevel());
  if (tutorial || (ABTestManager::Get().NoEndGameFS && m_State == GameState::FINAL)) {
    NextState();
    return;
  }
  // The state changes only when the SDK reports back, shown or not, and only the stage
  // the request was made in: if something else moved it on meanwhile, it stays.
  auto self = HandleOf(this);
  const GameState requestedIn = m_State;
  // Set before the request, because a callback that ran inside the call would clear the flag first
  // and leave it stuck at true.
  m_WaitingForGate = true;
  engine::Sdk::ShowInterstitial(LifeToken(), [self, requestedIn] {
    if (GameManager* gm = self.Get()) {
      gm->m_WaitingForGate = false;
      if (gm->m_State == requestedIn) gm->NextState();
    }
  });
}

void GameManager::OnLevelCompleted() {
  // Recorded at the first completion only, so a further one raises the counter again without
  // changing which level PlayedLevel reports.
  if (!wasLevelCompleted || m_CompletionTakenBack) m_LevelBeforeCompletion = Level();
  wasLevelCompleted = true;
  m_CompletionTakenBack = false;
  SetLevel(OffsetLevel(Level(), 1));
}

void GameManager::TakeCompletionBack() {
  if (!wasLevelCompleted || m_CompletionTakenBack) return;
  // wasLevelCompleted stays true, so the restart analytics sent afterwards can still report that
  // the level had been completed.
  m_CompletionTakenBack = true;
  SetLevel(OffsetLevel(Level(), -1));
}

void GameManager::RestartButton() {
  TakeCompletionBack();
  s_Restarted = true;
  TrackRestartButtonClicked();
  Restart();
}

void GameManager::Restart() {
  EventOnReset.Fire();
  engine::SceneManager::ReloadActive();
}

void GameManager::OnRestartLevel() {
  TakeCompletionBack();
  s_Restarted = true;
  TrackRestartButtonClicked();
  EventOnRestartLevel.Fire();
}

void GameManager::OnFadeCallback(bool _In) {
  if (_In) Restart();
}

void GameManager::ReplayLevel(int level) {
  if (level < 0) {
    engine::Log::Error("Cannot replay level " + std::to_string(level));
    return;
  }
  // Compared with the saved counter and not Level(), which would return an earlier replay.
  // Choosing the saved level itself ends replay mode, so completing it counts as progress.
  replayedLevel = level == engine::Settings::GetInt(LevelStr, 0) ? -1 : level;
  EventOnReplayingLevel.Fire();
}

void GameManager::DrawSpecialShape(engine::SpriteRef shape) {
  // A null shape brings back the level's own sprite and lets SetLevel save again.
  _currentSpecificShape = std::move(shape);
  EventOnSpecificShape.Fire();
}

void GameManager::TrackRestartButtonClicked() {
  m_AnalyticsManager->AddNewEvent("RestartOnCompleted", wasLevelCompleted);
  m_AnalyticsManager->SendEvent("RestartButtonClicked");
}

void GameManager::TrackPlayerStateOnQuit() {
  m_AnalyticsManager->AddNewEvent("OnQuitPlayerState", std::string(ToString(m_State)));
  m_AnalyticsManager->SendEvent("OnQuit");
}

void GameManager::DebugJumpToLevel() {
  SetLevel(debugLevel < 0 ? 0 : debugLevel);
  engine::SceneManager::ReloadActive();
}
