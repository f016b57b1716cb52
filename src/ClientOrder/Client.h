#pragma once
// One person in the queue: the order they bring (their category and rewards), where they
// stand, and their walk from place to place.
#include <functional>

#include "ClientOrder/ClientData.h"
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"

class ClientVisual;

class Client : public engine::Component {
 public:
  ClientVisual* m_ClientVisual = nullptr;
  const ClientDataCategory* ClientData = nullptr;
  int MinReward = 0;
  int MaxReward = 0;
  float minAccuracy = 0;  // the category's, read by the level when carving starts
  int Id = 0;
  EClientType Type = EClientType::COMMON;
  engine::TweenPtr m_MoveTweener;

  // Walks in a straight line to `destination` over 1 s, turning towards it, then runs `done`
  // and turns back to face the workshop.
  void Move(engine::Vector3 destination, std::function<void()> done = {});
  bool IsWalking() const { return m_MoveTweener && m_MoveTweener->IsActive(); }

 private:
  engine::TweenPtr m_TurnTweener;
};
