/*
 * Gathers parameters in one map shared by all callers and sends them with the next event, so a
 * caller should add and send without letting another sender come between.
 */
#include "Analytics/AnalyticsManager.h"

#include "engine/core/Log.h"

void AnalyticsManager::OnSingletonAwake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void AnalyticsManager::AddNewEvent(const std::string& name, engine::AnalyticsValue value) {
  // The first value wins; the second is dropped with a warning and the pending event stays as it
  // was.
  if (m_AnalyticsDict.count(name)) {
    engine::Log::Warning("Analytics parameter added twice: " + name);
    return;
  }
  m_AnalyticsDict.emplace(name, std::move(value));
}

void AnalyticsManager::SendEvent(const std::string& eventName) {
  engine::Sdk::TrackCustomEvent(eventName, m_AnalyticsDict);
  m_AnalyticsDict.clear();
}

AnalyticsManager& AnalyticsManager::Get() {
  if (AnalyticsManager* m = Instance()) return *m;
  auto* obj = engine::SceneManager::Persistent().CreateObject("AnalyticsManager");
  return *obj->AddComponent<AnalyticsManager>();
}
