#pragma once
// Collects which rings the chisel cut during a run, for the log at its end.
#include <set>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Scene;
}

class CarvingLog {
 public:
  // Subscribes to the tools of a newly loaded scene; cheap when the scene is unchanged.
  void Watch();
  void Report() const;

 private:
  engine::Scene* m_Watched = nullptr;
  std::vector<engine::ScopedSubscription> m_Subs;
  std::set<int> m_Rings;
  int m_CutSteps = 0;
};
