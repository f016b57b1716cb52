#pragma once
// Base of the scene managers: one instance per scene load, found on demand.
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // The stored instance, or the first active T of the loaded scenes when none is
  // stored or the stored one is gone. Null when there is none.
  static T* Instance() {
    if (T* t = s_Instance.Get(); t && !t->IsDestroyed()) return t;
    s_Instance.Reset();
    if (T* found = engine::SceneManager::FindFirstActive<T>()) {
      s_Instance = found->HandleOf(found);
      EventOnSingletonInitialized.Fire();
      return found;
    }
    return nullptr;
  }
  static inline engine::Event<> EventOnSingletonInitialized;

 protected:
  // A second copy removes its whole object, so a manager survives as the one instance.
  void Awake() override {
    T* self = static_cast<T*>(this);
    T* current = Instance();
    if (!current) {
      s_Instance = self->HandleOf(self);
    } else if (current != self) {
      engine::Destroy(&gameObject());
      m_IsDuplicate = true;
      return;
    }
    OnSingletonAwake();
  }
  // The manager's own creation step; not run for a duplicate that removed itself.
  virtual void OnSingletonAwake() {}
  bool IsDuplicate() const { return m_IsDuplicate; }

 private:
  static inline engine::Handle<T> s_Instance;
  bool m_IsDuplicate = false;
};
