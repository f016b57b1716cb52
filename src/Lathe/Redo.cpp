#include "Lathe/Redo.h"

#include <algorithm>

#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"

void Redo::Start() { m_PerfectShapeController = PerfectShapeController::Instance(); }

int Redo::MarkedPercent(const MeshDeform& meshDef) const {
  const int rings = std::max(1, meshDef.LoopCount());
  return static_cast<int>(m_RedoPoints.size()) * 100 / rings;
}

void Redo::AddRedoPoint(int i, MeshDeform& meshDef) {
  PerfectShapeController* perfect = m_PerfectShapeController ? m_PerfectShapeController : PerfectShapeController::Instance();
  if (!m_CanUse || !perfect || !perfect->IsLoopsOverCutted(i, m_MinimumDepth)) return;
  const int percent = MarkedPercent(meshDef);
  if (percent < m_MaximumError && std::find(m_RedoPoints.begin(), m_RedoPoints.end(), i) == m_RedoPoints.end()) {
    const int lo = std::max(0, i - m_Margin), hi = std::min(meshDef.LoopCount(), i + m_Margin);
    for (int r = lo; r < hi; ++r)
      if (std::find(m_RedoPoints.begin(), m_RedoPoints.end(), r) == m_RedoPoints.end()) m_RedoPoints.push_back(r);
    std::sort(m_RedoPoints.begin(), m_RedoPoints.end());
  }
}

void Redo::ClosePopup() { m_CanUse = false; }
