/*
 * Draws a background picture through the static DrawActive and checks single pixels of the target.
 * DrawActive is handed only the target, so each test first loads a scene with or without a
 * background, then reads the returned flag and the pixels.
 */
#include <gtest/gtest.h>

#include "engine/platform/ScreenBackground.h"
#include "engine/render/RenderTarget.h"
#include "support/TestWorld.h"

namespace {

class ScreenBackgroundTest : public TestWorld {};

TEST_F(ScreenBackgroundTest, StretchesThePictureOverTheWholeScreen) {
  engine::ScreenBackground* bg = nullptr;
  Load([&](engine::Scene& s) {
    bg = s.CreateObject("Background")->AddComponent<engine::ScreenBackground>();
    // Left half red, right half blue, at a quarter of the screen's size.
    auto pic = engine::Texture::Create(4, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        pic->GetImage().SetPixel(x, y, x < 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255});
    // Point sampling keeps the red and blue unmixed at the seam, so the exact colour comparisons
    // below hold.
    pic->SetFilter(engine::FilterMode::Point);
    bg->picture = pic;
  });
  engine::RenderTarget screen(16, 8);
  screen.Clear(engine::Color::Black());
  ASSERT_TRUE(engine::ScreenBackground::DrawActive(screen));
  EXPECT_EQ(screen.ColorImage().GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(screen.ColorImage().GetPixel(15, 7), (engine::Color32{0, 0, 255, 255}));
  // A new screen size re-stretches instead of copying the old one.
  engine::RenderTarget big(32, 4);
  ASSERT_TRUE(engine::ScreenBackground::DrawActive(big));
  EXPECT_EQ(big.ColorImage().GetPixel(31, 3), (engine::Color32{0, 0, 255, 255}));
  // Each picture column now covers 32 / 4 = 8 pixels, so x = 15 is the last red one; in the
  // 16-wide stretch it was blue.
  EXPECT_EQ(big.ColorImage().GetPixel(15, 0), (engine::Color32{255, 0, 0, 255}));
  // Switched off: nothing is drawn and the caller knows.
  bg->setEnabled(false);
  EXPECT_FALSE(engine::ScreenBackground::DrawActive(screen));
}

TEST_F(ScreenBackgroundTest, NothingWithoutABackground) {
  Load([](engine::Scene& s) { s.CreateObject("Empty"); });
  engine::RenderTarget screen(4, 4);
  // Gives the target a known colour, so a pixel still black after the refused draw shows it was
  // left untouched.
  screen.Clear(engine::Color::Black());
  EXPECT_FALSE(engine::ScreenBackground::DrawActive(screen));
  EXPECT_EQ(screen.ColorImage().GetPixel(1, 1), (engine::Color32{0, 0, 0, 255}));
}

}  // namespace
