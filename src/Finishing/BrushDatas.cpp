/*
 * Draws the spray and brush sprites in code and assembles the default brush set from them. Each
 * sprite maker passes an alpha formula to Disc and keeps its own static cache, so repeated calls
 * with one size copy a finished image.
 */
#include "Finishing/BrushDatas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

std::string BrushModel::GetSaveId() const { return std::string(BrushDatas::c_SaveUnlockBrush) + std::to_string(_ID); }

namespace {
template <class F>
std::shared_ptr<engine::Image> Disc(int size, F alphaAt) {
  auto img = std::make_shared<engine::Image>(size, size, engine::Color32{255, 255, 255, 0});
  const float half = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from pixel centres, so the disc is symmetric: at size 64, x = 0 gives -31.5 / 32
      // = -0.984. Corners lie beyond radius 1, so alphaAt must handle that too.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float a = std::clamp(alphaAt(std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx)), 0.0f, 1.0f);
      img->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
    }
  return img;
}

// Every level's painting tools are made afresh, from the same few sprites: each is drawn
// once per size and copied out, so each set of tools still has pictures of its own.
class DrawnSprites {
 public:
  template <class Draw>
  std::shared_ptr<engine::Image> Get(int size, Draw draw) {
    // Held while drawing as well, so simultaneous first requests for one size draw it once.
    std::lock_guard lock(m_Mutex);
    // Only the width is compared, so one instance must serve a single kind of drawing.
    for (const engine::Image& made : m_Made)
      if (made.Width() == size) return std::make_shared<engine::Image>(made);
    std::shared_ptr<engine::Image> fresh = draw();
    // Once four sizes are kept, any further size is drawn anew on each call.
    if (m_Made.size() < kMost) m_Made.push_back(*fresh);
    return fresh;
  }

 private:
  static constexpr size_t kMost = 4;  // sizes kept
  std::mutex m_Mutex;
  std::vector<engine::Image> m_Made;
};
}  // namespace

std::shared_ptr<engine::Image> MakeSpraySprite(int size) {
  static DrawnSprites drawn;
  return drawn.Get(size, [size] {
    // The r >= 1 test keeps pow from a negative base, which would give NaN with this exponent.
    return Disc(size, [](float r, float) { return r >= 1 ? 0.0f : std::pow(1 - r * r, 1.5f); });
  });
}

std::shared_ptr<engine::Image> MakeBrushSprite(int size) {
  static DrawnSprites drawn;
  return drawn.Get(size, [size] {
    return Disc(size, [](float r, float angle) {
      // Opaque up to r = 0.875, then fading to 0 at the rim; r = 0.95 gives 0.4.
      const float edge = std::clamp((1 - r) * 8, 0.0f, 1.0f);
      // Varies within 0.7 to 1; whole-number angle multipliers avoid a seam where atan2 wraps.
      const float bristles = 0.85f + 0.15f * std::sin(angle * 23.0f) * std::sin(angle * 7.0f);
      return edge * bristles;
    });
  });
}

BrushDatas BrushDatas::Default() {
  BrushDatas d;
  auto spray = MakeSpraySprite(64), brush = MakeBrushSprite(64);
  auto sprayMove = std::make_shared<BrushMovementDatas>();
  sprayMove->_Distance = 0.3f;
  auto brushMove = std::make_shared<BrushMovementDataBrush>();
  brushMove->_Distance = 0.02f;
  d.m_BrushModels.push_back(
      {._ID = 0, .name = "Spray", ._Sprite = spray, ._Scale = {0.16f, 0.16f, 1}, ._BrushMovementDatas = sprayMove});
  d.m_BrushModels.push_back(
      {._ID = 1, .name = "Brush", ._Sprite = brush, ._Scale = {0.1f, 0.1f, 1}, ._BrushMovementDatas = brushMove});
  // Shares its sprite and movement objects with the Brush entry, so changing either object affects
  // both.
  d.m_BrushModels.push_back({._ID = 2,
                             .name = "Roller",
                             ._Sprite = brush,
                             ._Scale = {0.24f, 0.24f, 1},
                             ._WithRV = true,
                             ._BrushMovementDatas = brushMove});
  return d;
}
