/*
 * Loads interstitial pacing entries per cohort and, once per run, hands the matching one to the
 * SDK. Load fills a list, Start looks up the SDK's cohort in it, and the chosen entry is copied so
 * that later queries do not depend on the list. The list must be filled before Start runs, because
 * the lookup is not repeated.
 */
#include "Analytics/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataReader.h"

namespace Ingame {

// The whole list is searched for the cohort before "Control" is considered, so the entries may
// come in any order. The returned pointer leads into m_AdDatas and is valid only while that vector
// is unchanged.
const AdData* AdFrequencyData::GetCohortAdData(const std::string& cohort) const {
  for (auto& d : m_AdDatas)
    if (d.cohort == cohort) return &d;
  for (auto& d : m_AdDatas)
    if (d.cohort == "Control") return &d;
  return nullptr;
}

AdFrequencyData AdFrequencyData::Load(const std::string& path) {
  AdFrequencyData data;
  const auto j = engine::DataReader::ReadDataFile(path);
  if (!j) return data;
  const std::string where = "assets/" + path;
  if (!j->contains("m_AdDatas")) engine::Log::Error(where + ": field \"m_AdDatas\" is missing; no pacing is loaded");
  engine::DataReader::ForEach(where, *j, "m_AdDatas", [&data](engine::DataReader& r, const nlohmann::json&) {
    if (!r.Ok()) return;  // not an object (logged)
    // A bad field is logged and takes its default; the rest of the entry still counts.
    const AdData defaults;
    AdData d;
    d.frequencyAtLaunch = r.Int("frequencyAtLaunch", defaults.frequencyAtLaunch);
    d.frequency = r.Int("frequency", defaults.frequency);
    d.gamesCount = r.Int("gamesCount", defaults.gamesCount);
    d.tutorialLevel = r.Int("tutorialLevel", defaults.tutorialLevel);
    r.Require("cohort");
    d.cohort = r.Text("cohort", defaults.cohort);
    data.m_AdDatas.push_back(d);
  });
  return data;
}

void AdsManager::OnSingletonAwake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void AdsManager::Start() {
  if (m_Configured) return;
  // Set before the lookup, so a failed lookup is logged once and not tried again.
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
