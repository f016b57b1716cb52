/*
 * Walks a client to a place with one tween for the position and, on arrival, a second for the turn
 * back. A new walk replaces both.
 */
#include "ClientOrder/Client.h"

#include "ClientOrder/ClientVisual.h"
#include "engine/core/Time.h"

void Client::Move(engine::Vector3 destination, std::function<void()> done) {
  if (m_ClientVisual) m_ClientVisual->ToggleWalk();
  if (m_MoveTweener) m_MoveTweener->Kill();
  // A turn still running from the last arrival would fight the rotation set during this walk.
  if (m_TurnTweener) m_TurnTweener->Kill();
  auto life = LifeToken();
  engine::Transform& t = transform();
  m_MoveTweener = engine::Tweens::Move(t, destination, 1.0f, life);
  m_MoveTweener->SetEase(engine::EaseType::Linear);
  m_MoveTweener->OnUpdate([this, life, destination] {
    if (life.expired()) return;
    const engine::Vector3 away = transform().position() - destination;
    // At about 0.0001 units from the goal the vector is too short to give a direction, so the last
    // rotation is kept.
    if (engine::Vector3::Dot(away, away) < 1e-8f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(away, {0, 1, 0});
    transform().setRotation(engine::Quaternion::Lerp(transform().rotation(), look, 10.0f * engine::Time::deltaTime()));
  });
  m_MoveTweener->OnComplete([this, life, done = std::move(done)] {
    if (life.expired()) return;

    if (m_ClientVisual) m_ClientVisual->ToggleWalk();
    m_TurnTweener = engine::Tweens::Rotate(transform(), engine::Quaternion(), 1.0f, life);
    // Called last, since it may remove this client from the queue, as ClientManager does.
    if (done) done();
  });
}
