#pragma once
#include <string>

#include "Game/Singleton.h"
#include "engine/sdk/Sdk.h"

// The single sender of the game's analytics events: add named parameters, then send
// an event name; the parameters go with that one event and are cleared.
class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  void AddNewEvent(const std::string& name, engine::AnalyticsValue value);
  void AddNewEvent(const std::string& name, const char* value) { AddNewEvent(name, std::string(value)); }
  void SendEvent(const std::string& eventName);

  // The one sender of the run, made on first use and kept across scene loads.
  static AnalyticsManager& Get();

 protected:
  void OnSingletonAwake() override;

 private:
  engine::AnalyticsParams m_AnalyticsDict;
};
