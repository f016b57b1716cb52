#include "Lathe/WoodMaterial.h"

#include "Lathe/WoodShader.h"
#include "engine/core/Log.h"

namespace {
// Wide enough that the strip's steps are far finer than one ring of the piece.
constexpr int kGradientTexels = 128;
}

void WoodMaterial::UseGradient(bool use) {
  m_UseGradient = use;
  if (baseMat) baseMat->SetInt(WoodShaderProps::UseGradient, use ? 1 : 0);
}

void WoodMaterial::ApplyToMaterial() {
  if (!baseMat) {
    engine::Log::Warning("WoodMaterial '" + name + "': no base material to apply the look to");
    return;
  }
  auto strip = engine::Texture::Create(kGradientTexels, 1);
  for (int x = 0; x < kGradientTexels; ++x) {
    const float t = (static_cast<float>(x) + 0.5f) / static_cast<float>(kGradientTexels);
    strip->GetImage().SetPixel(x, 0, engine::Color32::From(woodGradient.Evaluate(t)));
  }
  baseMat->SetTexture(WoodShaderProps::GradientTex, strip);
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
      engine::Log::Warning("WoodMaterial::EvaluateAverageLoopColor: ring " + std::to_string(r) + " is not on the piece (" +
                           std::to_string(loops.size()) + " rings)");
      continue;
    }
    const engine::Color ringColor = woodGradient.Evaluate(loops[static_cast<size_t>(r)].HalfWidth() * inv);
    c = any ? (c + ringColor) * 0.5f : ringColor;
    any = true;
  }
  if (!any) return engine::Color::Clear();
  const engine::Color base = baseMat ? baseMat->GetColor(WoodShaderProps::Color) : engine::Color::White();
  return base + (c - base) * gradientWeight;
}
