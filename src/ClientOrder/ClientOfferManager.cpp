/*
 * Prices each new client's order and passes the player's answer on as events. The client's rewards
 * are multiplied in place by the factor built up from earlier declines, then announced to the
 * card. One answer per client is taken, and a decline raises the factor for the clients that
 * follow.
 */
#include "ClientOrder/ClientOfferManager.h"

#include <cmath>

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"
#include "engine/core/Log.h"

int ClientOfferManager::RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void ClientOfferManager::OnSingletonAwake() {
  if (ABTestManager::Get().CounterTestingVersion) {
    gameObject().SetActive(false);
    return;
  }
  Track(ClientManager::EventOnNewClient.Subscribe([this](Client* c) { OnNewClient(c); }));
}

void ClientOfferManager::OnDestroy() {
  // A duplicate must leave the static events alone: the surviving instance's listeners hang on
  // them.
  if (IsDuplicate()) return;
  ClearEvents();
}

void ClientOfferManager::OnNewClient(Client* client) {
  if (!client) return;
  m_Answered = false;
  client->MinReward = RoundHalfEven(static_cast<double>(client->MinReward) * m_DeclineFactor);
  client->MaxReward = RoundHalfEven(static_cast<double>(client->MaxReward) * m_DeclineFactor);
  if (m_CurrentDeclineCount > 0) m_ArmActive = true;
  const int free = m_ClientOfferDeclineData.m_DeclineCount;
  // With 2 free declines, counts 0 and 1 allow a free decline, 2 is the first to refuse it, and 3
  // is the first VIP offer.
  EventOnNewClient.Fire(client->MinReward, client->MaxReward, m_CurrentDeclineCount<free, m_CurrentDeclineCount> free);
}

void ClientOfferManager::OnOfferDeclined(bool isRV) {
  if (m_Answered) {
    engine::Log::Warning("This order was already answered; the second answer is ignored");
    return;
  }
  m_Answered = true;
  ++m_CurrentDeclineCount;
  m_DeclineFactor *= isRV ? m_ClientOfferDeclineData.m_DeclineRVFactor : m_ClientOfferDeclineData.m_DeclineFactor;
  EventOnOfferDeclined.Fire();
}

void ClientOfferManager::OnOfferAccepted() {
  if (m_Answered) {
    engine::Log::Warning("This order was already answered; the second answer is ignored");
    return;
  }
  m_Answered = true;
  EventOnOfferAccepted.Fire(m_CurrentDeclineCount);
}
