// A camera that clears only depth clears it around what it draws. Whatever earlier frames
// left in the depth buffer elsewhere must never show: a frame drawn over an old depth
// buffer is the frame drawn over a fresh one.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"

using namespace render_test;

namespace {

TEST(DepthReach, OldDepthElsewhereNeverChangesTheFrame) {
  struct Case {
    const char* name;
    bool smoothing;
    float angle;  // degrees the second frame's piece is turned on screen
  };
  const Case cases[] = {{"plain", false, 17}, {"smoothed outline", true, 17}, {"smoothed, upright", true, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTarget reused(120, 80), fresh(120, 80);
    CameraView camera = PixelCamera(reused);
    camera.clearFlags = ClearFlags::Color;
    camera.edgeAntialiasing = c.smoothing;
    // The first frame: a wall near the camera over the whole target, so the old depth is
    // nearer than anything later.
    Mesh wall;
    SetRect(wall, 0, 0, 120, 80, 1);
    const Material grey = ColorMaterial({0.5f, 0.5f, 0.5f, 1}, "Standard");
    Renderer renderer;
    const DrawItem first{&wall, &grey, Matrix4x4::Identity()};
    renderer.Render(camera, {&first, 1});
    // Then a lit cylinder, lying across the middle, with only the depth cleared.
    fresh.ColorImage() = reused.ColorImage();
    Mesh piece;
    BuildCylinder(piece, 8, 24, 14, 60);
    const DrawItem second{&piece, &grey, Matrix4x4::TRS({60, 40, 50}, Quaternion::Euler(0, 0, c.angle), {1, 1, 1})};
    camera.clearFlags = ClearFlags::Depth;
    renderer.Render(camera, {&second, 1});
    CameraView freshCamera = camera;
    freshCamera.target = &fresh;
    Renderer other;
    other.Render(freshCamera, {&second, 1});
    int differ = 0, drawn = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x) {
        differ += reused.ColorImage().Row(y)[x] != fresh.ColorImage().Row(y)[x] ? 1 : 0;
        drawn += fresh.ColorImage().Row(y)[x] != Color32::From({0.5f * 0.25f, 0.5f * 0.25f, 0.5f * 0.25f, 1}) ? 1 : 0;
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(drawn, 400);
  }
}

}  // namespace
