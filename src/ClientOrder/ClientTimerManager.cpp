/*
 * Counts real seconds down and fires one event per client due, starting again while the queue has
 * room. The queue's own events steer it: initialization starts the countdown, an empty queue turns
 * the per-frame ticks on and an open shop turns them off. Time already run crosses a scene reload
 * in a static field, and a quit leaves a date in the settings; OnStart uses up both.
 */
#include "ClientOrder/ClientTimerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"
#include "engine/core/Application.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Settings.h"

void ClientTimerManager::OnSingletonAwake() {
  if (!ABTestManager::Get().ClientTimer) {
    gameObject().SetActive(false);
    return;
  }
  Track(ClientManager::EventOnStartClientsInitialization.Subscribe([this](bool full) { OnStart(full); }));
  Track(ClientManager::EventOnNoClient.Subscribe([this] { m_Ticking = true; }));
  Track(ClientManager::EventOnShopOpen.Subscribe([this] { m_Ticking = false; }));
  Track(engine::Application::Quitting().Subscribe([this] { SaveQuitTime(); }));
}

void ClientTimerManager::OnDestroy() {
  // The events and the carried time are static, so a duplicate being destroyed must not clear or
  // overwrite what the live instance uses.
  if (IsDuplicate()) return;
  // A reload carries the countdown on; a quit saves the time instead.
  m_TimerDuration = m_Running ? static_cast<float>(m_Duration - m_Left) : 0.0f;
  EventOnClientTimerEnd.Clear();
  EventOnTimerTick.Clear();
}

bool ClientTimerManager::QueueFull() const {
  ClientManager* clients = ClientManager::Instance();
  return clients && clients->HasMaximumClients();
}

void ClientTimerManager::OnStart(bool queueFull) {
  const float minutes = m_ClientTimerData.clientTimerInMin;
  if (!std::isfinite(minutes) || minutes <= 0) {
    engine::Log::Error("The new-client period " + std::to_string(minutes) + " min is not usable; 5 min are used");
    m_ClientTimerData.clientTimerInMin = 5;
  }
  // The period divides the time away further down, so it has to be finite and above zero by now.
  m_NewClientTimer = static_cast<double>(m_ClientTimerData.clientTimerInMin) * 60.0;
  if (queueFull) {
    engine::Settings::DeleteKey(LastPlayedKey);
    m_TimerDuration = 0;
    return;
  }
  // With a 300 s period and 120 s already run, 180 s remain. A carried time beyond the period
  // gives 0, which ends on the next Update.
  const double carried = std::max(m_NewClientTimer - static_cast<double>(m_TimerDuration), 0.0);
  if (engine::Settings::HasKey(LastPlayedKey)) {
    const std::string text = engine::Settings::GetString(LastPlayedKey);
    std::optional<engine::TimePoint> at = engine::ParseIso8601(text);
    if (!at) at = engine::ParseLegacyGeneralDate(text);
    // Removed as soon as it is read, so a later scene load cannot credit the same absence again.
    engine::Settings::DeleteKey(LastPlayedKey);
    if (at) {
      const double elapsed = std::max(0.0, engine::SecondsBetween(*at, engine::WallClock::Now()));
      const double periods = elapsed / m_NewClientTimer;
      // Clients past the queue's maximum are dropped by the queue: no need to count them all.
      ClientManager* clients = ClientManager::Instance();
      const double cap = clients ? clients->m_MaxClientCount : 100;
      const int due = static_cast<int>(std::min(std::nearbyint(periods), cap));
      for (int i = 0; i < due; ++i) EventOnClientTimerEnd.Fire();
      // After 700 s away with a 300 s period, 100 s of the current period are gone and 200 s are
      // left.
      StartCountdown(m_NewClientTimer - std::fmod(elapsed, m_NewClientTimer));
    } else {
      engine::Log::Error("The saved quit time \"" + text + "\" cannot be read; no clients came while away");
      StartCountdown(carried);
    }
  } else {
    StartCountdown(carried);
  }
  m_TimerDuration = 0;
}

void ClientTimerManager::StartCountdown(double seconds) {
  m_Duration = seconds;
  m_Left = seconds;
  m_Running = true;
}

void ClientTimerManager::Update() {
  if (!m_Running) return;
  m_Left -= engine::Time::unscaledDeltaTime();
  if (m_Left > 0) {
    if (m_Ticking) EventOnTimerTick.Fire(m_Left);
    return;
  }
  m_Left = 0;
  CountdownEnd();
}

void ClientTimerManager::CountdownEnd() {
  m_Running = false;
  EventOnClientTimerEnd.Fire();
  // Asked after the event, so clients added by its subscribers already count. With a full queue
  // the countdown stays stopped.
  if (!QueueFull()) StartCountdown(m_NewClientTimer);
}

void ClientTimerManager::OnCampaignLaunched(bool isRV) {
  const int count = isRV ? m_ClientTimerData.rvClientCampaignCount : m_ClientTimerData.clientCampaignCount;
  m_Running = false;
  for (int i = 0; i < count; ++i) EventOnClientTimerEnd.Fire();
  StartCountdown(m_NewClientTimer);
}

// Asking changes the answer: the first call stores the key and returns false, and later calls
// return true while the key exists.
bool ClientTimerManager::FreeCampaignOffered() {
  if (engine::Settings::HasKey(CampaignKey)) return true;
  engine::Settings::SetInt(CampaignKey, 1);
  return false;
}

std::string ClientTimerManager::FormatTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Fractions are cut off and whole hours drop out: 3725.9 s is 62 min 5 s and gives "02:05".
  const long total = static_cast<long>(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld", (total / 60) % 60, total % 60);
  return text;
}

void ClientTimerManager::SaveQuitTime() const {
  engine::Settings::SetString(LastPlayedKey, engine::FormatIso8601(engine::WallClock::Now()));
}
