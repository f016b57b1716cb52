// Exact coverage: the silhouette score compares pixels one for one, so every pixel inside
// a closed mesh must be drawn exactly once, never skipped and never blended twice.
#include <gtest/gtest.h>

#include <random>

#include "RenderTestUtil.h"

using namespace render_test;

namespace {

constexpr int kSize = 100;
// Half-transparent white over transparent black: 128 once, 191 twice.
const Color kHalfWhite{1, 1, 1, 0.5f};

struct Coverage {
  int once = 0, twice = 0, other = 0;
};

Coverage Count(const Image& img) {
  Coverage c;
  for (Color32 p : img.GetPixels()) {
    if (p.a == 0) continue;
    if (p.a == 128)
      ++c.once;
    else if (p.a == 191)
      ++c.twice;
    else
      ++c.other;
  }
  return c;
}

Material HalfMaterial() {
  Material m = ColorMaterial(kHalfWhite);
  m.state.transparent = true;
  m.state.depthWrite = false;
  m.state.cull = CullMode::Off;
  return m;
}

// A grid over [x0, x1] x [y0, y1] whose inner vertices are jittered by up to `jitter` of a
// cell; the outline stays on the given rectangle.
void JitteredGrid(Mesh& mesh, int cells, float x0, float y0, float x1, float y1, float jitter, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-jitter, jitter);
  const float cw = (x1 - x0) / cells, ch = (y1 - y0) / cells;
  std::vector<Vector3> v;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float x = x0 + i * cw, y = y0 + j * ch;
      if (i > 0 && i < cells) x += d(rng) * cw;
      if (j > 0 && j < cells) y += d(rng) * ch;
      v.push_back({x, y, 1.0f});
    }
  std::vector<uint32_t> idx;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      uint32_t a = j * (cells + 1) + i, b = a + 1, dd = a + cells + 1, c = dd + 1;
      // Alternate the diagonal so both directions of shared edges occur.
      if ((i + j) % 2)
        idx.insert(idx.end(), {a, dd, c, a, c, b});
      else
        idx.insert(idx.end(), {a, dd, b, b, dd, c});
    }
  mesh.Clear();
  mesh.SetVertices(v);
  mesh.SetTriangles(idx);
}

Coverage RenderOnce(const Mesh& mesh, CameraView camera) {
  RenderTarget& rt = *camera.target;
  const Material m = HalfMaterial();
  const DrawItem item{&mesh, &m, Matrix4x4::Identity()};
  Renderer renderer;
  renderer.Render(camera, {&item, 1});
  return Count(rt.ColorImage());
}

}  // namespace

TEST(RenderCoverage, AxisAlignedQuadCoversExactlyItsPixels) {
  struct Case {
    float x0, y0, x1, y1;
    int px0, py0, px1, py1;  // expected half-open pixel rect
  } cases[] = {
      {10, 20, 30, 50, 10, 20, 30, 50},
      // Edges through pixel centres: the left and top edges own them, right and bottom do not.
      {10.5f, 20.5f, 20.5f, 50.5f, 10, 21, 20, 51},
      {10.2f, 20.7f, 20.9f, 30.1f, 10, 21, 21, 30},
      {-5, -5, 3, 4, 0, 0, 3, 4},  // partly off the target
  };
  for (const Case& c : cases) {
    RenderTarget rt(kSize, kSize);
    Mesh quad;
    SetRect(quad, c.x0, c.y0, c.x1, c.y1);
    const Coverage cov = RenderOnce(quad, PixelCamera(rt));
    EXPECT_EQ(cov.twice + cov.other, 0);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const bool inside = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
        ASSERT_EQ(rt.ColorImage().GetPixel(x, y).a, inside ? 128 : 0) << x << "," << y << " case x0=" << c.x0;
      }
  }
}

TEST(RenderCoverage, SharedEdgesAreDrawnExactlyOnce) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    RenderTarget rt(kSize, kSize);
    Mesh grid;
    JitteredGrid(grid, 9, 10, 10, 90, 90, 0.2f, seed);
    const Coverage cov = RenderOnce(grid, PixelCamera(rt));
    EXPECT_EQ(cov.twice, 0) << seed;
    EXPECT_EQ(cov.other, 0) << seed;
    EXPECT_EQ(cov.once, 80 * 80) << seed;  // no holes: the outline is the 80 x 80 rectangle
  }
}

TEST(RenderCoverage, ManyTrianglesMeetingAtAPixelCentreDrawItOnce) {
  RenderTarget rt(kSize, kSize);
  // A fan of 37 slices around the centre of pixel (50, 50), corners on a 40 px square.
  std::vector<Vector3> corners;
  const Vector3 c{50.5f, 50.5f, 1};
  const int slices = 37;
  auto rim = [&](int i) {
    float a = -2.0f * kPi * i / slices;  // clockwise
    float s = 40.0f / std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)));
    return Vector3{c.x + std::cos(a) * s * 0.5f, c.y + std::sin(a) * s * 0.5f, 1};
  };
  for (int i = 0; i < slices; ++i) corners.insert(corners.end(), {c, rim(i), rim(i + 1)});
  Mesh fan;
  SetTriangles(fan, corners);
  const Coverage cov = RenderOnce(fan, PixelCamera(rt));
  EXPECT_EQ(cov.twice + cov.other, 0);
  EXPECT_EQ(rt.ColorImage().GetPixel(50, 50).a, 128);
  EXPECT_GT(cov.once, 1200);
}

