#pragma once
// A stack of spare copies of one template. Get activates what it hands out; Return only
// takes it back, and hiding it is the caller's business.
#include <algorithm>
#include <vector>

#include "TandryPackages/Tech/PooledCopy.h"
#include "engine/core/Handle.h"

template <class T>
class Pool {
 public:
  engine::Prefab prefab;
  engine::Transform* parent = nullptr;

  virtual ~Pool() = default;

  // Null only when no copy can be made (logged).
  virtual T* Get() {
    T* instance = nullptr;
    // Spares destroyed behind the pool's back (a parent went away) are skipped.
    while (!instance && !freeInstances.empty()) {
      instance = PooledCopy::Alive(freeInstances.back());
      freeInstances.pop_back();
    }
    if (!instance) instance = PooledCopy::Make<T>(prefab, parent, "Pool");
    if (instance) instance->gameObject().SetActive(true);
    return instance;
  }

  // A second return of the same instance would let two Gets share it, so it is refused.
  virtual void Return(T* instance) {
    if (!instance) {
      engine::Log::Error("Pool: cannot take back a null instance");
      return;
    }
    if (std::any_of(freeInstances.begin(), freeInstances.end(),
                    [instance](const engine::Handle<T>& h) { return h.Get() == instance; })) {
      engine::Log::Error("Pool: this instance was already returned");
      return;
    }
    freeInstances.push_back(instance->HandleOf(instance));
  }

  int FreeCount() const { return static_cast<int>(freeInstances.size()); }

 private:
  std::vector<engine::Handle<T>> freeInstances;
};
