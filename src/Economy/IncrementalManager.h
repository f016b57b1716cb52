#pragma once
// The idle layer of the incremental cohort: the three upgrades bought with money (or one of
// them for a rewarded video), and the money earned while the game was closed, offered at
// start and paid when claimed.
#include <memory>

#include "Economy/IncrementalData.h"
#include "Game/Singleton.h"

class MoneyManager;

class IncrementalManager : public Singleton<IncrementalManager> {
 public:
  // Set by the scene builder.
  IncrementalBaseChiselData m_BaseChiselData;
  IncrementalEarningsData m_BaseEarningData;
  float m_RVOfflineFactor = 2;

  static constexpr double c_SMALLEST_TIME = 3600;
  static constexpr int c_PLAY_GAME_BEFORE_RV = 3;
  static inline int s_PLAYED_GAME = 0;

  static inline engine::Event<const IncrementalBaseData&, bool> OnDataChange;
  static inline engine::Event<ChiselData&> OnChiselDataInitialized;
  static inline engine::Event<double> OnOfflineEarnings;
  static inline engine::Event<> OnNoOfflineEarnings;

  IncrementalData* GetDataByType(EIncrementalType type);
  bool IsActive() const { return m_Active; }
  double PendingOfflineEarnings() const { return m_OfflineEarnings; }
  const ChiselData& GetChiselData() const { return m_ChiselData; }

  // What the upgrade and offline screens report.
  void OnDataUpgrade(bool isRV, EIncrementalType type);
  void OnTypeChanged(EIncrementalType type);
  void OnEarningsRecovered(bool isRV);

  // Clears the class-level events (teardown, and between tests).
  static void ClearEvents();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChooseRVUpgrade();
  void SendData(IncrementalData& data, EIncrementalType type, bool upgraded);
  void ComputeOfflineEarnings();

  MoneyManager* m_MoneyManager = nullptr;
  std::unique_ptr<IncrementalMoneyData> m_IncrementalMoneyData;
  std::unique_ptr<IncrementalTimerData> m_IncrementalTimerData;
  std::unique_ptr<IncrementalOffEarningsData> m_IncrementalOffEarningsData;
  ChiselData m_ChiselData;
  double m_OfflineEarnings = 0;
  bool m_Active = false;
};
