#pragma once
// Base of the in-house packages' managers (items, shop, timers): found in the scene on
// first use and again once the remembered one is gone; never created.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace TandryPackages::Tech {

template <class T>
class SingletonMB : public engine::Component {
 public:
  static T* Instance() {
    if (T* t = s_Instance.Get(); t && !t->IsDestroyed()) return t;
    s_Instance.Reset();
    static std::vector<T*> found;  // reused between look-ups
    found.clear();
    if (engine::Scene* s = engine::SceneManager::Active()) s->FindAll(found);
    engine::SceneManager::Persistent().FindAll(found);
    if (found.empty()) return nullptr;
    if (found.size() > 1)
      engine::Log::Warning(std::string("There is more than one manager of this type in this scene : ") +
                           typeid(T).name());
    s_Instance = found.front()->HandleOf(found.front());
    return found.front();
  }

 private:
  static inline engine::Handle<T> s_Instance;
};

}  // namespace TandryPackages::Tech
