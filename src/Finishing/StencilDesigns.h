#pragma once
// The stencil designs the picker offers, in picker order, and how their pictures are
// drawn (tools/ draws them into the generated assets at build time). A picture runs
// around the piece in x and along it in y (row 0 at the base); every pattern repeats a
// whole number of times across it, so it closes at the seam.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Image.h"

enum class EStencilPattern { STRIPES, DOTS, ZIGZAG, DIAMONDS, STARS, WAVES };

struct StencilDesign {
  std::string name;  // the picture's file name and the picker button's (its unlock key)
  EStencilPattern pattern = EStencilPattern::STRIPES;
  engine::Color32 color{255, 255, 255, 255};
  engine::Vector4 mapping{1, 1, 0, 0};
  bool unlocked = false;  // free from the start
  int price = 3000;
};

const std::vector<StencilDesign>& StencilDesigns();

inline constexpr int kStencilDesignWidth = 256, kStencilDesignHeight = 128;
// The design in its colour where the pattern is, clear elsewhere, edges smoothed over a pixel.
engine::Image MakeStencilDesign(const StencilDesign& design, int width = kStencilDesignWidth,
                                int height = kStencilDesignHeight);
