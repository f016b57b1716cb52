#pragma once
// Scratch lists for code that needs a temporary list every frame: a released list is
// cleared but keeps its capacity, so steady use allocates nothing. Main thread only.
#include <vector>

#include "TandryPackages/Tech/ObjectPool.h"

template <class T>
class ListPool {
 public:
  static std::vector<T>& Get() { return Pool().Get(); }
  static void Release(std::vector<T>& list) { Pool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> s_ListPool({}, [](std::vector<T>& list) { list.clear(); });
    return s_ListPool;
  }
};
