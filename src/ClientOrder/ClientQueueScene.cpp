#include "ClientOrder/ClientQueueScene.h"

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/ClientOfferView.h"
#include "ClientOrder/ClientPanel.h"
#include "ClientOrder/ClientQueueView.h"
#include "ClientOrder/ClientTimerManager.h"
#include "ClientOrder/ClientTimerView.h"
#include "ClientOrder/LumberJack.h"
#include "ClientOrder/NotorietyManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIFactory.h"

void MakeClientQueue(engine::Scene& s) {
  auto* clients = s.CreateObject("ClientManager")->AddComponent<ClientManager>();
  // Four waiting: enough to decline past the free declines up to a VIP offer.
  clients->m_ClientSpawnCountAtStart = 4;
  clients->m_MaxClientCount = 6;
  s.CreateObject("ClientOfferManager")->AddComponent<ClientOfferManager>();
  s.CreateObject("NotorietyManager")->AddComponent<NotorietyManager>();
  s.CreateObject("ClientTimerManager")->AddComponent<ClientTimerManager>();
  // The queue is drawn over the workshop, under the level's interface; the offer card above it.
  auto* canvas = engine::ui::UIFactory::CreateCanvas(s, "ClientQueueCanvas", 5);
  auto* view = engine::ui::UIFactory::CreateRect(s, "ClientQueueView", &canvas->transform());
  view->Stretch();
  auto* queueView = view->gameObject().AddComponent<ClientQueueView>();
  // The closed workshop's lumberjack waits off stage on the left; the closed sign above the screen.
  auto* jack = s.CreateObject("LumberJack");
  jack->transform().setPosition({-2.4f, 0, 0});
  auto* lumberJack = jack->AddComponent<LumberJack>();
  queueView->lumberJack = lumberJack->HandleOf(lumberJack);
  auto* panelObj = s.CreateObject("ClientPanel");
  auto* panel = panelObj->AddComponent<ClientPanel>();
  queueView->clientPanel = panel->HandleOf(panel);
  BuildClientOfferView(s);
  BuildClientTimerView(s);
}
