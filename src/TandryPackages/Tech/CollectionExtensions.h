#pragma once
// A random element of an array or a list. An empty one gives null with a logged error,
// since there is nothing sensible to hand back.
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace CollectionExtensionsDetail {
template <class Range>
auto GetRandom(Range& items, engine::Random& random) -> decltype(std::data(items)) {
  int count = static_cast<int>(std::size(items));
  if (count == 0) {
    engine::Log::Error("GetRandom: the collection is empty");
    return nullptr;
  }
  return std::data(items) + random.Range(0, count);
}
}  // namespace CollectionExtensionsDetail

namespace ArrayExtensions {
// Works on C arrays, std::array and std::span.
template <class Array>
auto GetRandom(Array& items, engine::Random& random = engine::Random::Global()) {
  return CollectionExtensionsDetail::GetRandom(items, random);
}
}  // namespace ArrayExtensions

namespace ListExtensions {
template <class T>
T* GetRandom(std::vector<T>& list, engine::Random& random = engine::Random::Global()) {
  return CollectionExtensionsDetail::GetRandom(list, random);
}
template <class T>
const T* GetRandom(const std::vector<T>& list, engine::Random& random = engine::Random::Global()) {
  return CollectionExtensionsDetail::GetRandom(list, random);
}
}  // namespace ListExtensions
