#pragma once
// Countdown components for interface objects: a delay that ticks and ends (Delay), a bar that
// fills as it runs (DelayBar), one that fires an editor-bound event at the end (DelayEvent)
// and one that switches objects on or off at the end (DelayActivation).
#include <memory>
#include <vector>

#include "TandryPackages/Tech/Times/Timer.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class UIImage;
}

namespace TandryPackages::Tech::Times {

class Delay : public engine::Component {
 public:
  bool atStart = true;
  float tickPeriod = 0;  // carried only: the countdowns tick on every step
  float delay = 0;       // seconds, read by the first Initialize only
  TimeEvent DelayTicked;
  TimeEvent DelayEnded;

  void Start() override;
  void OnDestroy() override;
  virtual void Initialize();
  virtual void StartCountdown();
  virtual void Tick(Timer& _timer);
  virtual void EndOfCountdown(Timer& _timer);

  Timer* GetTimer() const { return timer.get(); }
  bool IsInitialized() const { return isInitialized; }

 protected:
  std::unique_ptr<Timer> timer;
  bool isInitialized = false;
};

class DelayBar : public Delay {
 public:
  bool isInversed = false;
  void Initialize() override;
  void StartCountdown() override;
  void Tick(Timer& _timer) override;

 private:
  engine::ui::UIImage* image = nullptr;
};

class DelayEvent : public Delay {
 public:
  engine::Event<> onDelayEnded;  // the editor-bound event
  void EndOfCountdown(Timer& _timer) override;
};

class DelayActivation : public Delay {
 public:
  bool toActive = true;
  std::vector<engine::GameObject*> objects;
  void Start() override;
  void EndOfCountdown(Timer& _timer) override;
};

}  // namespace TandryPackages::Tech::Times
