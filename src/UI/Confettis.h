#pragma once
// Celebrates a won level: the confetti burst plays when the end screen has counted up.
#include "engine/core/GameObject.h"

class ConfettiBurst;

class Confettis : public engine::Component {
 public:
  ConfettiBurst* m_ParticleSystem = nullptr;

  void Play();

 protected:
  void Awake() override;
};
