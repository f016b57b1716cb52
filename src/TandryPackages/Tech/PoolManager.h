#pragma once
// Named pools of scene objects for the whole scene load. The manager makes itself on first
// use; spare objects wait, hidden, under its object, and every pool dies with the scene.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace TandryPackages::Tech {

// What a user fills in the editor to ask for a pool.
struct PoolObject {
  std::string id;
  engine::Prefab prefab;
  int count = 0;
};

class PoolManager : public engine::Component {
 public:
  struct Pool {
    bool m_LimitedPool = false;
    engine::Prefab prefab;
    std::vector<engine::Handle<engine::GameObject>> m_FreeInstances;  // a stack: last freed on top
    std::vector<engine::Handle<engine::GameObject>> m_BusyInstances;  // oldest first
  };

  // The manager of this scene load, made on first use (a manager placed by hand is not used).
  static PoolManager* Instance();

  // Does nothing when a pool of that name exists. A limited pool never grows: when all its
  // objects are out it takes back the oldest one.
  void CreatePool(const std::string& _Name, const engine::Prefab& prefab, int _InitialCount, bool _LimitedPool);
  void CreatePool(const PoolObject& description, bool limited = false) {
    CreatePool(description.id, description.prefab, description.count, limited);
  }
  bool PoolExists(std::string_view _Id) const;
  // An active object, or null (logged) when there is no such pool or nothing can be given.
  engine::GameObject* GetInstance(std::string_view _Id);
  // Hides the object and parks it under the manager; only objects this pool handed out
  // become spares again.
  void FreeInstance(std::string_view _Id, engine::GameObject* _Instance);
  void FreePool(std::string_view _Id);
  void FreeAllPools();
  // Destroys the spares and forgets the pool; objects still out stay where they are.
  void ReleasePool(std::string_view _Id);
  void ReleaseAllPools();

  // For inspection and tests.
  const Pool* FindPool(std::string_view _Id) const;

 private:
  Pool* Find(std::string_view id);
  void Free(Pool& pool, engine::GameObject* instance);
  static engine::GameObject* Lend(Pool& pool);
  static void DestroySpares(Pool& pool);

  static inline engine::Handle<PoolManager> _instance;
  std::map<std::string, Pool, std::less<>> m_Pools;
};

}  // namespace TandryPackages::Tech
