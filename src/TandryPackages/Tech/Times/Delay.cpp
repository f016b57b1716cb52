/*
 * Runs one Timer per component and routes its Ticked and Stopped events into the virtual Tick and
 * EndOfCountdown. Subclasses add their own effect there and then call the base, which passes the
 * event on to outside listeners.
 */
#include "TandryPackages/Tech/Times/Delay.h"

#include "engine/ui/UIImage.h"

namespace TandryPackages::Tech::Times {

void Delay::Start() {
  if (atStart) StartCountdown();
}

void Delay::OnDestroy() {
  if (timer) timer->Dispose();
}

void Delay::Initialize() {
  if (isInitialized) return;
  timer = std::make_unique<Timer>(delay, 0, 0.0f, false);
  timer->Ticked.Subscribe([this](Timer& t) { Tick(t); });
  // Timer::Stop raises Stopped as well, so a countdown stopped early ends the same way as one that
  // ran out.
  timer->Stopped.Subscribe([this](Timer& t) { EndOfCountdown(t); });
  isInitialized = true;
}

void Delay::StartCountdown() {
  Initialize();
  timer->Start(0);
}

void Delay::Tick(Timer& _timer) { DelayTicked.Fire(_timer); }
void Delay::EndOfCountdown(Timer& _timer) { DelayEnded.Fire(_timer); }

void DelayBar::Initialize() {
  if (isInitialized) return;
  Delay::Initialize();
  image = gameObject().GetComponent<engine::ui::UIImage>();
  if (image) image->setEnabled(false);
}

void DelayBar::StartCountdown() {
  Delay::StartCountdown();
  if (image) image->setEnabled(delay > 0);
}

void DelayBar::Tick(Timer& _timer) {
  // With 1 of 4 seconds run the fill is 0.25, or 0.75 when inversed.
  if (image) image->fillAmount = isInversed ? 1.0f - _timer.PastNormalized() : _timer.PastNormalized();
  Delay::Tick(_timer);
}

void DelayEvent::EndOfCountdown(Timer& _timer) {
  onDelayEnded.Fire();
  Delay::EndOfCountdown(_timer);
}

void DelayActivation::Start() {
  // Putting the objects in the opposite state first makes the end a real switch.
  for (engine::GameObject* o : objects)
    if (o) o->SetActive(!toActive);
  Delay::Start();
}

void DelayActivation::EndOfCountdown(Timer& _timer) {
  for (engine::GameObject* o : objects)
    if (o) o->SetActive(toActive);
  Delay::EndOfCountdown(_timer);
}

}  // namespace TandryPackages::Tech::Times
