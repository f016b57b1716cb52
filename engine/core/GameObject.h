#pragma once
// Scene objects and their components. Components get the usual lifecycle hooks:
// Awake at creation (after the scene or prefab that made them is fully built, so
// starting values are set and siblings exist), OnEnable/OnDisable, Start before their
// first Update, Update, LateUpdate and OnDestroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;
class Routine;

// Moves on whenever a component may have become due or stopped being due for its Start,
// Update or LateUpdate (an object's activity, enabling, waking, starting) or a scene's
// component list changed order, so a scene can keep its list of components to tick until
// then instead of checking every component on every frame.
class ComponentActivity {
 public:
  static uint64_t Revision() { return s_Revision; }
  static void Changed() { ++s_Revision; }

 private:
  static inline uint64_t s_Revision = 1;
};

// Moves on whenever an object is made, renamed, moved to another scene or destroyed, its
// parent changes, or a component is added to or destroyed on any object, so what was found
// by walking the hierarchy, its names and its components can be kept until then.
class SceneStructure {
 public:
  static uint64_t Revision() { return s_Revision; }
  static void Changed() { ++s_Revision; }

 private:
  static inline uint64_t s_Revision = 1;
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *m_GameObject; }
  Transform& transform() const;
  bool enabled() const { return m_Enabled; }
  void setEnabled(bool e);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return m_Destroyed; }

  template <class T>
  Handle<T> HandleOf(T* self) const {
    return Handle<T>(self, m_Life);
  }
  std::weak_ptr<const void> LifeToken() const { return m_Life; }

  // Routines (coroutines) owned by this component die with it.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  // Calls fn after `seconds` of scaled (or real) time, unless this component is gone.
  void Invoke(float seconds, std::function<void()> fn, bool realtime = false);
  // Keeps a subscription until this component is destroyed.
  void Track(Subscription s) { m_Subscriptions.emplace_back(std::move(s)); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A component whose class does not override Update (or LateUpdate) is not called for it
  // again once this one has run: overrides must not call these.
  virtual void Update() { m_NoUpdate = true; }
  virtual void LateUpdate() { m_NoLateUpdate = true; }
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_GameObject = nullptr;
  std::shared_ptr<int> m_LifeOwner = std::make_shared<int>(0);
  std::weak_ptr<const void> m_Life = m_LifeOwner;
  std::vector<ScopedSubscription> m_Subscriptions;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_Destroyed = false;
  bool m_WasEnabledCallbackSent = false;
  bool m_NoUpdate = false, m_NoLateUpdate = false;  // set by the empty hooks above
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return m_Name; }
  void setName(std::string n) {
    m_Name = std::move(n);
    SceneStructure::Changed();
  }
  Transform& transform() { return m_Transform; }
  const Transform& transform() const { return m_Transform; }
  Scene& scene() const { return *m_Scene; }
  int layer() const { return m_Layer; }
  void setLayer(int l) { m_Layer = l; }
  bool activeSelf() const { return m_ActiveSelf; }
  // Kept up to date by SetActive and reparenting, so the per-frame checks do not walk the parents.
  bool activeInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);
  bool IsDestroyed() const { return m_Destroyed; }
  Handle<GameObject> GetHandle() const { return Handle<GameObject>(const_cast<GameObject*>(this), m_Life); }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_Components)
      if (!c->m_Destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : m_Transform.children())
      if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      for (auto& c : m_Components)
        if (!c->m_Destroyed)
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : m_Transform.children()) ch->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  // Recomputes the cached flag for this object and everything under it.
  void RefreshActiveInHierarchy();
  void PropagateActive(bool wasActive);

  Scene* m_Scene;
  std::string m_Name;
  Transform m_Transform;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::shared_ptr<int> m_LifeOwner = std::make_shared<int>(0);
  std::weak_ptr<const void> m_Life = m_LifeOwner;
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_Destroyed = false;
};

inline Transform& Component::transform() const { return m_GameObject->transform(); }
inline bool Component::isActiveAndEnabled() const {
  return m_Enabled && !m_Destroyed && m_GameObject->activeInHierarchy();
}

}  // namespace engine
