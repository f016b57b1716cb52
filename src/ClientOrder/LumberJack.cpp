/*
 * Slides a character between its starting x and a waiting x as clients run out and the shop opens.
 * m_Hidden holds the wanted state, and the delayed and tween callbacks check it again, so a late
 * callback cannot undo a newer call.
 */
#include "ClientOrder/LumberJack.h"

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"

void LumberJack::Awake() {
  if (!ABTestManager::Get().ClientTimer) {
    gameObject().SetActive(false);
    return;
  }
  // Must be read before the first walk, since Hide returns to this x.
  m_BaseXPos = transform().position().x;
  Track(ClientManager::EventOnNoClient.Subscribe([this] { Show(); }));
  Track(ClientManager::EventOnShopOpen.Subscribe([this] { Hide(); }));
}

void LumberJack::Start() {
  // Hidden until the workshop runs out of clients; a Show that came first stands.
  if (m_Hidden) gameObject().SetActive(false);
}

void LumberJack::OnDestroy() {
  if (m_Move) m_Move->Kill();
}

void LumberJack::Show() {
  m_Hidden = false;
  gameObject().SetActive(true);
  if (m_Move) m_Move->Kill();
  m_Move.reset();
  auto self = HandleOf(this);
  // A Hide within the delay sets m_Hidden again, and the walk in is then skipped.
  Invoke(kShowDelay, [self] {
    if (LumberJack* j = self.Get(); j && !j->m_Hidden) j->WalkTo(kShownX, false);
  });
}

void LumberJack::Hide() {
  if (m_Hidden) return;
  m_Hidden = true;
  WalkTo(m_BaseXPos, true);
}

void LumberJack::WalkTo(float x, bool thenHide) {
  if (m_Move) m_Move->Kill();
  engine::Transform& t = transform();
  // Starting from the current position lets a walk reversed midway turn round without a jump.
  engine::Vector3 to = t.position();
  to.x = x;
  m_Move = engine::Tweens::Move(t, to, kWalkTime, LifeToken());
  m_Move->SetEase(engine::EaseType::OutQuad);
  if (thenHide) {
    auto self = HandleOf(this);
    m_Move->OnComplete([self] {
      if (LumberJack* j = self.Get(); j && j->m_Hidden) j->gameObject().SetActive(false);
    });
  }
}