TEST(RenderCoverage, PerspectiveGridHasNoCracksOrOverlaps) {
  for (unsigned seed = 11; seed <= 13; ++seed) {
    RenderTarget rt(kSize, kSize);
    CameraView cam = PixelCamera(rt);
    cam.projection = Matrix4x4::Perspective(60, 1, 0.1f, 100);
    // Camera turned so the grid is seen at a slant.
    cam.view = Matrix4x4::TRS({0, 0, 3}, Quaternion::Euler(20, 35, 0), {1, 1, 1});
    Mesh grid;
    JitteredGrid(grid, 12, -1, -1, 1, 1, 0.2f, seed);
    const Coverage cov = RenderOnce(grid, cam);
    EXPECT_EQ(cov.twice, 0);
    EXPECT_EQ(cov.other, 0);
    // Every pixel well inside the projected outline is covered.
    const Matrix4x4 vp = cam.projection * cam.view;
    Vector2 s[4];
    const Vector3 outline[4] = {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}};
    for (int i = 0; i < 4; ++i) {
      Vector3 n = vp.MultiplyPoint(outline[i]);
      s[i] = {(n.x + 1) * 0.5f * kSize, (n.y + 1) * 0.5f * kSize};
    }
    float area = 0;
    for (int i = 0; i < 4; ++i) area += s[i].x * s[(i + 1) % 4].y - s[(i + 1) % 4].x * s[i].y;
    const float side = area > 0 ? 1.0f : -1.0f;
    int checked = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Vector2 p{x + 0.5f, y + 0.5f};
        bool deep = true;
        for (int i = 0; i < 4; ++i) {
          const Vector2 a = s[i], e = s[(i + 1) % 4] - s[i];
          const float dist = side * (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / e.Length();
          deep = deep && dist > 1.5f;
        }
        if (!deep) continue;
        ++checked;
        ASSERT_EQ(rt.ColorImage().GetPixel(x, y).a, 128) << x << "," << y;
      }
    EXPECT_GT(checked, 500);
  }
}

TEST(RenderCoverage, SilhouetteIsBinaryAndMatchesTheOutline) {
  RenderTarget rt(kSize, kSize);
  Mesh cylinder;
  BuildCylinder(cylinder, 16, 24, 20, 50);
  const Material silhouette("Silhouette");
  // Side view of radius 20, height 50: the outline is the rectangle [30, 70) x [25, 75).
  const DrawItem item{&cylinder, &silhouette, Matrix4x4::TRS({50, 25, 50}, Quaternion::Euler(0, 17, 0), {1, 1, 1})};
  Renderer renderer;
  renderer.Render(PixelCamera(rt), {&item, 1});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The spin keeps a ring vertex within 0.02 px of each side, so no centre changes side.
      const bool inside = x >= 30 && x < 70 && y >= 25 && y < 75;
      ASSERT_EQ(rt.ColorImage().GetPixel(x, y), inside ? (Color32{255, 255, 255, 255}) : Color32{}) << x << "," << y;
    }
}

// Each row's run of covered pixels is found from the edge functions without visiting the
// pixels one by one; it must be exactly the pixels whose centres pass all three edge
// functions, for triangles narrow and wide, small and reaching far outside the target.
TEST(RenderCoverage, RowRunsMatchTheEdgeFunctionsPixelByPixel) {
  constexpr int kW = 160, kH = 96;
  struct Case {
    const char* name;
    float reach;  // how far outside the target (pixels) the corners may lie
    float size;   // largest extent of a triangle (pixels)
  };
  const Case cases[] = {{"slivers", 0, 3},
                        {"small", 0, 12},
                        {"a few vectors wide", 0, 36},
                        {"wide", 0, 200},
                        {"far outside", 6000, 20000}};
  RenderTarget target(kW, kH);
  const PixelRect viewport{0, 0, kW, kH};
  const Material material = ColorMaterial(Color::White());
  const RasterDraw draw{&material.GetShader(), &material, material.state, false};
  LightingEnvironment lighting;
  std::mt19937 rng(12345);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_real_distribution<float> anchor(-c.reach, kW + c.reach), offset(-c.size, c.size);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
      VertexOutput v[3];
      const float ax = anchor(rng), ay = anchor(rng) * kH / kW;
      for (VertexOutput& o : v) {
        const float x = ax + offset(rng), y = ay + offset(rng);
        o.clipPosition = {2.0f * x / kW - 1.0f, 2.0f * y / kH - 1.0f, 0.0f, 1.0f};
      }
      std::vector<SetupTriangle> tris;
      ClipAndSetUp(v[0], v[1], v[2], {viewport, CullMode::Off, 0, false}, tris);
      for (const SetupTriangle& t : tris) {
        target.Clear(Color::Clear());
        RasterScratch scratch;
        RasterizeRows(t, 0, kH, draw, target, lighting, scratch);
        FlushFragments(scratch, target, lighting);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            const int64_t px = static_cast<int64_t>(x) * kSubPixel + kSubPixel / 2;
            const int64_t py = static_cast<int64_t>(y) * kSubPixel + kSubPixel / 2;
            bool inside = x >= t.minX && x <= t.maxX && y >= t.minY && y <= t.maxY;
            for (int k = 0; k < 3 && inside; ++k) inside = t.edgeA[k] * px + t.edgeB[k] * py + t.edgeC[k] >= 0;
            ASSERT_EQ(target.ColorImage().Row(y)[x].a == 255, inside) << "trial " << trial << " at " << x << "," << y;
          }
        ++checked;
      }
    }
    EXPECT_GT(checked, 50);
  }
}
