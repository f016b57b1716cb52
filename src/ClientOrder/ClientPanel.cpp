/*
 * Slides the sign between its two heights when the queue runs empty and when the shop opens;
 * without the ClientTimer variant it deactivates itself before subscribing.
 */
#include "ClientOrder/ClientPanel.h"

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"

void ClientPanel::Awake() {
  if (!ABTestManager::Get().ClientTimer) {
    gameObject().SetActive(false);
    return;
  }
  engine::Vector3 p = transform().localPosition();
  p.y = kHiddenHeight;
  transform().setLocalPosition(p);
  Track(ClientManager::EventOnNoClient.Subscribe([this] { SlideTo(kShownHeight); }));
  Track(ClientManager::EventOnShopOpen.Subscribe([this] { SlideTo(kHiddenHeight); }));
}

void ClientPanel::OnDestroy() {
  if (m_Slide) m_Slide->Kill();
}

void ClientPanel::SlideTo(float height) {
  // Two live slides would both write y. The new one starts from the current height, so turning
  // back midway does not jump.
  if (m_Slide) m_Slide->Kill();
  engine::Transform* t = &transform();
  m_Slide = engine::Tweens::Float(t->localPosition().y, height, kSlideTime, [t](float y) {
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
  });
  m_Slide->SetEase(engine::EaseType::OutQuad).SetOwner(LifeToken());
}
