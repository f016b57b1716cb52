#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/MeshComponents.h"

// The chisel tool: its edge profile, and its look from the selected skin.
class Chisel : public engine::Component {
 public:
  // Depth factor along the tool's height: 0 at its lower end, 0.5 at its centre, 1 at its upper end.
  engine::AnimationCurve curve = engine::AnimationCurve::Constant(0, 1, 0.5f);
  engine::MeshRenderer* m_Renderer = nullptr;
  engine::MeshFilter* m_Filter = nullptr;
  engine::MeshFilter* m_OutlineFilter = nullptr;
};
