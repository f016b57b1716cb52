#pragma once
// A ring of instances handed out in turn, for short-lived effects: the next one is reused
// once it has gone quiet (IsActive false); while it is still busy the ring grows instead.
// The factory owns what it makes (usually scene objects); they must outlive the pool.
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

template <class T>
class SequencePool {
 public:
  using Factory = std::function<T*(const engine::Prefab&)>;

  engine::Prefab prefab;
  int startSize = 10;

  virtual ~SequencePool() = default;

  void Initialize(Factory factory) {
    GetInstance = std::move(factory);
    for (int i = 0; i < startSize; ++i)
      if (T* instance = Make()) instances.push_back(instance);
  }

  // Null only when the pool cannot make an instance (logged).
  T* Get() {
    if (instances.empty() || IsActive(instances[next])) {
      T* instance = Make();
      if (instance) instances.push_back(instance);
      return instance;
    }
    T* instance = instances[next];
    next = (next + 1) % instances.size();
    return instance;
  }

  void Foreach(const std::function<void(T*)>& action) {
    for (T* instance : instances) action(instance);
  }

  int Count() const { return static_cast<int>(instances.size()); }

 protected:
  virtual bool IsActive(T* instance) const = 0;

 private:
  T* Make() {
    if (!GetInstance) {
      engine::Log::Error("SequencePool: Initialize was not called; no instance can be made");
      return nullptr;
    }
    T* instance = GetInstance(prefab);
    if (!instance) engine::Log::Error("SequencePool: the factory made no instance");
    return instance;
  }

  std::vector<T*> instances;
  std::size_t next = 0;
  Factory GetInstance;
};
