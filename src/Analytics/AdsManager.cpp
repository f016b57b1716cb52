#include "Analytics/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/sdk/Sdk.h"

namespace Ingame {

const AdData* AdFrequencyData::GetCohortAdData(const std::string& cohort) const {
  for (auto& d : m_AdDatas)
    if (d.cohort == cohort) return &d;
  for (auto& d : m_AdDatas)
    if (d.cohort == "Control") return &d;
  return nullptr;
}

AdFrequencyData AdFrequencyData::Load(const std::string& path) {
  AdFrequencyData data;
  auto text = engine::Resources::LoadText(path);
  if (!text) return data;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.contains("m_AdDatas") || !j["m_AdDatas"].is_array()) {
    engine::Log::Error("Ad frequency data is not readable: " + path);
    return data;
  }
  for (auto& e : j["m_AdDatas"]) {
    AdData d;
    d.frequencyAtLaunch = e.value("frequencyAtLaunch", 0);
    d.frequency = e.value("frequency", 0);
    d.gamesCount = e.value("gamesCount", 0);
    d.tutorialLevel = e.value("tutorialLevel", 0);
    d.cohort = e.value("cohort", std::string());
    data.m_AdDatas.push_back(d);
  }
  return data;
}

void AdsManager::OnSingletonAwake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void AdsManager::Start() {
  if (m_Configured) return;
  m_Configured = true;
  const AdData* d = m_AdFrequencyData.GetCohortAdData(engine::Sdk::CohortName());
  if (!d) {
    engine::Log::Error("No interstitial pacing for the cohort and no \"Control\" entry");
    return;
  }
  m_CurrentAdData = *d;
  m_HasData = true;
  engine::Sdk::SetInterstitialConditions(d->frequencyAtLaunch, d->frequency, d->gamesCount, -1);
}

}  // namespace Ingame
