#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// A new scene may take the place of one just freed: what was found in that one is not kept.
Scene::Scene(int buildIndex, std::string name) : m_BuildIndex(buildIndex), m_Name(std::move(name)) {
  SceneStructure::Changed();
}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  SceneStructure::Changed();
  GameObject* obj = m_Objects.back().get();
  if (parent) obj->transform().SetParent(parent, false);
  return obj;
}

// While the build depth is above zero, Register queues components instead of waking them, so an
// Awake sees the finished prefab and not a half-built one.
GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  BeginBuild();
  GameObject* obj = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(*obj);
  EndBuild();
  return obj;
}

void Scene::Register(Component* c) {
  m_Components.push_back(c);
  ComponentActivity::Changed();
  if (m_BuildDepth > 0)
    m_PendingAwake.push_back(c);
  else if (c->gameObject().activeInHierarchy())
    Awaken(c);
}

void Scene::EndBuild() {
  if (--m_BuildDepth > 0) return;
  // Awake may build more objects; those join the list and wake in turn.
  for (size_t i = 0; i < m_PendingAwake.size(); ++i) {
    Component* c = m_PendingAwake[i];
    // An Instantiate inside an Awake takes the depth back to 0 and walks this same list from its
    // start. m_Awoken keeps a component from waking twice, and the inner clear ends the outer
    // loop.
    if (!c->m_Destroyed && !c->m_Awoken && c->gameObject().activeInHierarchy()) Awaken(c);
  }
  m_PendingAwake.clear();
}

void Scene::Awaken(Component* c) {
  if (c->m_Awoken) return;
  // Set before the call, so that a nested Awaken returns at once. The state is tested again
  // afterwards because Awake may destroy, disable or deactivate its own component.
  c->m_Awoken = true;
  ComponentActivity::Changed();
  c->Awake();
  if (!c->m_Destroyed && c->m_Enabled && c->gameObject().activeInHierarchy() && !c->m_WasEnabledCallbackSent) {
    c->m_WasEnabledCallbackSent = true;
    c->OnEnable();
  }
}

// Marks the object, its components and, by recursion, its children. The memory stays until
// ProcessDestroys.
void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->m_Destroyed) return;
  obj->m_Destroyed = true;
  SceneStructure::Changed();
  for (auto& c : obj->m_Components) c->m_Destroyed = true;
  for (Transform* ch : obj->transform().children()) Destroy(&ch->gameObject());
  m_HasDestroys = true;
}

void Scene::Destroy(Component* c) {
  if (!c || c->m_Destroyed) return;
  c->m_Destroyed = true;
  SceneStructure::Changed();
  m_HasDestroys = true;
}

void Scene::StartPending() {
  // Nothing can have become due since a whole pass found nothing more to start.
  if (m_StartedAt == ComponentActivity::Revision()) return;
  const uint64_t before = ComponentActivity::Revision();
  // Components made during this loop start too.
  for (size_t i = 0; i < m_Components.size(); ++i) {
    Component* c = m_Components[i];
    if (!c->m_Started && c->m_Awoken && c->isActiveAndEnabled()) {
      c->m_Started = true;
      ComponentActivity::Changed();
      c->Start();
    }
  }
  // A start, or anything it changed, may have made an earlier component due: look again
  // next time.
  m_StartedAt = before;
}

void Scene::RunTicking(TickList& list, void (Component::*hook)(), bool Component::*lacks) {
  // Fixed up front, so components added by a hook wait for a later pass.
  const size_t count = m_Components.size();
  auto due = [lacks](const Component* c) { return !(c->*lacks) && c->m_Started && c->isActiveAndEnabled(); };
  if (list.at != ComponentActivity::Revision() || list.stale) {
    list.due.clear();
    for (size_t i = 0; i < count; ++i)
      if (due(m_Components[i])) list.due.push_back(static_cast<uint32_t>(i));
    list.at = ComponentActivity::Revision();
    list.stale = false;
  }
  // Each is still checked when its turn comes (an earlier one may have turned it off). Once
  // a hook changes what is due, the rest of the list is walked in full, as it stands.
  for (const uint32_t i : list.due) {
    Component* c = m_Components[i];
    if (due(c)) {
      (c->*hook)();
      // The component was due before the call, so a flag found set here was set during it; the
      // next pass then rebuilds the list without that component.
      list.stale = list.stale || c->*lacks;
    }
    if (list.at == ComponentActivity::Revision()) continue;
    // Starting at i + 1 keeps the order and calls nobody twice. With 0 and 3 listed, if the hook
    // of 0 turns on an already started 2, this walk runs 2 and then 3. list.at is now behind the
    // revision, so the next pass rebuilds.
    for (size_t j = i + 1; j < count; ++j)
      if (Component* rest = m_Components[j]; due(rest)) (rest->*hook)();
    return;
  }
}

