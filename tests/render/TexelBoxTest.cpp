/*
 * Checks that ShownTexels returns the smallest box around an image's visible texels, both corners
 * inclusive, or an empty box when there are none.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/TexelBox.h"

using namespace engine;

// The box holds exactly the texels with alpha above 0, whatever their colour.
TEST(TexelBox, HoldsExactlyTheTexelsThatAreNotClear) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<std::pair<int, int>> shown;
    TexelBox want;
  } cases[] = {
      {"all clear", 5, 4, {}, TexelBox{}},
      {"no texels", 0, 0, {}, TexelBox{}},
      {"one texel", 5, 4, {{3, 1}}, {3, 1, 3, 1}},
      {"two apart", 7, 6, {{1, 4}, {5, 2}}, {1, 2, 5, 4}},
      {"corners", 4, 3, {{0, 0}, {3, 2}}, {0, 0, 3, 2}},
      {"1x1", 1, 1, {{0, 0}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Image img(c.w, c.h, {255, 255, 255, 0});  // clear but coloured
    // Black at alpha 1 is the faintest texel that still counts, so a test on colour or a higher
    // alpha threshold would miss it.
    for (auto [x, y] : c.shown) img.SetPixel(x, y, {0, 0, 0, 1});
    const TexelBox got = ShownTexels(img);
    EXPECT_EQ(got.Empty(), c.shown.empty()) << c.name;
    // Corners are compared for non-empty boxes only.
    if (!c.shown.empty()) {
      EXPECT_EQ(got.x0, c.want.x0) << c.name;
      EXPECT_EQ(got.y0, c.want.y0) << c.name;
      EXPECT_EQ(got.x1, c.want.x1) << c.name;
      EXPECT_EQ(got.y1, c.want.y1) << c.name;
    }
  }
}
