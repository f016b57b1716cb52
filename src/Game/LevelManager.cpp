#include "Game/LevelManager.h"

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/NotorietyManager.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/WoodAnimations.h"

void LevelManager::OnSingletonAwake() {
  m_Reward = maxReward;
  if (!ABTestManager::Get().CounterTestingVersion) {
    Track(GameManager::EventOnStartGame.Subscribe([this] {
      if (ClientManager* clients = ClientManager::Instance())
        if (const Client* c = clients->CurrentClient()) {
          m_Reward = c->MaxReward;
          m_MinAccuracy = c->minAccuracy;
        }
    }));
  }
  Track(ClientOfferManager::EventOnNewClient.Subscribe(
      [this](float, float maxReward_, bool, bool) { m_Reward = maxReward_; }));
  Track(NotorietyManager::EventOnNotorietyChange.Subscribe([this](float accuracy, float reward) {
    m_Reward = maxReward * reward;
    m_MinAccuracy = accuracy;
  }));
  Track(ShapeAnalys::EventOnLevelFailed.Subscribe([this] { m_LevelCompleted = false; }));
  Track(ShapeAnalys::EventOnLevelCompleted.Subscribe([this] { m_LevelCompleted = true; }));
  Track(WoodAnimations::EventOnFinalAnimationEnd.Subscribe([this] { EventOnLevelCompleted.Fire(m_LevelCompleted); }));
}

void LevelManager::OnDestroy() {
  if (!IsDuplicate()) EventOnLevelCompleted.Clear();
}

void GameplaySceneLoader::Update() {
  engine::SceneManager::LoadScene(ABTestManager::Get().CounterTestingVersion ? kCounterTestingScene : kGameplayScene);
}
