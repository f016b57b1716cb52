#pragma once
// Keeps the newest `Limit` items, dropping the oldest. Fed from any thread (log lines
// arrive from wherever they are written), so every access takes the lock, and readers get
// a copy rather than a view that another thread could change under them.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class FixedSizedQueue {
 public:
  explicit FixedSizedQueue(int limit = 0) { SetLimit(limit); }
  FixedSizedQueue(const FixedSizedQueue&) = delete;
  FixedSizedQueue& operator=(const FixedSizedQueue&) = delete;

  void Enqueue(T item) {
    std::lock_guard lock(m_Lock);
    if (m_Limit == 0) return;
    if (m_Ring.size() < m_Limit) {
      m_Ring.push_back(std::move(item));
    } else {
      m_Ring[m_Head] = std::move(item);
      m_Head = (m_Head + 1) % m_Limit;
    }
  }

  // Oldest first.
  std::vector<T> GetList() const {
    std::vector<T> out;
    CopyTo(out);
    return out;
  }
  // Same as GetList into a caller's buffer, which keeps its capacity between calls.
  void CopyTo(std::vector<T>& out) const {
    std::lock_guard lock(m_Lock);
    out.clear();
    out.reserve(m_Ring.size());
    for (std::size_t i = 0; i < m_Ring.size(); ++i) out.push_back(m_Ring[(m_Head + i) % m_Ring.size()]);
  }

  std::size_t Count() const {
    std::lock_guard lock(m_Lock);
    return m_Ring.size();
  }

  int Limit() const {
    std::lock_guard lock(m_Lock);
    return static_cast<int>(m_Limit);
  }
  // Shrinking drops the oldest items at once.
  void SetLimit(int limit) {
    if (limit < 0) {
      engine::Log::Warning("FixedSizedQueue: negative limit " + std::to_string(limit) + " read as 0");
      limit = 0;
    }
    std::lock_guard lock(m_Lock);
    std::size_t newLimit = static_cast<std::size_t>(limit);
    std::vector<T> ordered;
    ordered.reserve(std::min(m_Ring.size(), newLimit));
    std::size_t skip = m_Ring.size() > newLimit ? m_Ring.size() - newLimit : 0;
    for (std::size_t i = skip; i < m_Ring.size(); ++i)
      ordered.push_back(std::move(m_Ring[(m_Head + i) % m_Ring.size()]));
    m_Ring = std::move(ordered);
    m_Head = 0;
    m_Limit = newLimit;
  }

 private:
  mutable std::mutex m_Lock;
  // Oldest item at m_Head once the ring is full; in arrival order before that.
  std::vector<T> m_Ring;
  std::size_t m_Head = 0;
  std::size_t m_Limit = 0;
};
