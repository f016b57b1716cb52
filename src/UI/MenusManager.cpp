#include "UI/MenusManager.h"

#include "Game/GameManager.h"
#include "engine/core/Time.h"

void MenusManager::OnSingletonAwake() {
  Track(GameManager::EventOnMainMenu.Subscribe([this](bool fromFinishedLevel) {
    if (!fromFinishedLevel) return;
    m_Fade = 1;
    m_Target = 0;
    m_Reported = false;
  }));
  auto fadeOut = [this] {
    Invoke(
        settleDelay,
        [this] {
          m_Target = 1;
          m_Reported = false;
        },
        /*realtime=*/true);
  };
  Track(GameManager::EventOnNextLevel.Subscribe(fadeOut));
  Track(GameManager::EventOnRestartLevel.Subscribe([this] {
    m_Target = 1;
    m_Reported = false;
  }));
}

void MenusManager::Update() {
  if (m_Reported) return;
  const float step = engine::Time::unscaledDeltaTime() / std::max(fadeDuration, 1e-3f);
  m_Fade = m_Target > m_Fade ? std::min(m_Target, m_Fade + step) : std::max(m_Target, m_Fade - step);
  if (m_Fade == m_Target) {
    m_Reported = true;
    EventOnFade.Fire(m_Target >= 1);
  }
}

void MenusManager::OnDestroy() {
  if (!IsDuplicate()) EventOnFade.Clear();
}
