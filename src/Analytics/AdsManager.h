#pragma once
#include <string>
#include <vector>

#include "Game/Singleton.h"

namespace Ingame {

// Interstitial pacing of one cohort. The defaults, the shipped "Control" pacing, stand in
// for fields a data file gets wrong.
struct AdData {
  int frequencyAtLaunch = 60;
  int frequency = 45;
  int gamesCount = 3;
  int tutorialLevel = 2;
  std::string cohort;
};

struct AdFrequencyData {
  std::vector<AdData> m_AdDatas;
  // The cohort's entry, else the "Control" entry; null when neither exists.
  const AdData* GetCohortAdData(const std::string& cohort) const;
  // Reads assets/<path>; an unreadable file gives no entries, a bad field its default
  // (both logged with the file and the field).
  static AdFrequencyData Load(const std::string& path);
};

// Interstitial pacing for the run: picks the cohort's data once and hands it to the SDK.
class AdsManager : public Singleton<AdsManager> {
 public:
  AdFrequencyData m_AdFrequencyData;
  bool IsTutorialLevel(int level) const { return m_HasData && m_CurrentAdData.tutorialLevel >= level; }
  const AdData& CurrentAdData() const { return m_CurrentAdData; }

 protected:
  void OnSingletonAwake() override;
  void Start() override;

 private:
  AdData m_CurrentAdData;
  bool m_HasData = false;
  bool m_Configured = false;
};

}  // namespace Ingame
