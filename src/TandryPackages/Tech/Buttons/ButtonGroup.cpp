/*
 * Runs a button group on screen and decides when it goes. A controller picks group data,
 * instantiates its prefab and keeps a handle to the ButtonGroupVisual. The visual's Initialize
 * must come before Launch, since it wires the buttons and sets the delays the countdowns use. A
 * default press travels from button to visual to controller, which fires its own event and then
 * destroys the group; a special press removes the group only when destroySpecialButtonOnClick is
 * set.
 */
#include "TandryPackages/Tech/Buttons/ButtonGroup.h"

#include "TandryPackages/Tech/Buttons/ButtonRV.h"
#include "TandryPackages/Tech/Times/Delay.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

namespace TandryPackages::Tech::Buttons {

void ButtonGroupVisual::Start() {
  if (!initializeOnstart) return;
  Initialize();
  Launch();
}

void ButtonGroupVisual::Initialize() {
  // A second pass would subscribe again and fire the group's events twice for one press.
  if (m_Initialized) return;
  m_Initialized = true;
  if (defaultButton) {
    Track(defaultButton->OnClicked.Subscribe([this] { DefaultButtonClicked.Fire(); }));
    m_DelayActivation = defaultButton->gameObject().GetComponent<Times::DelayActivation>();
    if (m_DelayActivation) m_DelayActivation->delay = defaultButtonDelay;
  }
  if (specialButton) {
    Track(specialButton->OnClicked.Subscribe([this] { SpecialButtonClicked.Fire(); }));
    if (ButtonRV* rv = SpecialRV())
      Track(rv->OnRVLoaded.Subscribe([this](IMetaRVAnalytics*, bool loaded) { OnRVLoaded(loaded); }));
  }
  if (delayBar) {
    delayBar->delay = specialButtonDelay;
    Track(delayBar->DelayEnded.Subscribe([this](Times::Timer&) { OnSpecialButtonDelayEnded(); }));
    Track(delayBar->DelayEnded.Subscribe([this](Times::Timer&) { SpecialButtonDelayEnded.Fire(); }));
  }
}

void ButtonGroupVisual::Launch() {
  if (m_DelayActivation) m_DelayActivation->StartCountdown();
  if (!specialButton) return;
  // A video button with no video ready starts switched off and without a countdown, so the offer's
  // time does not run while it cannot be pressed; a later OnRVLoaded(true) starts both.
  if (SpecialRV() && !engine::Sdk::IsRewardedVideoAvailable()) {
    UpdateSpecialButtonInteractivity(false);
    return;
  }
  StartSpecialCountdown();
}

void ButtonGroupVisual::StartSpecialCountdown() {
  UpdateSpecialButtonInteractivity(true);
  if (delayBar) delayBar->StartCountdown();
}

void ButtonGroupVisual::OnSpecialButtonDelayEnded() {
  // An offer without a time limit stays while a video can be shown; a timed one ends here.
  UpdateSpecialButtonInteractivity(specialButtonDelay <= 0 ? engine::Sdk::IsRewardedVideoAvailable() : false);
}

void ButtonGroupVisual::OnRVLoaded(bool loaded) {
  if (!loaded) {
    UpdateSpecialButtonInteractivity(false);
    return;
  }
  // An inactive group only gets its button switched on; no countdown is started for it.
  if (isActiveAndEnabled())
    StartSpecialCountdown();
  else
    UpdateSpecialButtonInteractivity(true);
}

void ButtonGroupVisual::UpdateSpecialButtonInteractivity(bool interactable) {
  if (specialButton) specialButton->SetInteractable(interactable);
}

// Null both without a special button and with one that shows no video, so callers need a single
// check.
ButtonRV* ButtonGroupVisual::SpecialRV() const { return dynamic_cast<ButtonRV*>(specialButton); }

void ButtonGroupController::Initialize() {
  // The weights are read once: entries added to buttonGroupDatas after the first call are not
  // drawn.
  if (isInitialized) return;
  isInitialized = true;
  weightedButtonGroupDatas = {};
  for (const ButtonGroupDataRef& d : buttonGroupDatas)
    if (d) weightedButtonGroupDatas.AddElement(d, d->weight);
}

ButtonGroupVisual* ButtonGroupController::Create(const ButtonGroupDataRef& data) {
  _buttonGroupData = data;
  // Drops the handle but leaves the old group alive, which is how InstantiateDefaultButton adds
  // one beside it. If a check below fails, no group is held.
  _buttonGroupVisualInstance.Reset();
  if (!data || !data->buttonGroupVisualPrefab) {
    engine::Log::Error("ButtonGroupController: no group data to make a button group from");
    return nullptr;
  }
  engine::Transform* parent = parentButtonGroupVisual ? parentButtonGroupVisual : &transform();
  engine::GameObject* obj = gameObject().scene().Instantiate(data->buttonGroupVisualPrefab, parent);
  auto* group = obj ? obj->GetComponentInChildren<ButtonGroupVisual>(true) : nullptr;
  if (!group) {
    engine::Log::Error("ButtonGroupController: the group template \"" + data->buttonGroupVisualPrefab.name +
                       "\" has no ButtonGroupVisual");
    return nullptr;
  }
  _buttonGroupVisualInstance = group->HandleOf(group);
  // After the template's own listeners; the group may outlive this controller.
  group->Track(group->DefaultButtonClicked.Subscribe([self = HandleOf(this)] {
    if (ButtonGroupController* c = self.Get()) c->OnContinue();
  }));
  return group;
}

ButtonGroupVisual* ButtonGroupController::InstantiateDefaultButton() {
  Initialize();
  return Create(defaultButtonGroupData);
}

ButtonGroupVisual* ButtonGroupController::InstantiateButtonGroup() {
  Initialize();
  DestroyGroupOnScreen();
  ButtonGroupDataRef data = defaultButtonGroupData;
  if (enableSpecialButtonGroupDatas && weightedButtonGroupDatas.Count() > 0) {
    if (std::optional<ButtonGroupDataRef> drawn = weightedButtonGroupDatas.TakeOne())
      data = *drawn;
    else
      engine::Log::Warning("ButtonGroupController: every group weight is 0; the default group is used");
  }
  ButtonGroupVisual* group = Create(data);
  // Subscribed only here, so a group from InstantiateDefaultButton stays after a special press.
  if (group && destroySpecialButtonOnClick)
    group->Track(group->SpecialButtonClicked.Subscribe([self = HandleOf(this)] {
      if (ButtonGroupController* c = self.Get()) c->RemoveAfterSpecialPress();
    }));
  return group;
}

void ButtonGroupController::OnContinue() {
  // Fired before the destroy, so listeners can still reach the group through GetButtonGroupVisual.
  DefaultButtonClicked.Fire();
  DestroyGroupOnScreen();
}

void ButtonGroupController::RemoveAfterSpecialPress() {
  ButtonGroupVisual* group = _buttonGroupVisualInstance.Get();
  auto* rv = group ? dynamic_cast<ButtonRV*>(group->specialButton) : nullptr;
  // ButtonRV marks itself as waiting before it fires OnClicked, so the check already holds while
  // this press is being handled.
  if (!rv || !rv->IsWaitingForVideo()) {
    DestroyGroupOnScreen();
    return;
  }
  // The video's end is the reward: the group leaves the screen now and is destroyed once
  // its button has reported the end (destroying it first would lose the report).
  _buttonGroupVisualInstance.Reset();
  // With the handle cleared, a new InstantiateButtonGroup call finds nothing to destroy, and this
  // hidden group lasts until its video ends, watched through or not.
  group->gameObject().SetActive(false);
  group->Track(rv->OnRVCompleted.Subscribe([g = group->HandleOf(group)](IMetaRVAnalytics*, bool) {
    if (ButtonGroupVisual* v = g.Get(); v && !v->IsDestroyed()) v->gameObject().scene().Destroy(&v->gameObject());
  }));
}

void ButtonGroupController::DestroyGroupOnScreen() {
  ButtonGroupVisual* group = _buttonGroupVisualInstance.Get();
  _buttonGroupVisualInstance.Reset();
  if (group && !group->IsDestroyed()) group->gameObject().scene().Destroy(&group->gameObject());
}

}  // namespace TandryPackages::Tech::Buttons
