#pragma once
// The workshop behind the lathe, seen from above: a plank bench, the lathe's cast-iron
// bed under the piece, the headstock and tailstock at the piece's ends, the tool rest in
// front of it and a few shavings. Painted once per screen size and kept for the run.
#include <memory>

#include "engine/render/Texture.h"

namespace Scenes {

// Where the lathe sits in the picture, as fractions of the screen (0..1, bottom-left
// origin): the scene's camera decides it, so the picture is laid out from the same numbers.
struct WorkshopFrame {
  float pieceLeft, pieceRight;  // the piece's ends along x
  float pieceBottom, pieceTop;  // its full diameter along y
  float toolRest;               // the tool rest's centre line along y
};

// Same size, same pixels, every time.
engine::Image PaintWorkshopBackground(int width, int height, const WorkshopFrame& frame);
// The picture for the scene's layout at this size, painted on first use.
std::shared_ptr<engine::Texture> WorkshopBackground(int width, int height);

}  // namespace Scenes
