#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// The picture handed to the renderer to draw under the cameras is the one DrawActive
// copies: stretched to a screen of another size, the picture itself at its own size.
TEST_F(ScreenBackgroundTest, ActivePictureIsWhatDrawActiveDraws) {
  engine::ScreenBackground* bg = nullptr;
  Load([&](engine::Scene& s) {
    bg = s.CreateObject("Background")->AddComponent<engine::ScreenBackground>();
    auto pic = engine::Texture::Create(4, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        pic->GetImage().SetPixel(x, y, engine::Color32{static_cast<uint8_t>(60 * x), static_cast<uint8_t>(100 * y), 7, 255});
    bg->picture = pic;
  });
  for (auto [w, h] : {std::pair{16, 8}, std::pair{4, 2}, std::pair{5, 9}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::RenderTarget screen(w, h);
    screen.Clear(engine::Color::Black());
    ASSERT_TRUE(engine::ScreenBackground::DrawActive(screen));
    const engine::Image* picture = engine::ScreenBackground::ActivePicture(screen);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), w);
    ASSERT_EQ(picture->Height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(picture->GetPixel(x, y), screen.ColorImage().GetPixel(x, y)) << x << "," << y;
  }
  bg->setEnabled(false);
  engine::RenderTarget screen(4, 2);
  EXPECT_EQ(engine::ScreenBackground::ActivePicture(screen), nullptr);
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