void Scene::Tick() {
  // Start runs before a component's first Update.
  StartPending();
  // RunTicking skips what has not started, so a component made during Update waits for the next
  // StartPending before it gets either hook.
  RunTicking(m_Updating, &Component::Update, &Component::m_NoUpdate);
  RunRoutines();
  RunDelayedCalls();
  RunTicking(m_LateUpdating, &Component::LateUpdate, &Component::m_NoLateUpdate);
}

void Scene::RunRoutines() {
  const double now = Time::time(), real = Time::realtimeSinceStartup();
  const size_t count = m_Routines.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = m_Routines[i];
    // The token is tested first because owner is a bare pointer, which may be read only while its
    // component lives.
    if (r.life.expired() || r.owner->m_Destroyed || r.routine.Done()) continue;
    if (r.routine.Ready(now, real)) m_Routines[i].routine.Resume();  // index: resume may add routines
  }
  std::erase_if(m_Routines,
                [](RunningRoutine& r) { return r.life.expired() || r.owner->m_Destroyed || r.routine.Done(); });
}

void Scene::RunDelayedCalls() {
  if (m_Delayed.empty()) return;
  const double now = Time::time(), real = Time::realtimeSinceStartup();
  // Calls made by a delayed call join the list for later frames.
  m_DelayedScratch.swap(m_Delayed);
  for (auto& d : m_DelayedScratch) {
    // ProcessDestroys leaves delayed calls alone; they are dropped here once the owner's token has
    // expired.
    if (d.life.expired()) continue;
    if ((d.realtime ? real : now) >= d.due) {
      if (d.fn) d.fn();
    } else {
      m_Delayed.push_back(std::move(d));
    }
  }
  // Clearing keeps the capacity, so the two swapped vectors reuse their memory from frame to
  // frame.
  m_DelayedScratch.clear();
}

void Scene::AddRoutine(Component* owner, Routine r) {
  if (r.Done() || owner->m_Destroyed) return;
  r.Resume();  // runs to its first wait at once, in the frame that starts it
  if (r.Done()) return;
  m_Routines.push_back({owner->LifeToken(), owner, std::move(r)});
}

void Scene::StopRoutines(Component* owner) {
  for (auto& r : m_Routines)
    if (r.owner == owner) r.routine = Routine();
}

void Scene::AddDelayedCall(Component* owner, float seconds, std::function<void()> fn, bool realtime) {
  double due = (realtime ? Time::realtimeSinceStartup() : Time::time()) + seconds;
  m_Delayed.push_back({owner->LifeToken(), due, realtime, std::move(fn)});
}

void Scene::CallDestroy(GameObject* obj) {
  // OnDisable goes to components that were sent OnEnable, and OnDestroy to those that were
  // awakened, so the callbacks stay paired.
  for (auto& c : obj->m_Components) {
    if (c->m_WasEnabledCallbackSent) {
      c->m_WasEnabledCallbackSent = false;
      c->OnDisable();
    }
    if (c->m_Awoken) c->OnDestroy();
  }
}

