#pragma once
// BlinnPhong::ApplyBatch a vector of fragments at a time, as wide as the processor goes,
// with the bits of the four-lane lighting on every instruction set (the same operations in
// the same order, without fused multiply-adds). Built for every instruction set Highway
// knows and picked at run time.
#include "engine/render/Shader.h"

namespace engine {

// What BlinnPhong folds per run of fragments.
struct BlinnPhongTerms {
  bool lit = false;
  bool orthographic = false;
  Vector3 toLight, halfOrtho, cameraPosition;
  Color ambient, light, spec;
  float shininess = 1;
};

// inOut holds the albedos of batch[0, count) and gets the lit colours (alpha kept).
void LightBatch(const BlinnPhongTerms& terms, const FragmentBatch& batch, ColorBatch& inOut);

}  // namespace engine
