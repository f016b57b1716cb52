#pragma once
// A scene owns its objects. It drives their lifecycle hooks, their routines and
// their delayed calls. Destruction is deferred to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// A template for new objects: a name and a function that gives the fresh object its
// components, their starting values and its children.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return m_BuildIndex; }
  const std::string& name() const { return m_Name; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

  // While building, Awake and OnEnable are held back until the outermost build ends,
  // so a builder can set starting values after AddComponent and siblings can find each other.
  void BeginBuild() { ++m_BuildDepth; }
  void EndBuild();

  void Destroy(GameObject* obj);
  void Destroy(Component* c);

  // One frame of lifecycle work: Start, Update, routines and delayed calls, LateUpdate.
  void Tick();
  // Runs Start on every awake, enabled component that has not started yet.
  void StartPending();
  // Frees what was destroyed this frame.
  void ProcessDestroys();
  // Destroys everything now (scene unload).
  void DestroyAll();

  template <class T>
  T* FindFirstActive() const {
    for (Component* c : m_Components)
      if (!c->IsDestroyed() && c->gameObject().activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    for (Component* c : m_Components)
      if (!c->IsDestroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  GameObject* FindObject(const std::string& name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_Objects; }

  // Moves a root object (and its children) into this scene: used for objects that survive loads.
  void Adopt(Scene& from, GameObject* root);

  void AddRoutine(Component* owner, Routine r);
  void StopRoutines(Component* owner);
  void AddDelayedCall(Component* owner, float seconds, std::function<void()> fn, bool realtime);

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void Awaken(Component* c);
  void CallDestroy(GameObject* obj);
  void RunRoutines();
  void RunDelayedCalls();
  // Indices into m_Components of those due for one hook, as of the activity revision `at`;
  // `stale` once one of them turned out not to have the hook.
  struct TickList {
    std::vector<uint32_t> due;
    uint64_t at = 0;
    bool stale = false;
  };
  // Calls the hook on each started, active and enabled component that has it, in list order.
  void RunTicking(TickList& list, void (Component::*hook)(), bool Component::*lacks);

  struct RunningRoutine {
    std::weak_ptr<const void> life;
    Component* owner;
    Routine routine;
  };
  struct DelayedCall {
    std::weak_ptr<const void> life;
    double due;
    bool realtime;
    std::function<void()> fn;
  };

  int m_BuildIndex;
  std::string m_Name;
  std::vector<std::unique_ptr<GameObject>> m_Objects;
  std::vector<Component*> m_Components;
  std::vector<Component*> m_PendingAwake;
  std::vector<RunningRoutine> m_Routines;
  std::vector<DelayedCall> m_Delayed;
  std::vector<DelayedCall> m_DelayedScratch;
  int m_BuildDepth = 0;
  bool m_HasDestroys = false;
  TickList m_Updating, m_LateUpdating;
  // FindObject's recent answers (null: none of that name), as of a scene structure revision.
  struct FoundObject {
    std::string name;
    GameObject* object;
  };
  static constexpr size_t kMaxFound = 32;
  mutable std::vector<FoundObject> m_Found;
  mutable uint64_t m_FoundAt = 0;
  // The activity revision since which StartPending has nothing to start.
  uint64_t m_StartedAt = 0;
};

}  // namespace engine
