/*
 * Counts the cuts that the tools report through their cut events during a run, then logs the
 * totals with the half width of each ring of the wood.
 */
#include "CarvingLog.h"

#include <cstdio>
#include <string>

#include "Lathe/AvatarMovement.h"
#include "Lathe/Wood.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void CarvingLog::Watch() {
  engine::Scene* scene = engine::SceneManager::Active();
  // The pointer check makes a call every frame cheap and, above all, keeps a tool from being
  // subscribed twice, which would count its cuts double.
  if (!scene || scene == m_Watched) return;
  m_Watched = scene;
  std::vector<AvatarMovement*> tools;
  scene->FindAll(tools, true);
  for (AvatarMovement* t : tools)
    m_Subs.emplace_back(t->EventOnCut.Subscribe([this](const std::vector<int>& rings, engine::Vector3) {
      ++m_CutSteps;
      // The set holds a ring once however often it is cut, and lists the rings in ascending order.
      m_Rings.insert(rings.begin(), rings.end());
    }));
}

void CarvingLog::Report() const {
  std::string rings;
  for (int r : m_Rings) {
    if (!rings.empty()) rings += ' ';
    rings += std::to_string(r);
  }
  std::string line = "cut steps: ";
  line += std::to_string(m_CutSteps);
  line += ", rings cut: ";
  line += rings.empty() ? "none" : rings;
  engine::Log::Info(line);
  if (Wood* w = Wood::Instance(); w && w->meshDef) {
    std::string profile;
    char buf[16];
    for (auto& l : w->meshDef->Loops) {
      std::snprintf(buf, sizeof buf, "%.3f ", l.halfWidth);
      profile += buf;
    }
    engine::Log::Info("profile: " + profile);
  }
}
