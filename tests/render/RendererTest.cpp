#include <gtest/gtest.h>

#include <atomic>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/PixelBlend.h"

using namespace render_test;

namespace {

constexpr int kSize = 64;
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
const Color32 kRed32{255, 0, 0, 255}, kGreen32{0, 255, 0, 255};

// Writes the interpolated texture coordinate as colour, to check interpolation.
class UVShader final : public Shader {
 public:
  UVShader() : Shader("Test/UV") {}
  Color Shade(const Fragment& f, const Material&, const LightingEnvironment&) const override {
    return {f.uv.x, f.uv.y, 0, 1};
  }
};

// Writes the interpolated vertex colour.
class VertexColorShader final : public Shader {
 public:
  VertexColorShader() : Shader("Test/VertexColor") {}
  Color Shade(const Fragment& f, const Material&, const LightingEnvironment&) const override { return f.color; }
};

// Works out its colour once a draw, the material's _Color times the ambient light, and
// shades every pixel of the draw from that; counts how often it is asked to, and how often
// it is left to shade without it.
class PreparedColorShader final : public Shader {
 public:
  PreparedColorShader() : Shader("Test/PreparedColor") {}
  mutable std::atomic<int> prepared{0}, unprepared{0};
  bool PrepareDraw(const Material& m, const LightingEnvironment& l, ShaderDrawState& state) const override {
    ++prepared;
    const Color c = m.GetColor("_Color");
    state.Emplace(Color{c.r * l.ambient.r, c.g * l.ambient.g, c.b * l.ambient.b, 1});
    return true;
  }
  void ShadePrepared(const FragmentBatch& batch, const ShaderDrawState& state, ColorBatch& out) const override {
    const Color c = state.As<Color>();
    for (int i = 0; i < batch.count; ++i) out.r[i] = c.r, out.g[i] = c.g, out.b[i] = c.b, out.a[i] = c.a;
  }
  Color Shade(const Fragment&, const Material&, const LightingEnvironment&) const override {
    ++unprepared;
    return {1, 0, 1, 1};
  }
};

struct Scene {
  RenderTarget rt{kSize, kSize};
  Renderer renderer;
  std::vector<DrawItem> items;
  void Add(const Mesh& mesh, const Material& mat, int layer = 0, int order = 0) {
    items.push_back({&mesh, &mat, Matrix4x4::Identity(), layer, order});
  }
  void Render() { renderer.Render(PixelCamera(rt), items); }
  Color32 At(int x, int y) const { return rt.ColorImage().GetPixel(x, y); }
};

}  // namespace

TEST(RenderDepth, NearerSurfaceWinsWhateverTheDrawOrder) {
  Mesh nearQuad, farQuad;
  SetRect(nearQuad, 10, 10, 40, 40, 2);
  SetRect(farQuad, 20, 20, 50, 50, 5);
  Material red = ColorMaterial(kRed), green = ColorMaterial(kGreen);
  // A later queue forces the far quad to draw second: only the depth test can keep it out.
  green.state.renderQueue = RenderQueue::kGeometry + 1;
  for (bool nearFirst : {true, false}) {
    Scene s;
    if (nearFirst)
      s.Add(nearQuad, red), s.Add(farQuad, green);
    else
      s.Add(farQuad, green), s.Add(nearQuad, red);
    s.Render();
    EXPECT_EQ(s.At(30, 30), kRed32);
    EXPECT_EQ(s.At(45, 45), kGreen32);
  }
}

TEST(RenderDepth, OverlappingTrianglesOfOneMeshKeepTheNearerWhateverTheirOrder) {
  // Two overlapping quads in one mesh, so their pixels are shaded together: the far one
  // must still lose where they overlap, listed before or after the near one.
  for (bool nearFirst : {true, false}) {
    const float zA = nearFirst ? 2.0f : 5.0f, zB = nearFirst ? 5.0f : 2.0f;
    const Vector3 v[] = {{10, 10, zA}, {40, 10, zA}, {40, 40, zA}, {10, 40, zA},
                         {20, 20, zB}, {50, 20, zB}, {50, 50, zB}, {20, 50, zB}};
    const Color a = nearFirst ? kRed : kGreen, b = nearFirst ? kGreen : kRed;
    const Color colors[] = {a, a, a, a, b, b, b, b};
    const uint32_t idx[] = {0, 3, 2, 0, 2, 1, 4, 7, 6, 4, 6, 5};
    Mesh mesh;
    mesh.SetVertices(v);
    mesh.SetColors(colors);
    mesh.SetTriangles(idx);
    Material mat(std::make_shared<VertexColorShader>());
    Scene s;
    s.Add(mesh, mat);
    s.Render();
    EXPECT_EQ(s.At(30, 30), kRed32) << nearFirst;
    EXPECT_EQ(s.At(15, 15), nearFirst ? kRed32 : kGreen32) << nearFirst;
    EXPECT_EQ(s.At(45, 45), nearFirst ? kGreen32 : kRed32) << nearFirst;
  }
}

