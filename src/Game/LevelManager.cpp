/*
 * Combines the terms of the order and of notoriety into the level's reward and pass mark. The
 * handlers store their own inputs and call Recompute, so the order of arrival does not matter. The
 * result from ShapeAnalys is held until the final animation ends, and then announced.
 */
#include "Game/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/NotorietyManager.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/WoodAnimations.h"
#include "engine/core/Log.h"

void LevelManager::OnSingletonAwake() {
  m_OrderReward = maxReward;
  Recompute();
  if (!ABTestManager::Get().CounterTestingVersion) {
    Track(GameManager::EventOnStartGame.Subscribe([this] {
      if (ClientManager* clients = ClientManager::Instance())
        if (const Client* c = clients->CurrentClient()) TakeOrder(static_cast<float>(c->MaxReward), c->minAccuracy);
    }));
  }
  Track(ClientOfferManager::EventOnNewClient.Subscribe([this](float, float maxReward_, bool, bool) {
    // A new offer changes the reward alone; the minimum accuracy waits for TakeOrder when turning
    // starts.
    m_OrderReward = maxReward_;
    Recompute();
  }));
  Track(NotorietyManager::EventOnNotorietyChange.Subscribe([this](float accuracy, float reward) {
    // Checked before the clamp, which would let a NaN accuracy through unchanged.
    if (!std::isfinite(accuracy) || !std::isfinite(reward) || reward < 0) {
      engine::Log::Error("Refused a notoriety change that is not a finite accuracy and factor; the order's terms hold");
      return;
    }
    m_HasNotoriety = true;
    m_NotorietyMinAccuracy = std::clamp(accuracy, 0.0f, 1.0f);
    m_MoneyFactor = reward;
    Recompute();
  }));
  Track(ShapeAnalys::EventOnLevelFailed.Subscribe([this] { m_LevelCompleted = false; }));
  Track(ShapeAnalys::EventOnLevelCompleted.Subscribe([this] { m_LevelCompleted = true; }));
  Track(WoodAnimations::EventOnFinalAnimationEnd.Subscribe([this] { EventOnLevelCompleted.Fire(m_LevelCompleted); }));
}

void LevelManager::TakeOrder(float orderReward, float orderMinAccuracy) {
  m_OrderReward = orderReward;
  m_OrderMinAccuracy = orderMinAccuracy;
  Recompute();
}

void LevelManager::Recompute() {
  // Replaces whatever SetReward or SetMinAccuracy put there. An order of 100 with a factor of 1.5
  // pays 150.
  m_Reward = m_OrderReward * m_MoneyFactor;
  m_MinAccuracy = m_HasNotoriety ? m_NotorietyMinAccuracy : m_OrderMinAccuracy;
}

void LevelManager::OnDestroy() {
  if (!IsDuplicate()) EventOnLevelCompleted.Clear();
}

void GameplaySceneLoader::Update() {
  // Without an ABTestManager the flags read false, so the gameplay scene opens.
  engine::SceneManager::LoadScene(ABTestManager::Get().CounterTestingVersion ? kCounterTestingScene : kGameplayScene);
}
