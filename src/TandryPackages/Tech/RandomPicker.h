#pragma once
// A slowing roulette: shows random items one after another, each for a little longer,
// and settles on the last one shown.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

class RandomPicker : public engine::Component {
 public:
  float itemStartDelay = 0.5f;
  float itemDelayStep = 0.05f;
  float delayPickTreshold = 0.05f;

  void SetRandom(engine::Random& random) { m_Random = &random; }

  // onChange(previous item or null, next item) at each step; onPick(item) once at the end.
  // A new call replaces a roll still running.
  template <class Item>
  void PickRandom(std::vector<Item> items, std::function<void(const Item* previous, const Item& next)> onChange,
                  std::function<void(const Item& picked)> onPick) {
    StopAllRoutines();
    if (items.empty()) {
      engine::Log::Warning("RandomPicker: nothing to pick from");
      return;
    }
    if (items.size() < 2) {
      if (onPick) onPick(items.front());
      return;
    }
    float step = itemDelayStep;
    if (!(step > 0)) {
      engine::Log::Warning("RandomPicker: itemDelayStep " + std::to_string(step) +
                           " would never slow the roll to a stop; using 0.05");
      step = 0.05f;
    }
    StartRoutine(Roll(std::move(items), std::move(onChange), std::move(onPick), step));
  }

 private:
  template <class Item>
  engine::Routine Roll(std::vector<Item> items, std::function<void(const Item*, const Item&)> onChange,
                       std::function<void(const Item&)> onPick, float step) {
    float delay = itemStartDelay;
    float timer = 0;
    int last = -1;
    const int count = static_cast<int>(items.size());
    for (;;) {
      // Only settle once something was shown, even if the start delay is already short.
      if (delay <= delayPickTreshold && last >= 0) {
        if (onPick) onPick(items[static_cast<std::size_t>(last)]);
        co_return;
      }
      timer -= engine::Time::deltaTime();
      if (timer <= 0) {
        int index = m_Random->Range(0, count);
        if (index == last) index = (index + 1) % count;
        if (onChange)
          onChange(last >= 0 ? &items[static_cast<std::size_t>(last)] : nullptr,
                   items[static_cast<std::size_t>(index)]);
        last = index;
        timer = delay;
        delay -= step;
      }
      co_await engine::NextFrame{};
    }
  }

  engine::Random* m_Random = &engine::Random::Global();
};