TEST(RenderDepth, TestAndWriteSwitchesAreHonoured) {
  Mesh nearQuad, farQuad;
  SetRect(nearQuad, 10, 10, 40, 40, 2);
  SetRect(farQuad, 20, 20, 50, 50, 5);
  struct Case {
    bool farTests, nearWrites;
    Color32 overlap;
  } cases[] = {{true, true, kRed32}, {false, true, kGreen32}, {true, false, kGreen32}};
  for (const Case& c : cases) {
    Material red = ColorMaterial(kRed), green = ColorMaterial(kGreen);
    green.state.renderQueue = RenderQueue::kGeometry + 1;
    green.state.depthTest = c.farTests;
    red.state.depthWrite = c.nearWrites;
    Scene s;
    s.Add(nearQuad, red);
    s.Add(farQuad, green);
    s.Render();
    EXPECT_EQ(s.At(30, 30), c.overlap) << c.farTests << c.nearWrites;
  }
}

TEST(RenderDepth, CrossingSurfacesSplitAlongTheirIntersection) {
  // A flat quad at z = 5 and one tilted from z = 1 (left) to z = 9 (right): the tilted one
  // is in front on the left half only.
  Mesh flat, tilted;
  SetRect(flat, 0, 0, 64, 64, 5);
  const Vector3 v[] = {{0, 0, 1}, {64, 0, 9}, {64, 64, 9}, {0, 64, 1}};
  const uint32_t idx[] = {0, 3, 2, 0, 2, 1};
  tilted.SetVertices(v);
  tilted.SetTriangles(idx);
  Material red = ColorMaterial(kRed), green = ColorMaterial(kGreen);
  Scene s;
  s.Add(flat, green);
  s.Add(tilted, red);
  s.Render();
  for (int x = 0; x < 64; ++x) EXPECT_EQ(s.At(x, 30), x < 32 ? kRed32 : kGreen32) << x;
}

TEST(RenderCulling, WindingDecidesWhatEachModeDraws) {
  Mesh clockwise, counter;
  SetTriangles(clockwise, {{10, 10, 1}, {10, 30, 1}, {30, 30, 1}});
  SetTriangles(counter, {{40, 10, 1}, {60, 30, 1}, {40, 30, 1}});
  struct Case {
    CullMode cull;
    bool drawsClockwise, drawsCounter;
  } cases[] = {{CullMode::Back, true, false}, {CullMode::Front, false, true}, {CullMode::Off, true, true}};
  for (const Case& c : cases) {
    Material m = ColorMaterial(kRed);
    m.state.cull = c.cull;
    Scene s;
    s.Add(clockwise, m);
    s.Add(counter, m);
    s.Render();
    EXPECT_EQ(s.At(14, 25) == kRed32, c.drawsClockwise);
    EXPECT_EQ(s.At(44, 25) == kRed32, c.drawsCounter);
  }
}

TEST(RenderClipping, GeometryThroughTheNearPlaneMatchesGeometryInFront) {
  // A floor seen from 1 unit above. Its part behind the camera is clipped away; the
  // picture must equal that of the floor starting in front of the camera (the bottom of
  // the view meets the floor at z = 1.73).
  auto render = [](float zStart) {
    RenderTarget rt(kSize, kSize);
    CameraView cam = PixelCamera(rt);
    cam.projection = Matrix4x4::Perspective(60, 1, 0.3f, 1000);
    cam.view = Matrix4x4::TRS({0, -1, 0}, Quaternion::Identity(), {1, 1, 1});
    Mesh floor;
    const Vector3 v[] = {{-200, 0, zStart}, {200, 0, zStart}, {200, 0, 500}, {-200, 0, 500}};
    const uint32_t idx[] = {0, 3, 2, 0, 2, 1};
    floor.SetVertices(v);
    floor.SetTriangles(idx);
    Material m = ColorMaterial(kRed);
    m.state.cull = CullMode::Off;
    const DrawItem item{&floor, &m, Matrix4x4::Identity()};
    Renderer r;
    r.Render(cam, {&item, 1});
    return rt.ColorImage();
  };
  const Image clipped = render(-50), inFront = render(1.0f);
  EXPECT_EQ(clipped, inFront);
  EXPECT_EQ(clipped.GetPixel(32, 0), kRed32);
  EXPECT_EQ(clipped.GetPixel(32, 63).a, 0);
}

