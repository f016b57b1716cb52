/*
 * Shows the current order on a card and sends the player's answer to the offer manager. The card
 * needs two things before it appears: a priced order, which sets m_Filled, and the game being in
 * its client-order state; whichever comes second shows it. An answer hides the card first and then
 * calls the manager, and the next priced order fills it again. The builder at the end creates the
 * widgets and hands them to the view after adding it, so the handlers check their pointers.
 */
#include "ClientOrder/ClientOfferView.h"

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "Game/GameManager.h"
#include "UI/Localisation.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"

// The card names one figure 60% of the way from the minimum to the maximum: 100 and 200 give 160,
// written "$160" for JA and "160$" for other languages.
std::string ClientOfferView::RewardText(int minReward, int maxReward, const std::string& language) {
  const int shown = ClientOfferManager::RoundHalfEven((static_cast<double>(maxReward) - minReward) * 0.6 + minReward);
  return language == "JA" ? "$" + std::to_string(shown) : std::to_string(shown) + "$";
}

void ClientOfferView::Awake() {
  // The card shows once the order is priced: a play pressed while the queue still moves
  // up waits for the new head client's offer.
  Track(GameManager::EventOnClientOrder.Subscribe([this] {
    if (m_Filled) SetShown(true);
  }));
  Track(GameManager::EventOnStartGame.Subscribe([this] { SetShown(false); }));
  Track(ClientOfferManager::EventOnNewClient.Subscribe(
      [this](int mn, int mx, bool can, bool vip) { Fill(mn, mx, can, vip); }));
  Track(ClientManager::EventOnLastClient.Subscribe([this] {
    // Nothing in this view sets the flag back, so later fills also keep both decline buttons off
    // and the accept button centred.
    m_LastClient = true;
    if (m_AcceptOfferButton) engine::ui::UIFactory::RectOf(*m_AcceptOfferButton).anchoredPosition.x = 0;
    if (m_DeclineOfferButton) m_DeclineOfferButton->gameObject().SetActive(false);
    if (m_RVDeclineOfferButton) m_RVDeclineOfferButton->gameObject().SetActive(false);
  }));
}

void ClientOfferView::Start() {
  // The buttons are wired here: the scene sets them after the view is made.
  m_ClientOfferManager = ClientOfferManager::Instance();
  if (m_DeclineOfferButton) Track(m_DeclineOfferButton->onClick.Subscribe([this] { Decline(false); }));
  if (m_RVDeclineOfferButton) Track(m_RVDeclineOfferButton->onClick.Subscribe([this] { Decline(true); }));
  if (m_AcceptOfferButton) Track(m_AcceptOfferButton->onClick.Subscribe([this] { Accept(); }));
  // Awake runs before the builder sets m_Group, so the hidden state reaches the canvas group only
  // here. A card that was already shown is left as it is.
  if (!m_Shown) SetShown(false);
  // A queue of one from the start: nobody can be declined.
  if (const ClientManager* clients = ClientManager::Instance(); clients && clients->Clients().size() == 1)
    ClientManager::EventOnLastClient.Fire();
}

void ClientOfferView::SetShown(bool shown) {
  m_Shown = shown;
  if (m_Group) {
    m_Group->alpha = shown ? 1.0f : 0.0f;
    m_Group->interactable = shown;
    m_Group->blocksRaycasts = shown;
  }
}

void ClientOfferView::Fill(int _MinReward, int _MaxReward, bool _CanDecline, bool _VIP) {
  m_Filled = true;
  m_VIP = _VIP;
  // The same formula as in RewardText; change both together, or ShownReward will differ from the
  // text.
  m_ShownReward = ClientOfferManager::RoundHalfEven((static_cast<double>(_MaxReward) - _MinReward) * 0.6 + _MinReward);
  if (m_RewardTxt) m_RewardTxt->text = RewardText(_MinReward, _MaxReward, Localisation::DeviceLanguage());
  if (m_OfferTxt) m_OfferTxt->text = Localisation::Get(_VIP ? "UI_VIP_OFFER_ID" : "UI_OFFER_ID");
  // The two decline buttons share one place on the card, so at most one is active: the free one or
  // the video one, and neither for the last client.
  if (m_DeclineOfferButton) m_DeclineOfferButton->gameObject().SetActive(_CanDecline && !m_LastClient);
  if (m_RVDeclineOfferButton) m_RVDeclineOfferButton->gameObject().SetActive(!_CanDecline && !m_LastClient);
  if (m_AcceptOfferButton) {
    m_AcceptOfferButton->interactable = true;
    // Alone on the card (the last client), the accept button sits in the middle.
    engine::ui::UIFactory::RectOf(*m_AcceptOfferButton).anchoredPosition.x = m_LastClient ? 0.0f : 220.0f;
  }
  // The next client's card comes back after a decline sent the card away.
  const GameManager* gm = GameManager::Instance();
  // In any other state the card stays as it was, and the client-order event shows it later because
  // m_Filled is now set.
  if (gm && gm->State() == GameState::CLIENT) SetShown(true);
}

