#pragma once
// Makes one copy of a pool's template and finds the pooled component on it. Shared by the
// component pools so each reports a broken template the same way.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace PooledCopy {

// The instance behind a handle, unless it is gone or on its way out this frame.
template <class T>
T* Alive(const engine::Handle<T>& handle) {
  T* instance = handle.Get();
  return instance && !instance->IsDestroyed() ? instance : nullptr;
}

template <class T>
T* Make(const engine::Prefab& prefab, engine::Transform* parent, const char* poolKind) {
  if (!prefab) {
    engine::Log::Error(std::string(poolKind) + ": there is no template to copy");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(prefab, parent);
  T* instance = copy->GetComponent<T>();
  if (!instance) {
    engine::Log::Error(std::string(poolKind) + ": the template \"" + prefab.name +
                       "\" lacks the pooled component; the copy was removed");
    engine::Destroy(copy);
  }
  return instance;
}

}  // namespace PooledCopy
