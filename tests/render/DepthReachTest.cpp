// A camera that clears only depth clears it around what it draws. Whatever earlier frames
// left in the depth buffer elsewhere must never show: a frame drawn over an old depth
// buffer is the frame drawn over a fresh one, see-through shapes beyond the solid ones
// included.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderTestUtil.h"

using namespace render_test;

namespace {

// See-through, both faces, no depth written, its colour the material's times the vertex
// colour: drawn as its pixels are found.
class TintShader final : public Shader {
 public:
  TintShader() : Shader("Test/DepthReachTint", State()) {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment&) const override {
    return m.GetColor("_Color") * f.color;
  }
  uint32_t ValuesRead(const Material&, const LightingEnvironment&) const override { return FragmentValue::kColor; }
  bool TintsVertexColor(const Material& m, Color& tint) const override {
    tint = m.GetColor("_Color");
    return true;
  }

 private:
  static RenderState State() {
    RenderState s;
    s.renderQueue = RenderQueue::kTransparent;
    s.transparent = true;
    s.cull = CullMode::Off;
    s.depthWrite = false;
    return s;
  }
};

TEST(DepthReach, OldDepthElsewhereNeverChangesTheFrame) {
  struct Case {
    const char* name;
    bool smoothing;
    float angle;      // degrees the second frame's piece is turned on screen
    bool seeThrough;  // a see-through shape over the whole target, beyond the piece, too
    // And a solid shape past where triangles are clipped: far below the target, or reaching
    // from the target down to there.
    enum { kNothing, kFarBelow, kDownToFarBelow } below;
  };
  const Case cases[] = {{"plain", false, 17, false, Case::kNothing},
                        {"smoothed outline", true, 17, false, Case::kNothing},
                        {"smoothed, upright", true, 90, false, Case::kNothing},
                        {"see-through shape", false, 17, true, Case::kNothing},
                        {"smoothed, see-through shape", true, 90, true, Case::kNothing},
                        {"smoothed, see-through shape, something far below", true, 17, true, Case::kFarBelow},
                        {"see-through shape, something reaching far below", false, 17, true, Case::kDownToFarBelow},
                        {"smoothed, something reaching far below", true, 17, false, Case::kDownToFarBelow}};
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
    Mesh shape;
    SetRect(shape, 0, 0, 120, 80, 70);
    const std::vector<Color> fade = {{1, 1, 1, 0.2f}, {1, 1, 1, 0.9f}, {1, 1, 1, 0.6f}, {1, 1, 1, 0.4f}};
    shape.SetColors(fade);
    Material tinted(std::make_shared<TintShader>());
    tinted.SetColor("_Color", {0.2f, 0.7f, 0.4f, 1});
    const Material red = ColorMaterial({0.9f, 0.2f, 0.1f, 1}, "Standard");
    Mesh below;
    if (c.below == Case::kFarBelow) BuildCylinder(below, 8, 24, 14, 60);
    if (c.below == Case::kDownToFarBelow) SetRect(below, 10, -40000, 110, 30, 60);
    std::vector<DrawItem> second = {
        {&piece, &grey, Matrix4x4::TRS({60, 40, 50}, Quaternion::Euler(0, 0, c.angle), {1, 1, 1})}};
    if (c.seeThrough) second.push_back({&shape, &tinted, Matrix4x4::Identity()});
    if (c.below == Case::kFarBelow)
      second.push_back({&below, &red, Matrix4x4::TRS({60, -40000, 50}, Quaternion::Euler(0, 0, 0), {1, 1, 1})});
    if (c.below == Case::kDownToFarBelow) second.push_back({&below, &red, Matrix4x4::Identity()});
    camera.clearFlags = ClearFlags::Depth;
    renderer.Render(camera, second);
    CameraView freshCamera = camera;
    freshCamera.target = &fresh;
    Renderer other;
    other.Render(freshCamera, second);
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