void ClientOfferView::Decline(bool rv) {
  // A hidden card takes no answer, which also drops a second press after the first has hidden it.
  if (!m_Shown || !m_ClientOfferManager) return;
  // Hiding and clearing m_Filled come before the manager is told: its event may lead to the next
  // client's Fill, and a later hide would undo that new card.
  SetShown(false);  // the card leaves; the next client brings it back
  m_Filled = false;
  if (!rv) {
    m_ClientOfferManager->OnOfferDeclined(false);
    return;
  }
  // The video can outlast the manager, so the callback holds a handle and does nothing if the
  // manager is gone.
  auto manager = m_ClientOfferManager->HandleOf(m_ClientOfferManager);
  // The card has already left: the decline goes through whether the video was watched or not.
  engine::Sdk::ShowRewardedVideo(LifeToken(), [manager](bool) {
    if (ClientOfferManager* m = manager.Get()) m->OnOfferDeclined(true);
  });
}

void ClientOfferView::Accept() {
  if (!m_Shown || !m_ClientOfferManager) return;
  SetShown(false);
  m_ClientOfferManager->OnOfferAccepted();
}

ClientOfferView* BuildClientOfferView(engine::Scene& s) {
  using engine::Color;
  using engine::ui::UIFactory;
  auto* canvas = UIFactory::CreateCanvas(s, "ClientOfferCanvas", 20);
  auto* root = UIFactory::CreateRect(s, "ClientOfferView", &canvas->transform(), {1000, 400});
  root->Place({0.5f, 0}, {0, 40}, {1000, 420});
  auto* group = root->gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto* card = UIFactory::CreatePanel(s, "Card", &root->transform(), {1, 0.97f, 0.9f, 1}, 48);
  UIFactory::RectOf(*card).Stretch();
  auto* offer = UIFactory::CreateLabel(s, "OfferText", &root->transform(), "", 52, {0.35f, 0.22f, 0.12f, 1});
  offer->shrinkToFit = true;
  UIFactory::RectOf(*offer).Place({0.5f, 1}, {0, -36}, {920, 80});
  auto* reward = UIFactory::CreateLabel(s, "RewardText", &root->transform(), "", 96, {0.2f, 0.6f, 0.28f, 1});
  reward->outline = true;
  reward->outlineColor = {1, 1, 1, 1};
  UIFactory::RectOf(*reward).Place({0.5f, 1}, {0, -116}, {600, 120});
  const Color green{0.22f, 0.66f, 0.34f, 1}, red{0.86f, 0.3f, 0.24f, 1}, gold{0.96f, 0.72f, 0.16f, 1};
  auto* accept = UIFactory::CreateButton(s, "AcceptOrderButton", &root->transform(), Localisation::Get("UI_ACCEPT_ID"),
                                         {420, 130}, green);
  // The 220 offset is repeated in Fill, which sets the button's x again for each order.
  UIFactory::RectOf(*accept).Place({0.5f, 0}, {220, 44}, {420, 130});
  auto* decline = UIFactory::CreateButton(s, "DeclineOfferButton", &root->transform(),
                                          Localisation::Get("UI_DECLINE_ID"), {420, 130}, red);
  UIFactory::RectOf(*decline).Place({0.5f, 0}, {-220, 44}, {420, 130});
  auto* rvDecline =
      UIFactory::CreateButton(s, "RVDeclineOfferButton", &root->transform(), Localisation::Get("UI_RV_DECLINE_ID"),
                              {420, 130}, gold, {0.3f, 0.16f, 0.04f, 1});
  UIFactory::RectOf(*rvDecline).Place({0.5f, 0}, {-220, 44}, {420, 130});
  // It lies exactly over the free decline button, so it starts inactive until Fill chooses between
  // them.
  rvDecline->gameObject().SetActive(false);
  auto* view = root->gameObject().AddComponent<ClientOfferView>();
  view->m_RewardTxt = reward;
  view->m_OfferTxt = offer;
  view->m_AcceptOfferButton = accept;
  view->m_DeclineOfferButton = decline;
  view->m_RVDeclineOfferButton = rvDecline;
  view->m_Group = group;
  return view;
}
