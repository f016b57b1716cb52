#include "Lathe/CutterMoney.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Economy/IncrementalManager.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Lathe/AvatarMovement.h"
#include "engine/core/Time.h"

void CutterMoney::Awake() {
  if (!m_CutterMovement) m_CutterMovement = gameObject().GetComponent<AvatarMovement>();
  Track(IncrementalManager::OnChiselDataInitialized.Subscribe([this](ChiselData& data) { m_ChiselData = data; }));
  // A chisel made after the upgrades were read takes them from the manager.
  if (IncrementalManager* im = IncrementalManager::Instance(); im && im->IsActive()) m_ChiselData = im->GetChiselData();
  if (!m_CutterMovement || !ABTestManager::Get().TestingIncremental) return;
  // Its own random source, seeded by the level: the game's shared sequence (clients,
  // orders) is the same with or without the cutting income.
  const GameManager* gm = GameManager::Instance();
  const uint64_t level = gm ? static_cast<uint64_t>(std::max(gm->Level(), 0)) : 0;
  m_Random.Seed(0xc2b2ae3d27d4eb4full ^ (level * 0x165667b19e3779f9ull + 7));
  Track(m_CutterMovement->EventOnCut.Subscribe([this](const std::vector<int>&, engine::Vector3 at) {
    // A frame with several cutting steps counts its time once.
    const int64_t frame = engine::Time::frameCount();
    if (frame == m_LastCutFrame) return;
    m_LastCutFrame = frame;
    OnCut(at, engine::Time::deltaTime());
  }));
}

void CutterMoney::OnCut(engine::Vector3 at, float frameTime) {
  const IncrementalMoneyData* money = m_ChiselData.m_IncrementalMoneyData;
  const IncrementalTimerData* timer = m_ChiselData.m_IncrementalTimerData;
  // Without the upgrades' values there is nothing to pay yet.
  if (!money || !timer || !std::isfinite(frameTime) || frameTime <= 0) return;
  if (!std::isfinite(timer->MoneyTime) || timer->MoneyTime <= 0) return;
  m_CutTimer += frameTime;
  if (m_CutTimer < timer->MoneyTime) return;
  m_CutTimer -= timer->MoneyTime;
  int64_t amount = m_Random.Range(money->MinMoneyAmount, money->MaxMoneyAmount);
  const bool perfect = timer->PerfectPercentage > m_Random.Value();
  if (perfect) amount *= timer->PerfectFactor;
  if (amount <= 0) return;
  OnMoneyCut.Fire(at, static_cast<int>(std::min<int64_t>(amount, INT32_MAX)), perfect);
}
