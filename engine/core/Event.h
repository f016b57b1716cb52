#pragma once
// Multicast callbacks. Handlers run synchronously in subscription order. A handler
// may subscribe, unsubscribe, clear or fire the same event again: handlers added
// during a firing wait for the next one, handlers removed during a firing are not
// called any more. Subscriptions are tokens that stay safe after the event is gone.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class EventStateBase {
 public:
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<EventStateBase> state, uint64_t id) : m_State(std::move(state)), m_Id(id) {}
  void Unsubscribe() {
    if (auto s = m_State.lock()) s->Remove(m_Id);
    m_State.reset();
  }
  bool Valid() const { return !m_State.expired(); }

 private:
  std::weak_ptr<EventStateBase> m_State;
  uint64_t m_Id = 0;
};

// Unsubscribes when it goes out of scope.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription s) : m_Sub(std::move(s)) {}  // NOLINT: implicit by design
  ScopedSubscription(ScopedSubscription&& o) noexcept : m_Sub(std::exchange(o.m_Sub, {})) {}
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    if (this != &o) {
      m_Sub.Unsubscribe();
      m_Sub = std::exchange(o.m_Sub, {});
    }
    return *this;
  }
  ~ScopedSubscription() { m_Sub.Unsubscribe(); }
  void Reset() { m_Sub.Unsubscribe(); }

 private:
  Subscription m_Sub;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : m_State(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) {
    uint64_t id = ++m_State->nextId;
    m_State->slots.push_back({id, std::move(handler)});
    return Subscription(m_State, id);
  }
  void Unsubscribe(Subscription& s) { s.Unsubscribe(); }

  void Fire(Args... args) {
    std::shared_ptr<State> keep = m_State;  // a handler may destroy the owner of this event
    State& st = *keep;
    ++st.firing;
    const size_t count = st.slots.size();
    for (size_t i = 0; i < count && i < st.slots.size(); ++i) {
      Slot& slot = st.slots[i];
      if (slot.id != 0 && slot.fn) slot.fn(args...);
    }
    if (--st.firing == 0 && st.dirty) st.Compact();
  }

  void Clear() { m_State->RemoveAll(); }
  bool HasSubscribers() const {
    for (auto& s : m_State->slots)
      if (s.id != 0) return true;
    return false;
  }

 private:
  struct Slot {
    uint64_t id;
    Handler fn;
  };
  struct State : EventStateBase {
    std::deque<Slot> slots;  // deque: appending during a firing keeps references valid
    uint64_t nextId = 0;
    int firing = 0;
    bool dirty = false;
    void Remove(uint64_t id) override {
      for (auto& s : slots)
        if (s.id == id) {
          s.id = 0;
          dirty = true;
          break;
        }
      if (firing == 0 && dirty) Compact();
    }
    void RemoveAll() {
      for (auto& s : slots) s.id = 0;
      dirty = true;
      if (firing == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
      dirty = false;
    }
  };
  std::shared_ptr<State> m_State;
};

}  // namespace engine
