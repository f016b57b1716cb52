#pragma once
// A colour ramp: colour keys and alpha keys on [0, 1], each blended linearly and read
// separately, so opacity can fade on its own schedule. Ends hold their nearest key.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // only r, g, b are read
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  // Opaque white throughout, like a fresh gradient in the editor.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // Keys are sorted by time. An empty list reads white (colours) or opaque (alpha).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // Never allocates.
  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& colorKeys() const { return m_ColorKeys; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return m_AlphaKeys; }

 private:
  std::vector<GradientColorKey> m_ColorKeys;
  std::vector<GradientAlphaKey> m_AlphaKeys;
};

}  // namespace engine