TEST(RenderInterpolation, TextureCoordinatesArePerspectiveCorrect) {
  Shader::Register(std::make_shared<UVShader>());
  RenderTarget rt(kSize, kSize);
  CameraView cam = PixelCamera(rt);
  cam.projection = Matrix4x4::Perspective(60, 1, 0.1f, 100);
  cam.view = Matrix4x4::Identity();
  // A plane receding from z = 1 (bottom) to z = 9 (top), u across, v along.
  Mesh plane;
  const Vector3 v[] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 9}, {-1, 1, 9}};
  const Vector2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const uint32_t idx[] = {0, 3, 2, 0, 2, 1};
  plane.SetVertices(v);
  plane.SetUVs(uv);
  plane.SetTriangles(idx);
  Material m("Test/UV");
  const DrawItem item{&plane, &m, Matrix4x4::Identity()};
  Renderer r;
  r.Render(cam, {&item, 1});
  const float f = 1.0f / std::tan(30.0f * kDeg2Rad);
  int checked = 0;
  for (int y = 0; y < kSize; y += 3)
    for (int x = 0; x < kSize; x += 3) {
      const Color32 p = rt.ColorImage().GetPixel(x, y);
      if (p.a == 0) continue;
      // Ray through the pixel centre meets the plane y = -1 + (z - 1) / 4.
      const float nx = (x + 0.5f) / kSize * 2 - 1, ny = (y + 0.5f) / kSize * 2 - 1;
      const float z = (4 + 1) / (4 * ny / f - 1) * -1;  // solve ny*z/f = -1 + (z - 1) / 4
      const float wx = nx * z / f;
      const float u = (wx + 1) / 2, vv = (z - 1) / 8;
      EXPECT_NEAR(p.r / 255.0f, u, 2.5f / 255) << x << "," << y;
      EXPECT_NEAR(p.g / 255.0f, vv, 2.5f / 255) << x << "," << y;
      ++checked;
    }
  EXPECT_GT(checked, 100);
}

TEST(RenderSorting, TransparentItemsBlendBackToFront) {
  Mesh nearQuad, farQuad;
  SetRect(nearQuad, 10, 10, 40, 40, 2);
  SetRect(farQuad, 10, 10, 40, 40, 5);
  Material red = ColorMaterial({1, 0, 0, 0.5f}, "Sprites/Default"),
           blue = ColorMaterial({0, 0, 1, 0.5f}, "Sprites/Default");
  Scene s;
  s.Add(nearQuad, red);  // submitted first, must still draw last
  s.Add(farQuad, blue);
  s.Render();
  Color32 expected{};
  BlendOver(expected, {0, 0, 1, 0.5f});
  BlendOver(expected, {1, 0, 0, 0.5f});
  EXPECT_EQ(s.At(20, 20), expected);
}

TEST(RenderSorting, OpaqueItemsDrawFrontToBack) {
  // Submitted far first: drawn front to back, the hidden part of the far quad is never shaded.
  Mesh nearQuad, farQuad;
  SetRect(nearQuad, 0, 0, 32, 64, 2);
  SetRect(farQuad, 0, 0, 64, 64, 5);
  Material red = ColorMaterial(kRed), green = ColorMaterial(kGreen);
  Scene s;
  s.Add(farQuad, green);
  s.Add(nearQuad, red);
  s.Render();
  EXPECT_EQ(s.renderer.LastStats().pixelsShaded, 64 * 64);
  EXPECT_EQ(s.At(10, 10), kRed32);
}

