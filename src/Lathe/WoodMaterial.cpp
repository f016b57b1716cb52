/*
 * Hands a look's gradient settings to the shader and computes chip colours on the CPU from the
 * same gradient, radius scale and weight.
 */
#include "Lathe/WoodMaterial.h"

#include "Lathe/WoodShader.h"
#include "engine/core/Log.h"

void WoodMaterial::UseGradient(bool use) {
  // The flag is kept even without a base material, so a later ApplyToMaterial can still pass it
  // on.
  m_UseGradient = use;
  if (baseMat) baseMat->SetInt(WoodShaderProps::UseGradient, use ? 1 : 0);
}

void WoodMaterial::ApplyToMaterial() {
  if (!baseMat) {
    engine::Log::Warning("WoodMaterial '" + name + "': no base material to apply the look to");
    return;
  }
  for (int i = 0; i < WoodShaderProps::kGradientSamples; ++i) {
    // Dividing by the count less one puts the first sample at 0 and the last at 1, the two ends of
    // the shader's radius range.
    const engine::Color c = woodGradient.Evaluate(static_cast<float>(i) / (WoodShaderProps::kGradientSamples - 1));
    baseMat->SetVector(WoodShaderProps::GradientSamples[static_cast<size_t>(i)], {c.r, c.g, c.b, c.a});
  }
  baseMat->SetFloat(WoodShaderProps::MaxRadius, maxRadius);
  baseMat->SetFloat(WoodShaderProps::GradientWeight, gradientWeight);
  baseMat->SetInt(WoodShaderProps::UseGradient, m_UseGradient ? 1 : 0);
}

engine::Color WoodMaterial::EvaluateAverageLoopColor(std::span<const int> rings,
                                                     std::span<const MeshDeform::Loop> loops) const {
  const float inv = maxRadius > 1e-6f ? 1.0f / maxRadius : 0.0f;
  bool any = false;
  engine::Color c;
  for (int r : rings) {
    if (r < 0 || static_cast<size_t>(r) >= loops.size()) {
      engine::Log::Warning("WoodMaterial::EvaluateAverageLoopColor: ring " + std::to_string(r) +
                           " is not on the piece (" + std::to_string(loops.size()) + " rings)");
      continue;
    }
    const engine::Color ringColor = woodGradient.Evaluate(loops[static_cast<size_t>(r)].HalfWidth() * inv);
    // Each further ring takes half the weight: three rings count 1/4, 1/4 and 1/2, so their order
    // matters.
    c = any ? (c + ringColor) * 0.5f : ringColor;
    any = true;
  }
  if (!any) return engine::Color::Clear();
  const engine::Color base = baseMat ? baseMat->GetColor(WoodShaderProps::Color) : engine::Color::White();
  return base + (c - base) * gradientWeight;
}
