// The target outline drawn from a profile: on the curve to within half a pixel, soft at
// its edges, and the same weight relative to the screen at both phone sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "Lathe/SilhouetteOutline.h"
#include "Lathe/TurnedProfile.h"
#include "Scenes/ShapeLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Vector3;

constexpr float kHalfHeight = 1.35f;  // the level camera's orthographic size
constexpr float kThickness = 0.012f;

float Radius(float h) { return 0.25f + 0.1f * std::sin(6.2831853f * h); }
float Slope(float h) { return 0.1f * 6.2831853f * std::cos(6.2831853f * h); }

struct Column {
  float centre = 0;   // coverage-weighted, in pixels from the bottom
  float weight = 0;   // summed coverage, in pixels
  bool soft = false;  // some pixel partly covered
};

class ProfileOutline : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Draws the outline of Radius() over [0, 1] (height along world x, from x = 0.5 down
  // to -0.5; radius along y) white on black, the way the level camera frames the piece.
  void Draw() {
    const auto [w, h] = GetParam();
    target = engine::RenderTarget::Create(w, h);
    pixel = 2 * kHalfHeight / static_cast<float>(h);
    halfWidth = kHalfHeight * static_cast<float>(w) / static_cast<float>(h);
    SilhouetteOutline::ProfilePlacement place;
    place.origin = {0.5f, 0, 1};
    place.axis = {-1, 0, 0};
    place.radial = {0, 1, 0};
    SilhouetteOutline::RibbonStyle style;
    style.thickness = kThickness;
    style.feather = pixel;
    style.tolerance = pixel / 8;
    mesh = SilhouetteOutline::ProfileOutlineMesh(Radius, place, style);
    engine::Material m("Sprites/Default");
    m.SetColor("_Color", engine::Color::White());
    engine::CameraView cam;
    cam.target = target.get();
    cam.view = engine::Matrix4x4::Identity();
    cam.projection = engine::Matrix4x4::Ortho(-halfWidth, halfWidth, -kHalfHeight, kHalfHeight, 0, 100);
    cam.clearColor = engine::Color::Black();
    const engine::DrawItem item{mesh.get(), &m, engine::Matrix4x4::Identity()};
    engine::Renderer().Render(cam, {&item, 1});
  }

  float PixelCentreX(int px) const { return -halfWidth + (static_cast<float>(px) + 0.5f) * pixel; }
  float ToPixelsY(float worldY) const { return (worldY + kHalfHeight) / pixel - 0.5f; }

  // The upper side's line in pixel column px (a window around where it should be).
  Column Read(int px, float expectedY) const {
    const engine::Image& img = target->ColorImage();
    Column c;
    float sum = 0, moment = 0;
    const int reach = static_cast<int>(std::ceil(kThickness / pixel * 3)) + 3;
    for (int py = static_cast<int>(expectedY) - reach; py <= static_cast<int>(expectedY) + reach; ++py) {
      const uint8_t byte = img.GetPixel(px, py).r;
      const float v = byte / 255.0f;
      sum += v;
      moment += v * static_cast<float>(py);
      c.soft = c.soft || (byte > 0 && byte < 255);
    }
    c.weight = sum;
    c.centre = sum > 0 ? moment / sum : -1;
    return c;
  }

  std::shared_ptr<engine::RenderTarget> target;
  std::shared_ptr<engine::Mesh> mesh;
  float pixel = 0, halfWidth = 0;
};

TEST_P(ProfileOutline, FollowsTheCurveWithinHalfAPixelAndKeepsItsWeight) {
  Draw();
  int checked = 0;
  float worst = 0;
  for (int px = 0; px < target->Width(); ++px) {
    const float x = PixelCentreX(px), h = 0.5f - x;
    if (h < 0.03f || h > 0.97f) continue;  // clear of the flat ends
    const float k = Slope(h);
    const Column c = Read(px, ToPixelsY(Radius(h)));
    worst = std::max(worst, std::fabs(c.centre - ToPixelsY(Radius(h))));
    // Seen across a column, a line of width t at slope k is t * sqrt(1 + k^2) tall.
    const float expected = kThickness / pixel * std::sqrt(1 + k * k);
    EXPECT_NEAR(c.weight, expected, 0.08f * expected) << "column " << px;
    EXPECT_TRUE(c.soft) << "column " << px << " has no partly covered pixel";
    ++checked;
  }
  EXPECT_GT(checked, target->Width() / 3);
  EXPECT_LE(worst, 0.5f);
  RecordProperty("worst_offset_pixels", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ProfileOutline, ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

TEST(ProfileOutlineMesh, DashedLeavesGapsAndBadInputGivesNothing) {
  SilhouetteOutline::RibbonStyle style;
  const auto solid = SilhouetteOutline::ProfileOutlineMesh(Radius, {}, style);
  style.dashed = true;
  const auto dashed = SilhouetteOutline::ProfileOutlineMesh(Radius, {}, style);
  ASSERT_GT(solid->TriangleCount(), 0);
  EXPECT_GT(dashed->TriangleCount(), 0);
  EXPECT_NE(dashed->VertexCount(), solid->VertexCount());
  SilhouetteOutline::ProfilePlacement empty;
  empty.to = empty.from;
  EXPECT_EQ(SilhouetteOutline::ProfileOutlineMesh(Radius, empty, style)->TriangleCount(), 0);
  EXPECT_EQ(SilhouetteOutline::ProfileOutlineMesh(nullptr, {}, style)->TriangleCount(), 0);
}

// Every shipped target is drawn from its curve, never traced from its picture.
TEST(TargetProfiles, EveryShippedSilhouetteHasItsProfile) {
  const auto shapes = ShapeLibrary::LoadLevelShapes();
  ASSERT_FALSE(shapes.empty());
  for (const auto& s : shapes) {
    const TurnedProfile* p = FindTargetProfile(s->name);
    ASSERT_NE(p, nullptr) << s->name;
    EXPECT_FLOAT_EQ(p->Points().front().height, 0);
    EXPECT_FLOAT_EQ(p->Points().back().height, 1);
  }
  EXPECT_EQ(FindTargetProfile("no_such_picture"), nullptr);
}

}  // namespace
