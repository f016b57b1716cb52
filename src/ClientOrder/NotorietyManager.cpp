/*
 * Keeps a saved score that moves one step per level result and blends it into an accuracy
 * threshold and a money factor. Level events change and save the score, while listeners receive
 * the derived pair when client initialization starts or Publish is called, not at every change.
 */
#include "ClientOrder/NotorietyManager.h"

#include <algorithm>
#include <cmath>

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"
#include "Lathe/ShapeAnalys.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

void NotorietyManager::OnSingletonAwake() {
  if (!ABTestManager::Get().Notoriety) {
    gameObject().SetActive(false);
    return;
  }
  if (engine::Settings::HasKey(NotorietyKey)) SetNotoriety(engine::Settings::GetFloat(NotorietyKey, 0));
  Track(ShapeAnalys::EventOnLevelCompleted.Subscribe([this] { SetNotoriety(m_Notoriety + m_NotorietyData.step); }));
  Track(ShapeAnalys::EventOnLevelFailed.Subscribe([this] { SetNotoriety(m_Notoriety - m_NotorietyData.step); }));
  Track(ClientManager::EventOnStartClientsInitialization.Subscribe([this](bool) { Publish(); }));
}

void NotorietyManager::OnDestroy() {
  // The event is static and shared, so a duplicate being destroyed must not drop the listeners of
  // the real instance.
  if (!IsDuplicate()) EventOnNotorietyChange.Clear();
}

void NotorietyManager::SetNotoriety(float v) {
  // NaN would pass through std::clamp unchanged and then be saved.
  if (!std::isfinite(v)) {
    engine::Log::Error("A notoriety that is not a number was refused; it stays " + std::to_string(m_Notoriety));
    v = m_Notoriety;
  }
  m_Notoriety = std::clamp(v, 0.0f, 1.0f);
  engine::Settings::SetFloat(NotorietyKey, m_Notoriety);
}

// Linear blend: with the default data a score of 0.5 gives 0.5 + 0.25 * 0.5 = 0.625.
float NotorietyManager::MinimumAccuracy() const {
  return m_NotorietyData.minAccuracy + (m_NotorietyData.maxAccuracy - m_NotorietyData.minAccuracy) * m_Notoriety;
}
float NotorietyManager::MoneyFactor() const {
  return m_NotorietyData.minMoneyFactor +
         (m_NotorietyData.maxMoneyFactor - m_NotorietyData.minMoneyFactor) * m_Notoriety;
}

void NotorietyManager::Publish() { EventOnNotorietyChange.Fire(MinimumAccuracy(), MoneyFactor()); }
