/*
 * Keeps two things in step when an object or component is switched on or off: the cached activity
 * flags and the OnEnable/OnDisable calls. SetActive first refreshes the flags down the subtree,
 * then PropagateActive walks it again to send the callbacks. m_WasEnabledCallbackSent pairs the
 * calls, whether the switch came from the object or from setEnabled. Routines and delayed calls
 * are passed to the owning scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : m_Scene(&scene), m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject() {
  SceneStructure::Changed();
  // Children are not destroyed here: they become roots, and their activity then depends on their
  // own flag alone.
  for (Transform* ch : m_Transform.m_Children) {
    ch->m_Parent = nullptr;
    ch->Moved();
    ch->gameObject().RefreshActiveInHierarchy();
  }
  if (m_Transform.m_Parent) std::erase(m_Transform.m_Parent->m_Children, &m_Transform);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = m_Transform.parent();
  // Reads only the parent's cached flag, so a parent must be refreshed before its children.
  const bool now = m_ActiveSelf && (!parent || parent->gameObject().m_ActiveInHierarchy);
  if (now == m_ActiveInHierarchy) return;  // the subtree below already agrees
  m_ActiveInHierarchy = now;
  ComponentActivity::Changed();
  for (Transform* ch : m_Transform.children()) ch->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->m_GameObject = this;
  Component* raw = c.get();
  m_Components.push_back(std::move(c));
  SceneStructure::Changed();
  m_Scene->Register(raw);
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  bool was = activeInHierarchy();
  m_ActiveSelf = active;
  // The whole subtree's flags change before any OnEnable/OnDisable runs, so callbacks see
  // their children's new state.
  RefreshActiveInHierarchy();
  PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    // By index, since OnEnable may add a component to this object and reallocate the vector.
    for (size_t i = 0; i < m_Components.size(); ++i) {
      Component* c = m_Components[i].get();
      if (c->m_Destroyed) continue;
      if (!c->m_Awoken) {
        m_Scene->Awaken(c);
      } else if (c->m_Enabled && !c->m_WasEnabledCallbackSent) {
        c->m_WasEnabledCallbackSent = true;
        c->OnEnable();
      }
    }
  } else {
    for (auto& c : m_Components) {
      if (c->m_Destroyed) continue;
      // Runs for disabled components too; setEnabled(false) alone leaves routines to the scene.
      m_Scene->StopRoutines(c.get());
      if (c->m_WasEnabledCallbackSent) {
        // Cleared before the call, so a nested switch inside OnDisable cannot send it twice.
        c->m_WasEnabledCallbackSent = false;
        c->OnDisable();
      }
    }
  }
  // Children change only where their own flag lets the parent's state through.
  for (Transform* ch : m_Transform.children()) {
    GameObject& g = ch->gameObject();
    if (g.m_ActiveSelf) g.PropagateActive(wasActive);
  }
}

void Component::setEnabled(bool e) {
  if (m_Enabled == e) return;
  m_Enabled = e;
  ComponentActivity::Changed();
  // Only the flag changes here; for an awoken component, PropagateActive sends OnEnable once the
  // object is active again.
  if (!m_Awoken || m_Destroyed || !m_GameObject->activeInHierarchy()) return;
  if (e && !m_WasEnabledCallbackSent) {
    m_WasEnabledCallbackSent = true;
    OnEnable();
  } else if (!e && m_WasEnabledCallbackSent) {
    m_WasEnabledCallbackSent = false;
    OnDisable();
  }
}

void Component::StartRoutine(Routine routine) { m_GameObject->scene().AddRoutine(this, std::move(routine)); }
void Component::StopAllRoutines() { m_GameObject->scene().StopRoutines(this); }
void Component::Invoke(float seconds, std::function<void()> fn, bool realtime) {
  m_GameObject->scene().AddDelayedCall(this, seconds, std::move(fn), realtime);
}

}  // namespace engine
