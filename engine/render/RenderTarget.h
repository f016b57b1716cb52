#pragma once
// Where a camera draws: a colour image plus a depth buffer of the same size. The colour
// is held as a Texture so that a material can sample what another camera drew into it
// (a paint canvas, a minimap), without a copy.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  static std::shared_ptr<RenderTarget> Create(int width, int height) {
    return std::make_shared<RenderTarget>(width, height);
  }

  int Width() const { return m_Color->Width(); }
  int Height() const { return m_Color->Height(); }
  bool Resize(int width, int height);

  Image& ColorImage() { return m_Color->GetImage(); }
  const Image& ColorImage() const { return m_Color->GetImage(); }
  const std::shared_ptr<Texture>& ColorTexture() const { return m_Color; }

  // Depth in [0, 1], 0 at the near plane; same row order as the colour image.
  float* DepthRow(int y) { return m_Depth.data() + static_cast<size_t>(y) * Width(); }
  std::span<float> Depth() { return m_Depth; }
  std::span<const float> Depth() const { return m_Depth; }

  // The colour image can be resized through ColorImage(); this brings the depth buffer
  // back to the same size (cleared) and says whether it had to.
  bool SyncDepth();

  void Clear(Color color, float depth = 1.0f);
  void ClearDepth(float depth = 1.0f);

  // Read-back of the whole colour buffer; `out` takes the target's size (no allocation
  // when it already has it).
  void ReadPixels(Image& out) const;

 private:
  std::shared_ptr<Texture> m_Color;
  std::vector<float> m_Depth;
};

}  // namespace engine
