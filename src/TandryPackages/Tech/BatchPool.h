#pragma once
// A pool reused in batches, e.g. one batch per redraw of a list: each batch hands out the
// same instances in the same order, makes more only when the batch is bigger than any
// before it, and EndBatch hides the ones this batch did not use.
#include <string>
#include <vector>

#include "TandryPackages/Tech/PooledCopy.h"
#include "engine/core/Handle.h"

template <class T>
class BatchPool {
 public:
  // The template, and where its copies go (the scene's top level when null).
  engine::Prefab prefab;
  engine::Transform* parent = nullptr;

  virtual ~BatchPool() = default;

  void StartBatch() { next = 0; }

  // Null only when no copy can be made (logged).
  T* Get() {
    T* instance = nullptr;
    if (next < static_cast<int>(instances.size())) {
      instance = PooledCopy::Alive(instances[static_cast<std::size_t>(next)]);
      if (instance) {
        ReuseInstasnce(instance);
      } else {
        engine::Log::Warning("BatchPool: an instance was destroyed outside the pool; making a new one");
        instance = CreateInstance();
        if (!instance) return nullptr;
        instances[static_cast<std::size_t>(next)] = instance->HandleOf(instance);
      }
    } else {
      instance = CreateInstance();
      if (!instance) return nullptr;
      instances.push_back(instance->HandleOf(instance));
    }
    ++next;
    return instance;
  }

  // Instances past the batch are hidden up to the first one already hidden: everything
  // beyond that was hidden by an earlier batch.
  void EndBatch() {
    for (std::size_t i = static_cast<std::size_t>(next); i < instances.size(); ++i) {
      T* instance = PooledCopy::Alive(instances[i]);
      if (!instance) continue;
      if (!instance->gameObject().activeSelf()) break;
      instance->gameObject().SetActive(false);
    }
  }

  int ActiveCount() const { return next; }
  int Count() const { return static_cast<int>(instances.size()); }
  // Null when that instance was destroyed, or (logged) when there is no such index.
  T* operator[](int i) const {
    if (i < 0 || i >= Count()) {
      engine::Log::Error("BatchPool: no instance at index " + std::to_string(i));
      return nullptr;
    }
    return PooledCopy::Alive(instances[static_cast<std::size_t>(i)]);
  }

 protected:
  virtual T* CreateInstance() { return PooledCopy::Make<T>(prefab, parent, "BatchPool"); }
  virtual void ReuseInstasnce(T* instance) { instance->gameObject().SetActive(true); }

 private:
  std::vector<engine::Handle<T>> instances;
  int next = 0;
};
