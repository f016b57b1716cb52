/*
 * Runs two scenes side by side: an active one that gets replaced and a persistent one made on
 * first use. Tick steps both, persistent first. LoadScene just records an index; EndOfFrame frees
 * destroyed objects and then has LoadNow tear down the old scene and build the new one. New
 * objects go to their parent's scene, else the active one, else the persistent one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// Follows the time scale, so it stands still while the scale is 0; the real clock below does not.
double SceneTimeNow() { return Time::time(); }
double RealTimeNow() { return Time::realtimeSinceStartup(); }
}  // namespace detail

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  s_Registry[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::ClearRegistry() { s_Registry.clear(); }

void SceneManager::LoadScene(int buildIndex) {
  if (!s_Registry.count(buildIndex)) {
    Log::Error("There is no scene with build index " + std::to_string(buildIndex));
    return;
  }
  s_PendingLoad = buildIndex;
}

void SceneManager::ReloadActive() {
  if (s_Active) LoadScene(s_Active->buildIndex());
}

Scene& SceneManager::Persistent() {
  if (!s_Persistent) s_Persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  return *s_Persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
  // An object already in the persistent scene fails the last test, so marking it twice does
  // nothing.
  if (!obj || !s_Active || &obj->scene() != s_Active.get()) return;
  Persistent().Adopt(*s_Active, obj);
}

void SceneManager::LoadNow(int buildIndex) {
  auto it = s_Registry.find(buildIndex);
  // Tested before the unload, so an unknown index leaves the running scene in place.
  if (it == s_Registry.end()) {
    Log::Error("There is no scene with build index " + std::to_string(buildIndex));
    return;
  }
  if (s_Active) {
    s_SceneUnloading.Fire();
    s_Active->DestroyAll();
    s_Active.reset();
  }
  // The new scene becomes active before its builder runs, so a CreateObject or Instantiate without
  // a parent inside the builder lands in it.
  s_Active = std::make_unique<Scene>(buildIndex, it->second.name);
  s_Active->BeginBuild();
  it->second.builder(*s_Active);
  s_Active->EndBuild();
  s_SceneLoaded.Fire(*s_Active);
}

void SceneManager::Tick() {
  if (s_Persistent) s_Persistent->Tick();
  if (s_Active) s_Active->Tick();
}

void SceneManager::EndOfFrame() {
  if (s_Persistent) s_Persistent->ProcessDestroys();
  if (s_Active) s_Active->ProcessDestroys();
  if (s_PendingLoad >= 0) {
    int index = s_PendingLoad;
    // Cleared before the load, so a LoadScene call made by the builder or a SceneLoaded listener
    // stays pending until the next EndOfFrame.
    s_PendingLoad = -1;
    LoadNow(index);
    // The frame is drawn after this, before the new scene's first tick: its components start
    // now so that first picture shows what Start sets up (panels Start hides stay hidden).
    if (s_Active) s_Active->StartPending();
  }
}

void SceneManager::Shutdown() {
  if (s_Active) {
    s_SceneUnloading.Fire();
    s_Active->DestroyAll();
    s_Active.reset();
  }
  if (s_Persistent) {
    s_Persistent->DestroyAll();
    s_Persistent.reset();
  }
  s_PendingLoad = -1;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  Scene* scene = parent ? &parent->gameObject().scene() : SceneManager::Active();
  if (!scene) scene = &SceneManager::Persistent();
  return scene->Instantiate(prefab, parent);
}

GameObject* CreateObject(std::string name, Transform* parent) {
  Scene* scene = parent ? &parent->gameObject().scene() : SceneManager::Active();
  if (!scene) scene = &SceneManager::Persistent();
  return scene->CreateObject(std::move(name), parent);
}

}  // namespace engine
