/*
 * Runs the upgrade economy: it restores three upgrades, raises their levels for money or a
 * rewarded video, and offers earnings for time away. Start builds the upgrades in the test cohort
 * alone, then announces the chisel data, the money upgrade and the offline result in that order.
 * Screens call back through OnDataUpgrade, OnTypeChanged and OnEarningsRecovered. Outside the
 * cohort the upgrades stay null, so callers of GetDataByType must expect null.
 */
#include "Economy/IncrementalManager.h"

#include "Economy/MoneyManager.h"
#include "Economy/OfflineTime.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

void IncrementalManager::OnSingletonAwake() {
  // This may be null if the wallet does not exist yet, so Start asks again.
  m_MoneyManager = MoneyManager::Instance();
  // The time of leaving is kept in every cohort.
  Track(engine::Application::Quitting().Subscribe([] { OfflineTime::SaveNow(); }));
}

void IncrementalManager::ClearEvents() {
  OnDataChange.Clear();
  OnChiselDataInitialized.Clear();
  OnOfflineEarnings.Clear();
  OnNoOfflineEarnings.Clear();
}

void IncrementalManager::OnDestroy() {
  // The events are static and outlive an instance, so a duplicate must leave the real manager's
  // subscribers alone.
  if (!IsDuplicate()) ClearEvents();
}

void IncrementalManager::Start() {
  if (!ABTestManager::Get().TestingIncremental) return;
  m_Active = true;
  if (!m_MoneyManager) m_MoneyManager = MoneyManager::Instance();
  // The counter is static and goes on across instances, until an upgrade taken by video resets it.
  Track(GameManager::EventOnNextLevel.Subscribe([] { ++s_PLAYED_GAME; }));

  m_IncrementalMoneyData = std::make_unique<IncrementalMoneyData>();
  m_IncrementalMoneyData->Init(m_BaseChiselData);
  m_IncrementalTimerData = std::make_unique<IncrementalTimerData>();
  m_IncrementalTimerData->Init(m_BaseChiselData);
  // These are raw pointers into objects this manager owns, so readers must not keep them beyond
  // its lifetime.
  m_ChiselData = {m_IncrementalMoneyData.get(), m_IncrementalTimerData.get()};
  m_IncrementalOffEarningsData = std::make_unique<IncrementalOffEarningsData>();
  m_IncrementalOffEarningsData->Init(m_BaseEarningData);

  OnChiselDataInitialized.Fire(m_ChiselData);
  // Choosing comes before SendData so that the first record already carries the video flag.
  if (s_PLAYED_GAME >= c_PLAY_GAME_BEFORE_RV) ChooseRVUpgrade();
  SendData(*m_IncrementalMoneyData, EIncrementalType::MONEY, false);
  // Without a video to offer, the pending amount stays 0 and the saved leaving time is not touched
  // here.
  if (engine::Sdk::IsRewardedVideoAvailable())
    ComputeOfflineEarnings();
  else
    OnNoOfflineEarnings.Fire();
}

IncrementalData* IncrementalManager::GetDataByType(EIncrementalType type) {
  switch (type) {
    case EIncrementalType::MONEY: return m_IncrementalMoneyData.get();
    case EIncrementalType::TIMER: return m_IncrementalTimerData.get();
    case EIncrementalType::OFFLINEEARNINGS: return m_IncrementalOffEarningsData.get();
  }
  return nullptr;
}

// The dearer of the two carving upgrades gets the video offer, and a tie goes to the timer. The
// offline upgrade is not considered.
void IncrementalManager::ChooseRVUpgrade() {
  if (m_IncrementalMoneyData->Price > m_IncrementalTimerData->Price)
    m_IncrementalMoneyData->RVState = true;
  else
    m_IncrementalTimerData->RVState = true;
}

void IncrementalManager::SendData(IncrementalData& data, EIncrementalType type, bool upgraded) {
  if (!OnDataChange.HasSubscribers()) return;
  IncrementalBaseData record;
  record.price = data.Price;
  record.factor = data.Factor;
  record.type = type;
  record.rvState = data.RVState;
  record.canPay = m_MoneyManager && m_MoneyManager->CanPay(data.Price);
  record.id = data.ID;
  OnDataChange.Fire(record, upgraded);
}

void IncrementalManager::OnTypeChanged(EIncrementalType type) {
  if (IncrementalData* d = GetDataByType(type)) SendData(*d, type, false);
}

void IncrementalManager::OnDataUpgrade(bool isRV, EIncrementalType type) {
  IncrementalData* d = GetDataByType(type);
  if (!d) return;
  if (isRV) {
    s_PLAYED_GAME = 0;
    // SetLevel also recomputes the price, so the record sent below shows the cost of the next
    // level.
    d->SetLevel(d->Level() + 1);
  } else if (m_MoneyManager && m_MoneyManager->CanPay(d->Price) && m_MoneyManager->Pay(d->Price)) {
    // The level rises only once the price was taken.
    d->SetLevel(d->Level() + 1);
  }
  SendData(*d, type, true);
}

void IncrementalManager::ComputeOfflineEarnings() {
  if (!OfflineTime::HasSaved()) {
    // With no saved time and no level passed yet, neither offline event fires.
    if (GameManager* gm = GameManager::Instance(); gm && gm->Level() > 0) OnNoOfflineEarnings.Fire();
    return;
  }
  const std::optional<double> away = OfflineTime::SecondsAway();
  // One hour or less counts as no absence. Two hours at 100 per hour offers 200.
  if (!away || *away <= c_SMALLEST_TIME) {
    OnNoOfflineEarnings.Fire();
    return;
  }
  m_OfflineEarnings = m_IncrementalOffEarningsData->GetSpendTimeEarnings(std::chrono::duration<double>(*away));
  OnOfflineEarnings.Fire(m_OfflineEarnings);
}

void IncrementalManager::OnEarningsRecovered(bool isRV) {
  if (!m_Active) return;
  const double factor = isRV ? static_cast<double>(m_RVOfflineFactor) : 1.0;
  if (m_MoneyManager) m_MoneyManager->AddMoney(m_OfflineEarnings * factor);
  // Zeroing the amount makes a repeated claim add nothing.
  m_OfflineEarnings = 0;
  OfflineTime::Delete();
}
