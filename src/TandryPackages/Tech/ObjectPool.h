#pragma once
// Recycles plain objects. The pool owns everything it ever created; Get lends one out and
// Release takes it back, so a borrower never frees what it holds.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T& Get() {
    T* element;
    if (m_Stack.empty()) {
      m_All.push_back(std::make_unique<T>());
      element = m_All.back().get();
    } else {
      element = m_Stack.back();
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return *element;
  }

  // Handing the same object back twice would let two later Gets share it, so a second
  // release is reported and ignored, as is an object this pool never lent out.
  void Release(T& element) {
    if (std::find(m_Stack.begin(), m_Stack.end(), &element) != m_Stack.end()) {
      engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (std::none_of(m_All.begin(), m_All.end(), [&](const std::unique_ptr<T>& p) { return p.get() == &element; })) {
      engine::Log::Error("ObjectPool: released an object that did not come from this pool; it was ignored");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(&element);
  }

  int countAll() const { return static_cast<int>(m_All.size()); }
  int countActive() const { return countAll() - countInactive(); }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }

 private:
  std::vector<std::unique_ptr<T>> m_All;
  std::vector<T*> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};
