#pragma once
// One look of the piece: its material, the colour its rings take from the axis out, and
// how the chips that fly off are coloured.
#include <memory>
#include <span>
#include <string>

#include "Lathe/MeshDeform.h"
#include "engine/animation/Gradient.h"
#include "engine/render/Material.h"

enum class EWoodType { WOOD = 0, METAL = 1, FRUIT = 2 };

class WoodMaterial {
 public:
  std::string name;
  EWoodType type = EWoodType::WOOD;
  std::shared_ptr<engine::Material> baseMat;
  // Colour by relative radius: 0 at the axis, 1 at maxRadius.
  engine::Gradient woodGradient;
  float maxRadius = 0.5f;
  float gradientWeight = 0.5f;

  bool UseGradient() const { return m_UseGradient; }
  // Also switches the shader's "_UseGradient".
  void UseGradient(bool use);

  // Hands woodGradient, maxRadius and gradientWeight to the shader; call after changing
  // any of them (the shader reads the gradient as evenly spaced samples, not per key).
  void ApplyToMaterial();

  // The colour of chips cut from these rings: the gradient at each ring's radius,
  // averaged so later rings weigh more, then "_Color" moved toward it by gradientWeight.
  // Transparent black for no rings. Rings outside `loops` are skipped (and logged).
  engine::Color EvaluateAverageLoopColor(std::span<const int> rings, std::span<const MeshDeform::Loop> loops) const;

 private:
  bool m_UseGradient = false;
};
