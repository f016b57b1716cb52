#pragma once
// A weak reference to a scene object or component: it reads as empty once the
// target has been destroyed (a scene reload destroys every scene object).
#include <memory>

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* target, std::weak_ptr<const void> life) : m_Target(target), m_Life(std::move(life)) {}
  template <class U>
  Handle(const Handle<U>& o) : m_Target(o.m_Target), m_Life(o.m_Life) {}  // NOLINT: upcast

  T* Get() const { return m_Life.expired() ? nullptr : m_Target; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  void Reset() {
    m_Target = nullptr;
    m_Life.reset();
  }

 private:
  template <class U>
  friend class Handle;
  T* m_Target = nullptr;
  std::weak_ptr<const void> m_Life;
};

}  // namespace engine