// Each draw is prepared once a frame, before its pixels, and every pixel of it is shaded
// from its own state, the draws sorted into another order than they came in and spread
// over several bands.
TEST(RenderShaderState, EachDrawIsShadedFromTheStateItsShaderPreparedForIt) {
  auto shader = std::make_shared<PreparedColorShader>();
  Mesh farQuad, nearQuad;
  SetRect(farQuad, 0, 0, 30, 64, 5);
  SetRect(nearQuad, 34, 0, 64, 64, 2);
  Material red(shader), green(shader);
  red.SetColor("_Color", {1, 0, 0, 1});
  green.SetColor("_Color", {0, 1, 0, 1});
  Scene s;
  s.Add(farQuad, red);
  s.Add(nearQuad, green);
  CameraView cam = PixelCamera(s.rt);
  cam.lighting.ambient = {1, 0.5f, 1, 1};
  for (int frame = 1; frame <= 3; ++frame) {
    s.renderer.Render(cam, s.items);
    EXPECT_EQ(shader->prepared.load(), 2 * frame);
    EXPECT_EQ(shader->unprepared.load(), 0);
    EXPECT_EQ(CountPixels(s.rt.ColorImage(), [](Color32 c) { return c == Color32{255, 0, 0, 255}; }), 30 * 64);
    EXPECT_EQ(CountPixels(s.rt.ColorImage(), [](Color32 c) { return c == Color32{0, 128, 0, 255}; }), 30 * 64);
  }
}

TEST(RenderSorting, SortingOrderOutranksDistanceForTransparentItems) {
  Mesh nearQuad, farQuad;
  SetRect(nearQuad, 10, 10, 40, 40, 2);
  SetRect(farQuad, 10, 10, 40, 40, 5);
  Material red = ColorMaterial({1, 0, 0, 0.5f}, "Sprites/Default"),
           blue = ColorMaterial({0, 0, 1, 0.5f}, "Sprites/Default");
  Scene s;
  s.Add(nearQuad, red, 0, 0);
  s.Add(farQuad, blue, 0, 1);  // higher order: drawn after the nearer one
  s.Render();
  Color32 expected{};
  BlendOver(expected, {1, 0, 0, 0.5f});
  BlendOver(expected, {0, 0, 1, 0.5f});
  EXPECT_EQ(s.At(20, 20), expected);
}

