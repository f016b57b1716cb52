#include "ClientOrder/ClientQueueScene.h"

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/ClientTimerManager.h"
#include "ClientOrder/NotorietyManager.h"
#include "engine/core/Scene.h"

void MakeClientQueue(engine::Scene& s) {
  s.CreateObject("ClientManager")->AddComponent<ClientManager>();
  s.CreateObject("ClientOfferManager")->AddComponent<ClientOfferManager>();
  s.CreateObject("NotorietyManager")->AddComponent<NotorietyManager>();
  s.CreateObject("ClientTimerManager")->AddComponent<ClientTimerManager>();
}
