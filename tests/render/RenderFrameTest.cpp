// Whole frames: the same bytes whatever the number of threads, and no heap traffic once
// the first frames have sized the buffers.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Text.h"
#include "support/HeapCounter.h"

using namespace render_test;

namespace {

// A small carving-like frame: background, a spinning lit textured piece, a chisel, a
// transparent quad, a sprite, a button and a label. The piece has enough triangles and
// edges to be shaded, set up and smoothed in several jobs.
struct Frame {
  RenderTarget rt{120, 200};
  Texture background, sprite;
  std::shared_ptr<Texture> grain;
  Mesh piece, chisel, glass;
  Material wood{"Standard"}, steel{"Standard"}, tint{"Sprites/Default"};
  std::vector<DrawItem> items;
  std::vector<Vector3> rest;
  CameraView cam;
  Renderer renderer;
  // When set, the renderer's last pass is drawn in these row ranges, in this order.
  std::vector<std::pair<int, int>> lastPassRows;

  Frame(JobPool& pool, bool smoothEdges) : renderer(pool) {
    Image bg(rt.Width(), rt.Height());
    for (int y = 0; y < bg.Height(); ++y)
      for (int x = 0; x < bg.Width(); ++x)
        bg.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255});
    background = Texture(bg);
    Image g(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) g.SetPixel(x, y, {static_cast<uint8_t>(150 + (x * 7 + y * 13) % 90), 100, 60, 255});
    grain = std::make_shared<Texture>(g, FilterMode::Bilinear, WrapMode::Repeat);
    Image s(8, 8, {255, 200, 0, 160});
    sprite = Texture(s);

    BuildCylinder(piece, 48, 40, 0.6f, 3);
    rest.assign(piece.Vertices().begin(), piece.Vertices().end());
    BuildBox(chisel, {1.2f, 0.2f, 0.2f});
    BuildQuad(glass, 1.5f, 1.0f);
    wood.SetTexture("_MainTex", grain);
    steel.SetColor("_Color", {0.6f, 0.6f, 0.7f, 1});
    tint.SetColor("_Color", {0.2f, 0.5f, 1, 0.4f});

    cam.target = &rt;
    cam.clearFlags = ClearFlags::Depth;
    cam.edgeAntialiasing = smoothEdges;
    cam.projection = Matrix4x4::Perspective(35, 0.6f, 0.3f, 50);
    cam.view = Matrix4x4::TRS({0, 0, 8}, Quaternion::Identity(), {1, 1, 1});
    items.resize(3);
  }

  void Draw(int frame) {
    // The piece is carved a little every frame: new vertices, same count.
    std::vector<Vector3>& v = rest;
    for (Vector3& p : v) p.x *= 0.999f, p.z *= 0.999f;
    piece.SetVertices(v);
    piece.RecalculateNormals();
    items[0] = {&piece, &wood, Matrix4x4::TRS({0, -1.5f, 0}, Quaternion::Euler(0, 7.0f * frame, 0), {1, 1, 1})};
    items[1] = {&chisel, &steel, Matrix4x4::TRS({-1, 0.2f, -0.3f}, Quaternion::Euler(0, 0, -15), {1, 1, 1})};
    items[2] = {&glass, &tint, Matrix4x4::TRS({0.3f, 0.5f, -1}, Quaternion::Identity(), {1, 1, 1})};
    Image& screen = rt.ColorImage();
    DrawImage(screen, background, {0, 0, 120, 200});
    if (lastPassRows.empty()) {
      renderer.Render(cam, items);
    } else if (renderer.RenderAllButLastPass(cam, items)) {
      for (auto [y0, y1] : lastPassRows) renderer.FillRows(y0, y1);
      renderer.FinishRows();
    }
    DrawSprite(screen, sprite, {10, 170, 20, 20}, {0, 0, 1, 1}, Color::White(), 25.0f);
    FillRoundedRect(screen, {30, 10, 60, 24}, 8, {0.2f, 0.7f, 0.3f, 1});
    DrawText(screen, Font::Default(), "Lv 3  $120", {60, 150}, 16, Color::White(), TextAlign::Center);
  }
};

}  // namespace

TEST(RenderFrame, SameBytesWhateverTheThreadCount) {
  for (bool smoothEdges : {false, true}) {
    Image reference;
    for (int threads : {1, 2, 3, 8}) {
      JobPool pool(threads);
      Frame f(pool, smoothEdges);
      for (int frame = 0; frame < 3; ++frame) f.Draw(frame);
      if (reference.Empty()) {
        reference = f.rt.ColorImage();
        // The frame really has the piece in it, not just the background.
        EXPECT_GT(f.renderer.LastStats().pixelsShaded, 3000);
        if (smoothEdges) {
          EXPECT_GT(f.renderer.LastStats().edgePixels, 50);
        }
      } else {
        EXPECT_EQ(f.rt.ColorImage(), reference) << threads << " threads, smoothing " << smoothEdges;
      }
    }
  }
}

TEST(RenderFrame, LastPassInRowRangesMatchesOneGo) {
  // Ranges that cut bands in the middle, reach past the picture and come in any order.
  const std::vector<std::pair<int, int>> pieces[] = {
      {{0, 200}},
      {{150, 260}, {-5, 7}, {7, 45}, {45, 46}, {46, 150}},
      {{100, 200}, {0, 100}},
  };
  for (bool smoothEdges : {false, true}) {
    JobPool pool(2);
    Frame whole(pool, smoothEdges);
    for (int frame = 0; frame < 2; ++frame) whole.Draw(frame);
    const RenderStats& expected = whole.renderer.LastStats();
    for (const auto& rows : pieces) {
      Frame split(pool, smoothEdges);
      split.lastPassRows = rows;
      for (int frame = 0; frame < 2; ++frame) split.Draw(frame);
      const RenderStats& got = split.renderer.LastStats();
      EXPECT_EQ(split.rt.ColorImage(), whole.rt.ColorImage()) << rows.size() << " ranges, smoothing " << smoothEdges;
      EXPECT_EQ(got.pixelsShaded, expected.pixelsShaded);
      EXPECT_EQ(got.trianglesSetUp, expected.trianglesSetUp);
      EXPECT_EQ(got.edgePixels, expected.edgePixels);
    }
  }
}

TEST(RenderFrame, NoAllocationOnceWarmedUp) {
  JobPool pool(4);
  Frame f(pool, false);
  f.Draw(0);
  f.Draw(1);
  if (!heap_counter::Available()) GTEST_SKIP() << "allocation counting is not available in this build";
  heap_counter::Start();
  for (int frame = 2; frame < 6; ++frame) f.Draw(frame);
  EXPECT_EQ(heap_counter::Stop(), 0);
}
