#pragma once
#include <vector>

#include "Game/Singleton.h"

class MeshDeform;
class PerfectShapeController;

// Collects the rings the player overcut while carving, to restore them for a rewarded video.
class Redo : public Singleton<Redo> {
 public:
  int m_MinimumError = 5;
  int m_MaximumError = 60;
  float m_MinimumDepth = 0.1f;
  int m_Margin = 2;

  std::vector<int> m_RedoPoints;
  bool m_CanUse = true;

  void AddRedoPoint(int i, MeshDeform& meshDef);
  // Percentage of rings marked, taken before a new mark.
  int MarkedPercent(const MeshDeform& meshDef) const;
  void ClosePopup();

 protected:
  void Start() override;

 private:
  PerfectShapeController* m_PerfectShapeController = nullptr;
};
