#pragma once
// Scenes by build index. Loading replaces the active scene at the end of the frame:
// every object of the old scene is destroyed (class-level statics are untouched) and
// the scene's builder makes the new one. Objects marked DontDestroyOnLoad live in a
// persistent scene that is never unloaded.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(int buildIndex, std::string name, Builder builder);
  static void ClearRegistry();
  // Asks for a load at the end of the current frame; the last request of a frame wins.
  static void LoadScene(int buildIndex);
  static void ReloadActive();
  // Loads at once (start-up and tests).
  static void LoadNow(int buildIndex);

  static Scene* Active() { return s_Active.get(); }
  static Scene& Persistent();
  static void DontDestroyOnLoad(GameObject* obj);

  // One frame of lifecycle work over the persistent and active scenes.
  static void Tick();
  // Deferred destroys, then any pending load.
  static void EndOfFrame();
  // Destroys every scene, the persistent one too (quit, tests).
  static void Shutdown();

  // The first active component of type T, the active scene's before the persistent one's.
  // Singletons and the screens ask on every frame: the answer (none included) is kept
  // until an object or a component is made, destroyed, moved or (de)activated, or a scene
  // is loaded, instead of testing the type of every component of both scenes again.
  template <class T>
  static T* FindFirstActive() {
    struct Answer {
      const Scene *active = nullptr, *persistent = nullptr;
      uint64_t structure = 0, activity = 0;
      T* found = nullptr;
    };
    static Answer last;
    const Answer now{s_Active.get(), s_Persistent.get(), SceneStructure::Revision(), ComponentActivity::Revision()};
    if (last.structure == now.structure && last.activity == now.activity && last.active == now.active &&
        last.persistent == now.persistent)
      return last.found;
    last = now;
    if (s_Active) last.found = s_Active->FindFirstActive<T>();
    if (!last.found && s_Persistent) last.found = s_Persistent->FindFirstActive<T>();
    return last.found;
  }

  // Fired just before the active scene's objects are destroyed.
  static Event<>& SceneUnloading() { return s_SceneUnloading; }
  static Event<Scene&>& SceneLoaded() { return s_SceneLoaded; }

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  static inline std::map<int, Entry> s_Registry;
  static inline std::unique_ptr<Scene> s_Active;
  static inline std::unique_ptr<Scene> s_Persistent;
  static inline int s_PendingLoad = -1;
  static inline Event<> s_SceneUnloading;
  static inline Event<Scene&> s_SceneLoaded;
};

// Shorthands over the active scene.
inline void Destroy(GameObject* obj) {
  if (obj) obj->scene().Destroy(obj);
}
inline void Destroy(Component* c) {
  if (c) c->gameObject().scene().Destroy(c);
}
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* CreateObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
