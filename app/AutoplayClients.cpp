#include "AutoplayClients.h"

#include <nlohmann/json.hpp>

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/ClientOfferView.h"
#include "ClientOrder/ClientTimerView.h"
#include "Game/ABTestManager.h"
#include "Game/LevelManager.h"
#include "ScreenBot.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void AutoplayClients::Reset() { *this = AutoplayClients(); }

bool AutoplayClients::PressButton(engine::ui::Button* button, engine::Vector2& pointer, bool& held) {
  if (!button || !button->isActiveAndEnabled()) return false;
  const engine::Rect r = engine::ui::WorldRectOf(button->gameObject());
  pointer = {r.x + r.width / 2, r.y + r.height / 2};
  held = true;
  m_Pressing = 2;
  return true;
}

bool AutoplayClients::Drive(long stateFrames, int level, engine::Vector2& pointer, bool& held) {
  ClientOfferView* view = engine::SceneManager::FindFirstActive<ClientOfferView>();
  // A pop-up over the card (the offline earnings) is the screen's to answer first.
  if (!view || (m_Pressing == 0 && ScreenBot::Locate("OfflineClaimButton"))) return false;
  if (m_Pressing > 0) {
    if (--m_Pressing == 0) held = false;  // the release over the button is the click
    return true;
  }
  // The workshop is closed: call clients in with a campaign, as a player would.
  ClientTimerView* closed = engine::SceneManager::FindFirstActive<ClientTimerView>();
  if (closed && closed->Shown() && stateFrames >= m_NextPress) {
    m_NextPress = stateFrames + 45;
    if (PressButton(closed->m_CampaignButton, pointer, held) || PressButton(closed->m_RVCampaignButton, pointer, held))
      ++m_Campaigns;
    return true;
  }
  // The card tells whether a press was taken: it leaves when answered, so a press lost
  // under a pop-up is simply made again.
  if (!view->Shown()) {
    m_ShownFor = 0;
    return true;
  }
  // A player reads the order (the bubble pops up over about a second) before answering.
  if (++m_ShownFor < 70 || stateFrames < m_NextPress) return true;
  m_NextPress = stateFrames + 45;  // the next card comes after the walk
  // Every other level declines its first order while a free decline is offered, and every
  // third of those declines twice more, the last one for a video, to reach a VIP offer.
  // Only in the cohorts about declining (a decline skips a silhouette of the list).
  const ABFlags& ab = ABTestManager::Get();
  const bool declines = ab.AcceptOrDeclineVIPClientOrder || ab.VIPClients;
  if (declines && m_DeclinePresses == 0 && level % 2 == 1 && PressButton(view->m_DeclineOfferButton, pointer, held)) {
    ++m_DeclinePresses;
    return true;
  }
  if (declines && m_DeclinePresses >= 1 && m_DeclinePresses < 3 && level % 3 == 0 &&
      (PressButton(view->m_DeclineOfferButton, pointer, held) ||
       PressButton(view->m_RVDeclineOfferButton, pointer, held))) {
    ++m_DeclinePresses;
    return true;
  }
  PressButton(view->m_AcceptOfferButton, pointer, held);
  return true;
}

void AutoplayClients::NoteOrder() {
  const ClientManager* clients = ClientManager::Instance();
  const Client* c = clients ? clients->CurrentClient() : nullptr;
  if (!c) return;
  m_ClientType = ToString(c->Type);
  // The terms the level plays by: the order's, moved by notoriety where it runs.
  if (const LevelManager* level = LevelManager::Instance()) {
    m_Reward = level->Reward();
    m_MinAccuracy = level->MinAccuracy();
  } else {
    m_Reward = static_cast<float>(c->MaxReward);
    m_MinAccuracy = c->minAccuracy;
  }
  if (const ClientOfferManager* offers = ClientOfferManager::Instance()) m_Declines = offers->CurrentDeclineCount();
  if (const ClientOfferView* view = engine::SceneManager::FindFirstActive<ClientOfferView>())
    m_VIPOffer = view->IsVIP();
}

void AutoplayClients::AddTo(nlohmann::json& j) const {
  j["client_type"] = m_ClientType;
  j["order_reward"] = m_Reward;
  j["order_min_accuracy"] = m_MinAccuracy;
  j["orders_declined"] = m_Declines;
  j["vip_offer"] = m_VIPOffer;
  j["client_campaigns"] = m_Campaigns;
}
