#pragma once
// Two small components that show the package at work: they log the presses they hear.
#include <vector>

#include "engine/core/GameObject.h"

namespace TandryPackages::Tech::Buttons {

class ButtonStandard;
class ButtonGroupController;

class ButtonStandardDemo : public engine::Component {
 public:
  ButtonStandard* buttonStandard = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedSubscription m_Pressed;
};

class ButtonGroupControllerDemo : public engine::Component {
 public:
  std::vector<ButtonGroupController*> buttonGroupControllers;

 protected:
  void Start() override;
};

}  // namespace TandryPackages::Tech::Buttons
