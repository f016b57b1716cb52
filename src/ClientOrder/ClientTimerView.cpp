/*
 * Shows a card with the time left and one campaign button while the queue is empty, and hides it
 * when the shop opens. Queue events and timer ticks are hooked in Awake, button presses in Start.
 * A press ends in the timer manager, at once for the free campaign and after a watched video for
 * the other. The build function creates the objects and hands them to the view.
 */
#include "ClientOrder/ClientTimerView.h"

#include <cstdio>

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientTimerManager.h"
#include "Game/ABTestManager.h"
#include "UI/Localisation.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"

void ClientTimerView::Awake() {
  if (!ABTestManager::Get().ClientTimer) {
    gameObject().SetActive(false);
    return;
  }
  Track(ClientManager::EventOnNoClient.Subscribe([this] {
    // Asked once per empty queue, since the call itself marks the free campaign as offered. The
    // two buttons share one place, so just one of them is left active.
    const bool freeOffered = ClientTimerManager::FreeCampaignOffered();
    if (m_CampaignButton) m_CampaignButton->gameObject().SetActive(!freeOffered);
    if (m_RVCampaignButton) m_RVCampaignButton->gameObject().SetActive(freeOffered);
    m_Launching = false;
    SetShown(true);
  }));
  Track(ClientManager::EventOnShopOpen.Subscribe([this] { SetShown(false); }));
  Track(ClientTimerManager::EventOnTimerTick.Subscribe([this](double left) { UpdateViewTimer(left); }));
}

void ClientTimerView::Start() {
  // The build function sets the buttons only after adding the component, so their clicks are
  // hooked here and not in Awake.
  if (m_CampaignButton) Track(m_CampaignButton->onClick.Subscribe([this] { OnCampaignButtonClicked(false); }));
  if (m_RVCampaignButton) Track(m_RVCampaignButton->onClick.Subscribe([this] { OnCampaignButtonClicked(true); }));
  // If the queue was reported empty before Start, the card is already up and must stay up.
  if (!m_Shown) SetShown(false);
}

void ClientTimerView::SetShown(bool shown) {
  m_Shown = shown;
  if (!m_Group) return;
  m_Group->alpha = shown ? 1.0f : 0.0f;
  m_Group->interactable = shown;
  m_Group->blocksRaycasts = shown;
}

void ClientTimerView::UpdateViewTimer(double seconds) {
  if (!m_TimerTxt) return;
  const std::string t = ClientTimerManager::FormatTime(seconds);
  // Ticks come every frame but the text changes about once a second, so it is assigned only when
  // it differs.
  if (m_TimerTxt->text != t) m_TimerTxt->text = t;
}

void ClientTimerView::OnCampaignButtonClicked(bool isRV) {
  if (!m_Shown || m_Launching) return;  // one campaign per press, however fast the taps
  ClientTimerManager* timer = ClientTimerManager::Instance();
  if (!timer) return;
  // Set only once a timer manager is found, so a failed press does not lock the buttons. The free
  // campaign keeps it set until the next empty queue; the video path clears it when the video
  // reports back, watched or not, so a skipped one can be tried again.
  m_Launching = true;
  if (!isRV) {
    timer->OnCampaignLaunched(false);
    return;
  }
  // The view or the manager may be gone before the video ends, so the callback reaches both
  // through handles.
  auto handle = timer->HandleOf(timer);
  auto self = HandleOf(this);
  engine::Sdk::ShowRewardedVideo(LifeToken(), [handle, self](bool watched) {
    if (ClientTimerView* v = self.Get()) v->m_Launching = false;
    if (!watched) return;
    if (ClientTimerManager* t = handle.Get()) t->OnCampaignLaunched(true);
  });
}

ClientTimerView* BuildClientTimerView(engine::Scene& s) {
  using engine::Color;
  using engine::ui::UIFactory;
  auto* canvas = UIFactory::CreateCanvas(s, "ClientTimerCanvas", 21);
  auto* root = UIFactory::CreateRect(s, "ClientTimerView", &canvas->transform(), {900, 520});
  root->Place({0.5f, 0.5f}, {0, 60}, {900, 520});
  // The group sits on the root, above the card, texts and buttons, so SetShown can switch them
  // together.
  auto* group = root->gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto* card = UIFactory::CreatePanel(s, "Card", &root->transform(), {1, 0.97f, 0.9f, 1}, 48);
  UIFactory::RectOf(*card).Stretch();
  auto* title = UIFactory::CreateLabel(s, "ClosedText", &root->transform(), Localisation::Get("UI_NO_CLIENT_ID"), 54,
                                       {0.35f, 0.22f, 0.12f, 1});
  title->shrinkToFit = true;
  UIFactory::RectOf(*title).Place({0.5f, 1}, {0, -40}, {820, 80});
  auto* timer = UIFactory::CreateLabel(s, "TimerText", &root->transform(), "00:00", 110, {0.2f, 0.45f, 0.7f, 1});
  UIFactory::RectOf(*timer).Place({0.5f, 1}, {0, -130}, {600, 140});
  const Color green{0.22f, 0.66f, 0.34f, 1}, gold{0.96f, 0.72f, 0.16f, 1};
  auto* campaign = UIFactory::CreateButton(s, "CampaignButton", &root->transform(), Localisation::Get("UI_CAMPAIGN_ID"),
                                           {700, 140}, green);
  UIFactory::RectOf(*campaign).Place({0.5f, 0}, {0, 50}, {700, 140});
  auto* rvCampaign =
      UIFactory::CreateButton(s, "RVCampaignButton", &root->transform(), Localisation::Get("UI_RV_CAMPAIGN_ID"),
                              {700, 140}, gold, {0.3f, 0.16f, 0.04f, 1});
  UIFactory::RectOf(*rvCampaign).Place({0.5f, 0}, {0, 50}, {700, 140});
  rvCampaign->gameObject().SetActive(false);
  auto* view = root->gameObject().AddComponent<ClientTimerView>();
  view->m_TimerTxt = timer;
  view->m_CampaignButton = campaign;
  view->m_RVCampaignButton = rvCampaign;
  view->m_Group = group;
  return view;
}
