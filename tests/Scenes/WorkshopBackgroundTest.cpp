/*
 * Checks that the workshop picture comes out identical and opaque each time it is painted, that
 * impossible sizes give an empty image and a logged error, and that a repeated screen size gets
 * the same picture object back.
 */
#include <gtest/gtest.h>

#include "Scenes/WorkshopBackground.h"
#include "engine/core/Log.h"

namespace {

const Scenes::WorkshopFrame kFrame{0.17f, 0.83f, 0.44f, 0.81f, 0.4f};

TEST(WorkshopBackground, PaintedTheSameEveryTimeAndOpaque) {
  const engine::Image a = Scenes::PaintWorkshopBackground(90, 160, kFrame);
  const engine::Image b = Scenes::PaintWorkshopBackground(90, 160, kFrame);
  ASSERT_EQ(a.Width(), 90);
  ASSERT_EQ(a.Height(), 160);
  EXPECT_TRUE(a == b);
  for (const engine::Color32& p : a.GetPixels()) ASSERT_EQ(p.a, 255);
  // Bottom-row-first like every image: the iron bed under the piece is greyer than the
  // wooden bench near the bottom of the screen.
  const engine::Color32 bed = a.GetPixel(45, static_cast<int>(0.62f * 160)), bench = a.GetPixel(45, 4);
  // The gap between red and blue measures how far a colour is from grey, here at row 99 (0.62 *
  // 160, rounded down) against row 4.
  EXPECT_LT(std::abs(bed.r - bed.b), std::abs(bench.r - bench.b));
}

TEST(WorkshopBackground, BadSizesAreRefusedWithAnError) {
  int errors = 0;
  const int sink =
      engine::Log::AddSink([&](const engine::LogLine& l) { errors += l.level == engine::LogLevel::Error; });
  for (auto [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{engine::Image::kMaxSide + 1, 10}})
    EXPECT_TRUE(Scenes::PaintWorkshopBackground(w, h, kFrame).Empty());
  // The sink writes to a local counter, so it must be gone before the test returns.
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(errors, 3);
}

TEST(WorkshopBackground, KeptPerScreenSize) {
  auto a = Scenes::WorkshopBackground(54, 96);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Scenes::WorkshopBackground(54, 96), a);
  auto b = Scenes::WorkshopBackground(108, 192);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Width(), 108);
}

}  // namespace