TEST(RenderCamera, CullingMaskAndBadItems) {
  Mesh quad, broken;
  SetRect(quad, 0, 0, 20, 20);
  SetRect(broken, 30, 30, 40, 40);
  const Vector3 fewer[] = {{0, 0, 1}, {1, 0, 1}};
  broken.SetVertices(fewer);  // the triangles now point past the vertices
  Material m = ColorMaterial(kRed);
  Scene s;
  s.Add(quad, m, 3);
  s.items.push_back({nullptr, &m, Matrix4x4::Identity()});
  s.Add(quad, m, 40);
  s.Add(broken, m);
  LogCapture log;
  CameraView cam = PixelCamera(s.rt);
  cam.cullingMask = ~(1u << 3);
  s.renderer.Render(cam, s.items);
  EXPECT_EQ(s.At(5, 5).a, 0);
  EXPECT_EQ(s.renderer.LastStats().drawsRejected, 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  s.renderer.Render(cam, s.items);  // same problems next frame: not repeated
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  cam.cullingMask = 1u << 3;
  s.renderer.Render(cam, s.items);
  EXPECT_EQ(s.At(5, 5), kRed32);

  cam.target = nullptr;
  s.renderer.Render(cam, s.items);
  EXPECT_TRUE(log.Contains("no render target", LogLevel::Error));
}

TEST(RenderCamera, ViewportAndClearFlags) {
  Mesh full;
  SetRect(full, 0, 0, kSize, kSize);
  Material red = ColorMaterial(kRed), green = ColorMaterial(kGreen);
  RenderTarget rt(kSize, kSize);
  rt.Clear(kBlue);
  Renderer r;
  CameraView cam = PixelCamera(rt, kGreen);
  cam.viewport = {0.5f, 0, 0.5f, 1};
  const DrawItem none[1] = {};
  r.Render(cam, {none, 0});
  EXPECT_EQ(rt.ColorImage().GetPixel(10, 10), (Color32{0, 0, 255, 255}));  // outside: untouched
  EXPECT_EQ(rt.ColorImage().GetPixel(40, 10), kGreen32);                   // inside: cleared

  // The full-target quad now maps onto the right half only.
  cam.viewport = {0.5f, 0, 0.5f, 1};
  cam.clearFlags = ClearFlags::Depth;
  const DrawItem item{&full, &red, Matrix4x4::Identity()};
  r.Render(cam, {&item, 1});
  EXPECT_EQ(rt.ColorImage().GetPixel(31, 10), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(rt.ColorImage().GetPixel(32, 10), kRed32);
  EXPECT_EQ(rt.ColorImage().GetPixel(63, 63), kRed32);

  // Nothing keeps the depth of the last frame: a farther quad stays hidden.
  Mesh farFull;
  SetRect(farFull, 0, 0, kSize, kSize, 5);
  cam.clearFlags = ClearFlags::Nothing;
  const DrawItem farItem{&farFull, &green, Matrix4x4::Identity()};
  r.Render(cam, {&farItem, 1});
  EXPECT_EQ(rt.ColorImage().GetPixel(40, 10), kRed32);
  cam.clearFlags = ClearFlags::Depth;
  r.Render(cam, {&farItem, 1});
  EXPECT_EQ(rt.ColorImage().GetPixel(40, 10), kGreen32);
}

TEST(RenderLighting, StandardShaderLightsFacesTowardsTheLight) {
  RenderTarget rt(kSize, kSize);
  CameraView cam = PixelCamera(rt, Color::Black());
  cam.lighting.ambient = {0.1f, 0.1f, 0.1f, 1};
  cam.lighting.light.direction = {0, 0, 1};  // shining along the view
  Mesh box;
  BuildBox(box, {30, 30, 30});
  Material m("Standard");
  m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  m.SetColor("_SpecColor", Color::Black());
  const DrawItem item{&box, &m, Matrix4x4::TRS({32, 32, 50}, Quaternion::Identity(), {1, 1, 1})};
  Renderer r;
  r.Render(cam, {&item, 1});
  // Front face: (ambient + full light) * albedo = 1.1 * 0.5.
  EXPECT_NEAR(rt.ColorImage().GetPixel(32, 32).r, 0.55f * 255, 1.0f);
  cam.lighting.light.direction = {1, 0, 0};  // grazing: ambient only
  r.Render(cam, {&item, 1});
  EXPECT_NEAR(rt.ColorImage().GetPixel(32, 32).r, 0.05f * 255, 1.0f);
}

TEST(RenderCamera, TargetResizedThroughItsImageStillRendersSafely) {
  RenderTarget rt(16, 16);
  rt.ColorImage().Resize(80, 40);  // the depth buffer is still 16 x 16 here
  Mesh quad;
  SetRect(quad, 0, 0, 80, 40);
  Material red = ColorMaterial(kRed);
  const DrawItem item{&quad, &red, Matrix4x4::Identity()};
  LogCapture log;
  Renderer r;
  r.Render(PixelCamera(rt), {&item, 1});
  EXPECT_TRUE(log.Contains("resized", LogLevel::Warning));
  EXPECT_EQ(rt.Depth().size(), 80u * 40u);
  EXPECT_EQ(rt.ColorImage().GetPixel(79, 39), kRed32);
}

TEST(RenderClipping, BrokenAndHugeVerticesAreSurvivable) {
  const float nan = std::nanf(""), big = 1e6f, absurd = 1e30f;
  Mesh mesh;
  SetTriangles(mesh, {{nan, 0, 1},
                      {0, 10, 1},
                      {10, 10, 1},  // dropped
                      {-big, -big, 1},
                      {-big, big, 1},
                      {big, big, 1},  // clipped to the guard band
                      {-absurd, 0, 1},
                      {0, absurd, 1},
                      {absurd, -absurd, 1},  // no precision left: anything but a crash
                      {0, 0, 1},
                      {0, 0, 1},
                      {5, 5, 1}});  // degenerate
  Material m = ColorMaterial(kRed);
  m.state.cull = CullMode::Off;
  Scene s;
  s.Add(mesh, m);
  s.Render();
  // The guard-band triangle covers every pixel above the diagonal y = x.
  EXPECT_EQ(s.At(2, 60), kRed32);
  EXPECT_EQ(s.At(60, 61), kRed32);
}

TEST(RenderInterpolation, TexturedQuadMapsTexelsOntoPixelsOneToOne) {
  Image img(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      img.SetPixel(x, y, {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 9, 255});
  auto tex = std::make_shared<Texture>(img, FilterMode::Point);
  for (const char* shader : {"Unlit/Texture", "Sprites/Default"}) {
    Material m(shader);
    m.SetTexture("_MainTex", tex);
    Mesh quad;
    SetRect(quad, 20, 30, 28, 38);
    Scene s;
    s.Add(quad, m);
    s.Render();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(s.At(20 + x, 30 + y), img.GetPixel(x, y)) << shader << " " << x << "," << y;
  }
}
