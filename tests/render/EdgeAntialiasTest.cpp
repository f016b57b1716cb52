// Outline smoothing: the pixels an outline edge crosses take their share of the colours on
// both sides; inside a mesh nothing changes, and without it coverage stays exact.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestUtil.h"

using namespace render_test;

namespace {

constexpr int kSize = 64;
const Color kBlue{0, 0, 1, 1};

// A red quad on blue: flat along y = 4 and its sides x = 4 and x = 60 (on pixel
// boundaries, so those stay sharp), its top edge slanted from (4, 10) to (60, 40).
struct Scene {
  RenderTarget target{kSize, kSize};
  Mesh mesh;
  Material red = ColorMaterial({1, 0, 0, 1});
  Renderer renderer;

  Scene() { SetTriangles(mesh, {{4, 4, 1}, {4, 10, 1}, {60, 40, 1}, {4, 4, 1}, {60, 40, 1}, {60, 4, 1}}); }
  void Draw(bool smooth) {
    CameraView cam = PixelCamera(target, kBlue);
    cam.edgeAntialiasing = smooth;
    red.state.cull = CullMode::Off;
    const DrawItem item{&mesh, &red, Matrix4x4::Identity()};
    renderer.Render(cam, {&item, 1});
  }
  float Red(int x, int y) const { return target.ColorImage().GetPixel(x, y).r / 255.0f; }
};

// The top edge's height at a column's centre.
float TopEdge(float x) { return 10 + (x - 4) * 30.0f / 56.0f; }

TEST(EdgeAntialias, OutlinePixelsTakeTheirCoverageAndTheInsideIsShadedOnce) {
  Scene hard, soft;
  hard.Draw(false);
  const int64_t shadedHard = hard.renderer.LastStats().pixelsShaded;
  soft.Draw(true);
  EXPECT_EQ(soft.renderer.LastStats().pixelsShaded, shadedHard);
  EXPECT_GT(soft.renderer.LastStats().edgePixels, 0);

  int intermediate = 0, intermediateHard = 0;
  float worst = 0;
  for (int x = 10; x < 56; ++x) {
    float sum = 0;  // the red in this column
    for (int y = 0; y < kSize; ++y) {
      const float r = soft.Red(x, y);
      sum += r;
      intermediate += r > 0.02f && r < 0.98f;
      const float h = hard.Red(x, y);
      intermediateHard += h > 0.02f && h < 0.98f;
    }
    const float exact = TopEdge(static_cast<float>(x) + 0.5f) - 4;
    worst = std::max(worst, std::fabs(sum - exact));
  }
  EXPECT_GT(intermediate, 30) << "the slanted edge has partly covered pixels";
  EXPECT_EQ(intermediateHard, 0) << "without smoothing every pixel is one colour or the other";
  EXPECT_LT(worst, 0.05f) << "each column holds the edge's exact coverage";
  // Deep inside and far outside nothing changed.
  EXPECT_EQ(soft.target.ColorImage().GetPixel(40, 20), hard.target.ColorImage().GetPixel(40, 20));
  EXPECT_EQ(soft.target.ColorImage().GetPixel(40, 50), hard.target.ColorImage().GetPixel(40, 50));
}

// The diagonal inside a quad is not an outline: it is never walked, whatever the pixels
// either side of it hold.
TEST(EdgeAntialias, EdgesInsideAMeshAreLeftAlone) {
  RenderTarget target(kSize, kSize);
  // Two triangles sharing the diagonal (10, 10)-(50, 54), each with its own corners.
  Mesh quad;
  SetTriangles(quad, {{10, 10, 1}, {50, 54, 1}, {50, 10, 1}, {10, 10, 1}, {10, 54, 1}, {50, 54, 1}});
  // One red and one green triangle (vertex colours through an opaque sprite material).
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  const Color colors[] = {red, red, red, green, green, green};
  quad.SetColors(colors);
  Material white = ColorMaterial(Color::White(), "Sprites/Default");
  white.state.transparent = false;
  white.state.depthWrite = true;
  white.state.renderQueue = RenderQueue::kGeometry;
  white.state.cull = CullMode::Off;
  CameraView cam = PixelCamera(target, kBlue);
  cam.edgeAntialiasing = true;
  Renderer renderer;
  const DrawItem item{&quad, &white, Matrix4x4::Identity()};
  renderer.Render(cam, {&item, 1});
  // Along the diagonal every pixel is still plain red or plain green.
  for (int y = 14; y < 50; ++y)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = 10 + (y - 10) * 40 / 44 + dx;
      const Color32 c = target.ColorImage().GetPixel(x, y);
      EXPECT_TRUE(c == (Color32{255, 0, 0, 255}) || c == (Color32{0, 255, 0, 255})) << x << "," << y;
    }
  EXPECT_EQ(renderer.LastStats().edgePixels, 0);  // the sides lie on pixel boundaries
  EXPECT_EQ(quad.Edges().size(), 5u);             // four sides and the shared diagonal
  int outlines = 0;
  for (const MeshEdge& e : quad.Edges()) outlines += e.right < 0;
  EXPECT_EQ(outlines, 4);
}

