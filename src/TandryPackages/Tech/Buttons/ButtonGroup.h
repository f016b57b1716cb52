#pragma once
// A button group: a default (continue) button that appears after a delay beside a special
// offer button whose offer runs out with a countdown bar. The controller makes groups from
// authored data, the special ones chosen by weight.
#include <memory>
#include <string>
#include <vector>

#include "TandryPackages/Tech/WeightedRandomizer.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/scene/Sprite.h"

namespace TandryPackages::Tech::Times {
class DelayBar;
class DelayActivation;
}  // namespace TandryPackages::Tech::Times

namespace TandryPackages::Tech::Buttons {

class ButtonHandler;
class ButtonRV;

// Authored data for one kind of group. image, color and text are for the caller.
struct ButtonGroupData {
  engine::Prefab buttonGroupVisualPrefab;  // makes an object with a ButtonGroupVisual
  int32_t weight = 1;
  engine::SpriteRef image;
  engine::Color color = engine::Color::White();
  std::string text;
};
using ButtonGroupDataRef = std::shared_ptr<const ButtonGroupData>;

class ButtonGroupVisual : public engine::Component {
 public:
  ButtonHandler* defaultButton = nullptr;
  ButtonHandler* specialButton = nullptr;
  Times::DelayBar* delayBar = nullptr;  // the special offer's countdown
  float defaultButtonDelay = 0;
  float specialButtonDelay = 0;
  bool initializeOnstart = true;

  // Editor-bound events.
  engine::Event<> DefaultButtonClicked;
  engine::Event<> SpecialButtonClicked;
  engine::Event<> SpecialButtonDelayEnded;

  void Initialize();
  void Launch();
  void UpdateSpecialButtonInteractivity(bool interactable);
  Times::DelayActivation* DefaultButtonDelay() const { return m_DelayActivation; }

 protected:
  void Start() override;

 private:
  void StartSpecialCountdown();
  void OnSpecialButtonDelayEnded();
  void OnRVLoaded(bool loaded);
  ButtonRV* SpecialRV() const;

  Times::DelayActivation* m_DelayActivation = nullptr;
  bool m_Initialized = false;
};

class ButtonGroupController : public engine::Component {
 public:
  ButtonGroupDataRef defaultButtonGroupData;
  engine::Transform* parentButtonGroupVisual = nullptr;  // none: this object
  bool enableSpecialButtonGroupDatas = true;
  bool destroySpecialButtonOnClick = false;
  std::vector<ButtonGroupDataRef> buttonGroupDatas;

  // Editor-bound: the group's default button was pressed.
  engine::Event<> DefaultButtonClicked;

  void Initialize();
  // A default group, added beside any group already on screen.
  ButtonGroupVisual* InstantiateDefaultButton();
  // Replaces the group on screen with one drawn by weight (or the default one).
  ButtonGroupVisual* InstantiateButtonGroup();
  const ButtonGroupDataRef& GetButtonGroupData() const { return _buttonGroupData; }
  ButtonGroupVisual* GetButtonGroupVisual() const { return _buttonGroupVisualInstance.Get(); }
  bool IsInitialized() const { return isInitialized; }

 private:
  ButtonGroupVisual* Create(const ButtonGroupDataRef& data);
  void DestroyGroupOnScreen();
  void RemoveAfterSpecialPress();
  void OnContinue();

  bool isInitialized = false;
  WeightedRandomizer<ButtonGroupDataRef> weightedButtonGroupDatas;
  engine::Handle<ButtonGroupVisual> _buttonGroupVisualInstance;
  ButtonGroupDataRef _buttonGroupData;
};

}  // namespace TandryPackages::Tech::Buttons
