/*
 * Builds an animator state machine over a button's scale and drives it from press and release
 * events. AddTo authors the states and transitions and fills in the component's pointers; Start
 * subscribes to the handler, and Pressed and Released turn its events into triggers, the Loop flag
 * and shine changes. The state callbacks share one scale setter, while the component itself only
 * sets parameters.
 */
#include "UI/ButtonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TandryPackages/Tech/Buttons/ButtonHandler.h"
#include "UI/Shine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Easing.h"
#include "engine/ui/Button.h"

using TandryPackages::Tech::Buttons::ButtonHandler;
using TandryPackages::Tech::Buttons::ButtonStandard;

void ButtonAnimation::Start() {
  if (buttonHandler) {
    Track(buttonHandler->OnDown.Subscribe([this] { Pressed(); }));
    Track(buttonHandler->OnUp.Subscribe([this] { Released(); }));
  }
  if (animator) animator->SetBool("Loop", loop);
}

void ButtonAnimation::Pressed() {
  if (animator) {
    animator->SetBool("Loop", false);
    // A Released trigger left over from an earlier lift would otherwise push the new press
    // straight on to the released state.
    animator->ResetTrigger("Released");
    animator->SetTrigger("Pressed");
  }
  if (shine) shine->Animated(false);
}

void ButtonAnimation::Released() {
  if (animator) {
    animator->SetTrigger("Released");
    animator->SetBool("Loop", loop);
  }
  if (shine) shine->Animated(true);
}

namespace {
constexpr float kPressedScale = 0.9f;
constexpr float kOvershoot = 1.06f;
constexpr float kLoopSwell = 0.045f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

ButtonAnimation* ButtonAnimation::AddTo(engine::GameObject& button, bool loop) {
  auto* handler = button.GetComponent<ButtonHandler>();
  if (!handler) {
    handler = button.AddComponent<ButtonStandard>();
    handler->button = button.GetComponent<engine::ui::Button>();
  }
  // The animation owns the button's size; the button's own press punch would fight it.
  if (handler->button) handler->button->pressedScale = 1.0f;
  engine::Transform* tr = &button.transform();
  auto scale = [tr](float s) { tr->setLocalScale({s, s, 1}); };
  auto* animator = button.AddComponent<engine::Animator>();
  // At rest the size is set back once, on entry, and then left to the layout and effects.
  const int idle = animator->AddState("Idle", 1.0f, true, [scale](float t) {
    if (t == 0) scale(1.0f);
  });
  const int pulse = animator->AddState("Loop", 1.4f, true, [scale](float t) {
    // The squared sine runs from 0 to 1 and back over a cycle, so the scale peaks at 1.045 at t =
    // 0.5 and the loop repeats without a jump.
    const float s = std::sin(std::numbers::pi_v<float> * t);
    scale(1.0f + kLoopSwell * s * s);
  });
  const int pressed = animator->AddState("Pressed", 0.08f, false, [scale](float t) {
    scale(Lerp(1.0f, kPressedScale, engine::Evaluate(engine::EaseType::OutQuad, t)));
  });
  const int released = animator->AddState("Released", 0.26f, false, [scale](float t) {
    // Both parts meet at kOvershoot: t = 0.2 is half the time of the rise from 0.9 to 1.06, and t
    // = 0.7 half the time of the settling to 1.
    scale(t < 0.4f ? Lerp(kPressedScale, kOvershoot, engine::Evaluate(engine::EaseType::OutQuad, t / 0.4f))
                   : Lerp(kOvershoot, 1.0f, engine::Evaluate(engine::EaseType::InOutQuad, (t - 0.4f) / 0.6f)));
  });
  // Entered from any state, so a new press can cut into the pulse or a release still playing.
  animator->AddTriggerTransition(engine::Animator::kAnyState, pressed, "Pressed");
  animator->AddTriggerTransition(pressed, released, "Released");
  animator->AddExitTransition(released, idle);
  animator->AddBoolTransition(idle, pulse, "Loop", true);
  animator->AddBoolTransition(pulse, idle, "Loop", false);
  auto* anim = button.AddComponent<ButtonAnimation>();
  anim->buttonHandler = handler;
  anim->animator = animator;
  anim->shine = button.GetComponentInChildren<Shine>(true);
  anim->loop = loop;
  return anim;
}