void Scene::ProcessDestroys() {
  while (m_HasDestroys) {
    m_HasDestroys = false;
    // Component-only destroys.
    for (auto& obj : m_Objects) {
      if (obj->m_Destroyed) continue;
      auto& comps = obj->m_Components;
      for (size_t i = 0; i < comps.size();) {
        Component* c = comps[i].get();
        if (c->m_Destroyed) {
          if (c->m_WasEnabledCallbackSent) c->OnDisable();
          if (c->m_Awoken) c->OnDestroy();
          // m_Components and m_PendingAwake hold bare pointers, so c must leave both before
          // comps.erase frees it. The index then stays put, as the next component has moved into
          // slot i.
          std::erase(m_Components, c);
          ComponentActivity::Changed();
          std::erase_if(m_PendingAwake, [c](Component* p) { return p == c; });
          StopRoutines(c);
          comps.erase(comps.begin() + static_cast<long>(i));
        } else {
          ++i;
        }
      }
    }
    // Whole objects: OnDestroy for all first, then free.
    std::vector<GameObject*> dying;
    for (auto& obj : m_Objects)
      if (obj->m_Destroyed) dying.push_back(obj.get());
    if (dying.empty()) break;
    for (GameObject* g : dying) CallDestroy(g);
    // The test reads the component's object, so this has to run before m_Objects frees the dying
    // ones.
    std::erase_if(m_Components, [](Component* c) { return c->gameObject().m_Destroyed; });
    ComponentActivity::Changed();
    std::erase_if(m_PendingAwake, [](Component* c) { return c->gameObject().m_Destroyed; });
    std::erase_if(m_Routines, [](RunningRoutine& r) { return r.owner->gameObject().m_Destroyed; });
    // Detach survivors from dying parents before freeing.
    for (GameObject* g : dying)
      if (g->transform().parent() && !g->transform().parent()->gameObject().m_Destroyed)
        g->transform().SetParent(nullptr, true);
    std::erase_if(m_Objects, [](const std::unique_ptr<GameObject>& o) { return o->m_Destroyed; });
  }
}

void Scene::DestroyAll() {
  SceneStructure::Changed();
  for (auto& obj : m_Objects) {
    obj->m_Destroyed = true;
    for (auto& c : obj->m_Components) c->m_Destroyed = true;
  }
  for (auto& obj : m_Objects) CallDestroy(obj.get());
  m_Routines.clear();
  m_Delayed.clear();
  m_Components.clear();
  ComponentActivity::Changed();
  m_PendingAwake.clear();
  // Unparent everything so destruction order does not matter.
  for (auto& obj : m_Objects) {
    obj->m_Transform.m_Parent = nullptr;
    obj->m_Transform.m_Children.clear();
    obj->m_Transform.m_Kept = 0;
    obj->m_ActiveInHierarchy = obj->m_ActiveSelf;
  }
  m_Objects.clear();
  m_HasDestroys = false;
}

GameObject* Scene::FindObject(const std::string& name) const {
  // The same few names are asked for on every frame: the answers are kept until an object
  // is made, renamed, moved or destroyed.
  if (m_FoundAt != SceneStructure::Revision()) {
    m_Found.clear();
    m_FoundAt = SceneStructure::Revision();
  }
  for (const FoundObject& f : m_Found)
    if (f.name == name) return f.object;
  GameObject* found = nullptr;
  for (auto& o : m_Objects)
    if (!o->m_Destroyed && o->name() == name) {
      found = o.get();
      break;
    }
  // A miss is kept too, as null, so asking again for an absent name costs no scan. Names beyond
  // kMaxFound are still found, by scanning on each call.
  if (m_Found.size() < kMaxFound) m_Found.push_back({name, found});
  return found;
}

void Scene::Adopt(Scene& from, GameObject* root) {
  if (&from == this || !root) return;
  // The old parent stays behind in the other scene, so the link is cut first.
  if (root->transform().parent()) root->transform().SetParent(nullptr, true);
  std::vector<GameObject*> moving;
  std::vector<Transform*> stack{&root->transform()};
  // The subtree is listed before anything moves. The stack takes the last child first: a root with
  // children A and B gives root, B, A, which is also the order their components join m_Components.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    moving.push_back(&t->gameObject());
    for (Transform* ch : t->children()) stack.push_back(ch);
  }
  for (GameObject* g : moving) {
    auto it = std::find_if(from.m_Objects.begin(), from.m_Objects.end(),
                           [g](const std::unique_ptr<GameObject>& o) { return o.get() == g; });
    if (it == from.m_Objects.end()) continue;
    // Moving the unique_ptr leaves the object at its address, so pointers to it stay valid.
    m_Objects.push_back(std::move(*it));
    from.m_Objects.erase(it);
    g->m_Scene = this;
    ComponentActivity::Changed();
    SceneStructure::Changed();
    for (auto& c : g->m_Components) {
      Component* raw = c.get();
      std::erase(from.m_Components, raw);
      m_Components.push_back(raw);
      // Routines follow their owner, because RunRoutines and StopRoutines look just at their own
      // scene's list.
      for (auto rit = from.m_Routines.begin(); rit != from.m_Routines.end();) {
        if (rit->owner == raw) {
          m_Routines.push_back(std::move(*rit));
          rit = from.m_Routines.erase(rit);
        } else {
          ++rit;
        }
      }
    }
  }
}

}  // namespace engine