// A long outline is smoothed in runs of edges side by side. Where two outlines cross the
// same pixels, the edge listed later in the mesh has the last word, as in one walk: a
// second quad a third of a pixel above the first ends the same whether or not a thousand
// and more edges off screen lie between the two in the mesh (and so put them in runs of
// their own).
TEST(EdgeAntialias, OverlappingOutlinesEndAsOneWalkLeavesThem) {
  auto corners = [](bool padded) {
    std::vector<Vector3> c = {{4, 4, 1}, {4, 10, 1}, {60, 40, 1}, {4, 4, 1}, {60, 40, 1}, {60, 4, 1}};
    if (padded)
      for (int i = 0; i < 400; ++i) {
        const float x = -500.0f - 4.0f * static_cast<float>(i);
        c.insert(c.end(), {{x, -500, 1}, {x, -497, 1}, {x + 3, -497, 1}});
      }
    const float up = 0.33f;
    c.insert(c.end(),
             {{4, 4 + up, 1}, {4, 10 + up, 1}, {60, 40 + up, 1}, {4, 4 + up, 1}, {60, 40 + up, 1}, {60, 4 + up, 1}});
    return c;
  };
  Scene plain, padded;
  SetTriangles(plain.mesh, corners(false));
  SetTriangles(padded.mesh, corners(true));
  ASSERT_GT(padded.mesh.Edges().size(), 1200u);
  plain.Draw(true);
  padded.Draw(true);
  EXPECT_GT(plain.renderer.LastStats().edgePixels, 50);
  EXPECT_EQ(padded.renderer.LastStats().edgePixels, plain.renderer.LastStats().edgePixels);
  EXPECT_EQ(padded.target.ColorImage(), plain.target.ColorImage());
}

// The meshes of a frame are smoothed together, each by its own vertices and faces: a
// slanted quad drawn before or after a mesh with enough vertices and faces to be worked
// out in several stretches (most of them off screen and turned away, a slanted triangle
// above the quad turned towards the camera) ends as each does drawn alone.
TEST(EdgeAntialias, EachMeshIsSmoothedByItsOwnVerticesAmongOthers) {
  std::vector<Vector3> corners;
  for (int i = 0; i < 4200; ++i) {
    const float x = -500.0f - 4.0f * static_cast<float>(i);
    corners.insert(corners.end(), {{x, -500, 1}, {x + 3, -497, 1}, {x, -497, 1}});  // turned away
  }
  corners.insert(corners.end(), {{4, 46, 1}, {60, 62, 1}, {60, 46, 1}});
  Mesh big;
  SetTriangles(big, corners);
  ASSERT_GT(big.TriangleCount(), 4096);
  Scene quad;
  Material green = ColorMaterial({0, 1, 0, 1});
  green.state.cull = CullMode::Back;
  auto draw = [&](RenderTarget& target, std::vector<DrawItem> items) {
    CameraView cam = PixelCamera(target, kBlue);
    cam.edgeAntialiasing = true;
    Renderer renderer;
    renderer.Render(cam, items);
    return renderer.LastStats().edgePixels;
  };
  quad.red.state.cull = CullMode::Back;
  const DrawItem bigItem{&big, &green, Matrix4x4::Identity()}, quadItem{&quad.mesh, &quad.red, Matrix4x4::Identity()};
  RenderTarget bigAlone(kSize, kSize), quadAlone(kSize, kSize);
  const int bigPixels = draw(bigAlone, {bigItem}), quadPixels = draw(quadAlone, {quadItem});
  EXPECT_GT(bigPixels, 20);
  EXPECT_GT(quadPixels, 20);
  for (bool bigFirst : {true, false}) {
    SCOPED_TRACE(bigFirst ? "big mesh first" : "quad first");
    RenderTarget both(kSize, kSize);
    const int bothPixels = draw(both, bigFirst ? std::vector{bigItem, quadItem} : std::vector{quadItem, bigItem});
    EXPECT_EQ(bothPixels, bigPixels + quadPixels);
    // The quad reaches row 41 at most with its fringe, the triangle row 45 at least.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        ASSERT_EQ(both.ColorImage().GetPixel(x, y), (y < 43 ? quadAlone : bigAlone).ColorImage().GetPixel(x, y))
            << x << "," << y;
  }
}

}  // namespace
