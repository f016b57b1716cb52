#pragma once
// A pick by weight: each element is drawn with a chance of its weight over the sum of all
// weights, and stays in for the next draw. Elements are walked in the order they were
// added, so a seeded source gives the same picks every run. Weights are meant to be
// positive; a negative weight is logged and counts as 0 (never drawn).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace TandryPackages::Tech {

template <class T>
class WeightedRandomizer {
 public:
  // Adding an element again replaces its weight.
  void AddElement(T element, int32_t weight) {
    if (weight < 0) {
      engine::Log::Warning("WeightedRandomizer: weight " + std::to_string(weight) + " is negative; it counts as 0");
      weight = 0;
    }
    bool found = false;
    for (auto& [e, w] : m_Weights)
      if (e == element) {
        w = weight;
        found = true;
      }
    if (!found) m_Weights.emplace_back(std::move(element), weight);
    m_Sum = 0;
    for (const auto& entry : m_Weights) m_Sum += entry.second;
  }

  // r uniform in [1, sum]; the first element after whose weight r reaches 0 or below.
  // None when every weight is 0 (or nothing was added).
  std::optional<T> TakeOne(engine::Random& random = engine::Random::Global()) const {
    if (m_Sum <= 0) return std::nullopt;
    int64_t r = 1 + static_cast<int64_t>(random.Next() % static_cast<uint64_t>(m_Sum));
    return Pick(r);
  }

  // The element a draw of r (1..Sum()) gives.
  std::optional<T> Pick(int64_t r) const {
    for (const auto& [e, w] : m_Weights) {
      r -= w;
      if (r <= 0) return e;
    }
    return std::nullopt;
  }

  int32_t Count() const { return static_cast<int32_t>(m_Weights.size()); }
  // Summed wide, so many large weights cannot overflow.
  int64_t Sum() const { return m_Sum; }

 private:
  std::vector<std::pair<T, int32_t>> m_Weights;
  int64_t m_Sum = 0;
};

}  // namespace TandryPackages::Tech
