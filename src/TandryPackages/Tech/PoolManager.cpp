/*
 * Keeps, for each named pool, a stack of spare objects and a list of those lent out, both as
 * handles because objects can be destroyed elsewhere. GetInstance first tries Lend, which moves a
 * spare to the busy list; failing that, it copies the prefab or, in a limited pool, takes back the
 * oldest busy object. Free is the way back, shared by FreeInstance, FreePool and that recycling
 * step. ReleasePool and ReleaseAllPools destroy the spares only and drop the bookkeeping.
 */
#include "TandryPackages/Tech/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace TandryPackages::Tech {
namespace {

// Tests the destroyed flag as well as the pointer, since a handle may still resolve to an object
// already marked for destruction.
engine::GameObject* Alive(const engine::Handle<engine::GameObject>& handle) {
  engine::GameObject* g = handle.Get();
  return g && !g->IsDestroyed() ? g : nullptr;
}

void WarnNoPool(std::string_view id) { engine::Log::Warning("There is no pool named " + std::string(id)); }

}  // namespace

PoolManager* PoolManager::Instance() {
  // The static handle can outlast the manager it points to, so a destroyed one is replaced by a
  // new, empty manager.
  if (PoolManager* existing = _instance.Get(); existing && !existing->IsDestroyed()) return existing;
  engine::GameObject* holder = engine::CreateObject("PoolManager");
  PoolManager* manager = holder->AddComponent<PoolManager>();
  _instance = manager->HandleOf(manager);
  return manager;
}

void PoolManager::CreatePool(const std::string& _Name, const engine::Prefab& prefab, int _InitialCount,
                             bool _LimitedPool) {
  if (m_Pools.find(_Name) != m_Pools.end()) return;
  Pool pool;
  pool.m_LimitedPool = _LimitedPool;
  pool.prefab = prefab;
  if (prefab) {
    for (int i = 0; i < _InitialCount; ++i) {
      engine::GameObject* copy = engine::Instantiate(prefab, &transform());
      copy->SetActive(false);
      pool.m_FreeInstances.push_back(copy->GetHandle());
    }
  } else {
    engine::Log::Warning("There is no prefab for the pool " + _Name);
  }
  // A pool without a prefab is registered too, so its name is taken, and a later CreatePool with a
  // proper prefab changes nothing until the pool is released.
  m_Pools.emplace(_Name, std::move(pool));
}

bool PoolManager::PoolExists(std::string_view _Id) const { return m_Pools.find(_Id) != m_Pools.end(); }

const PoolManager::Pool* PoolManager::FindPool(std::string_view _Id) const {
  auto it = m_Pools.find(_Id);
  return it == m_Pools.end() ? nullptr : &it->second;
}

PoolManager::Pool* PoolManager::Find(std::string_view id) {
  auto it = m_Pools.find(id);
  return it == m_Pools.end() ? nullptr : &it->second;
}

// Returns null once no living spare is left, which GetInstance takes as the signal to grow or
// recycle. The object joins the back of the busy list, keeping that list oldest first.
engine::GameObject* PoolManager::Lend(Pool& pool) {
  // A spare destroyed behind the pool's back (say, along with a parent) is dropped.
  while (!pool.m_FreeInstances.empty()) {
    engine::GameObject* spare = Alive(pool.m_FreeInstances.back());
    pool.m_FreeInstances.pop_back();
    if (!spare) continue;
    pool.m_BusyInstances.push_back(spare->GetHandle());
    spare->SetActive(true);
    return spare;
  }
  return nullptr;
}

engine::GameObject* PoolManager::GetInstance(std::string_view _Id) {
  Pool* pool = Find(_Id);
  if (!pool) {
    engine::Log::Error("There is no pool for the object " + std::string(_Id) + " ! can't return any object");
    return nullptr;
  }
  if (engine::GameObject* spare = Lend(*pool)) return spare;

  if (!pool->m_LimitedPool) {
    if (!pool->prefab) {
      engine::Log::Error("There is no prefab for the pool " + std::string(_Id) + "; nothing to copy");
      return nullptr;
    }
    // This copy starts outside the manager's object; it moves under it when first freed.
    engine::GameObject* copy = gameObject().scene().Instantiate(pool->prefab);
    pool->m_BusyInstances.push_back(copy->GetHandle());
    return copy;
  }

  // Limited: take back the oldest object still out.
  std::erase_if(pool->m_BusyInstances, [](const engine::Handle<engine::GameObject>& h) { return !Alive(h); });
  if (pool->m_BusyInstances.empty()) return nullptr;
  // Dead handles were just removed, so the front one resolves. The free stack is empty here, so
  // Lend hands out this very object and puts it last in the busy list: with A and B out, a third
  // request gets A, and the order becomes B, A.
  Free(*pool, pool->m_BusyInstances.front().Get());
  return Lend(*pool);
}

void PoolManager::Free(Pool& pool, engine::GameObject* instance) {
  instance->SetActive(false);
  // The second argument keeps the world pose, so the object does not jump when its parent changes.
  instance->transform().SetParent(&transform(), true);
  auto busy = std::find_if(pool.m_BusyInstances.begin(), pool.m_BusyInstances.end(),
                           [instance](const engine::Handle<engine::GameObject>& h) { return h.Get() == instance; });
  // An object that is not on this pool's busy list, such as one freed twice, is hidden and parked
  // but not stacked again, so two borrowers cannot end up sharing it.
  if (busy == pool.m_BusyInstances.end()) return;
  pool.m_BusyInstances.erase(busy);
  pool.m_FreeInstances.push_back(instance->GetHandle());
}

void PoolManager::FreeInstance(std::string_view _Id, engine::GameObject* _Instance) {
  Pool* pool = Find(_Id);
  if (!pool) {
    engine::Log::Error("There is no pool for the object " + std::string(_Id) + " ! can't free this object");
    return;
  }
  if (!_Instance || _Instance->IsDestroyed()) {
    engine::Log::Error("PoolManager: cannot free a missing object into the pool " + std::string(_Id));
    return;
  }
  Free(*pool, _Instance);
}

void PoolManager::FreePool(std::string_view _Id) {
  Pool* pool = Find(_Id);
  if (!pool) {
    WarnNoPool(_Id);
    return;
  }
  // Each round removes the front entry, either here when it is dead or inside Free when it is
  // alive, so the loop ends.
  while (!pool->m_BusyInstances.empty()) {
    engine::GameObject* first = Alive(pool->m_BusyInstances.front());
    if (!first) {
      pool->m_BusyInstances.erase(pool->m_BusyInstances.begin());
      continue;
    }
    Free(*pool, first);
  }
}

void PoolManager::FreeAllPools() {
  // FreePool changes the lists inside a pool but not the map, so the iteration stays valid.
  for (auto& entry : m_Pools) FreePool(entry.first);
}

void PoolManager::DestroySpares(Pool& pool) {
  for (auto& spare : pool.m_FreeInstances)
    if (engine::GameObject* g = Alive(spare)) engine::Destroy(g);
  pool.m_FreeInstances.clear();
}

void PoolManager::ReleasePool(std::string_view _Id) {
  auto it = m_Pools.find(_Id);
  if (it == m_Pools.end()) {
    WarnNoPool(_Id);
    return;
  }
  DestroySpares(it->second);
  // Objects still out lose their busy entry here; freeing one under this name later only logs an
  // error, unless a new pool has taken the name.
  m_Pools.erase(it);
}

void PoolManager::ReleaseAllPools() {
  for (auto& entry : m_Pools) DestroySpares(entry.second);
  m_Pools.clear();
}

}  // namespace TandryPackages::Tech
