// The paint tools: the colour mask's channels, the tool's hover and squash, the wipe
// between zones.
#include <gtest/gtest.h>

#include "../render/RenderTestUtil.h"
#include "Finishing/ColorMask.h"

namespace {

using namespace render_test;

TEST(ColorMaskShader, VertexColoursPickTheChannelThatTintsEachPart) {
  RenderTarget target(8, 4);
  Mesh mesh;
  SetRect(mesh, 0, 0, 8, 4);
  // Left half red (channel r), right half green (channel g).
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  const Color colours[] = {red, green, green, red};
  mesh.SetColors(colours);
  Material m(ColorMaskShader::Get());
  m.SetColor("_R", {0.9f, 0.1f, 0.1f, 1});
  m.SetColor("_G", {0.1f, 0.1f, 0.9f, 1});
  m.SetColor("_B", {0, 1, 0, 1});
  m.state.cull = CullMode::Off;
  CameraView cam = PixelCamera(target);
  Renderer renderer;
  const DrawItem item{&mesh, &m, Matrix4x4::Identity()};
  renderer.Render(cam, {&item, 1});
  const Color32 left = target.ColorImage().GetPixel(0, 2), right = target.ColorImage().GetPixel(7, 2);
  EXPECT_GT(left.r, 2 * left.b) << int(left.r) << "," << int(left.g) << "," << int(left.b);
  EXPECT_GT(right.b, 2 * right.r) << int(right.r) << "," << int(right.g) << "," << int(right.b);
  EXPECT_LT(left.g, 60);  // the b channel's green never shows: no vertex asks for it
}

// The batch path reads the fragment arrays directly: the very bits of the per-fragment path
// in every lane, lit or not, under either camera, on back faces, with a zero normal.
TEST(ColorMaskShader, BatchShadingGivesThePixelPathsBits) {
  Material m(ColorMaskShader::Get());
  m.SetColor("_R", {0.9f, 0.1f, 0.1f, 1});
  m.SetColor("_G", {0.1f, 0.2f, 0.9f, 1});
  m.SetColor("_B", {0.3f, 1, 0.05f, 1});
  FragmentBatch batch;
  Fragment frags[FragmentBatch::kCapacity];
  const int n = 29;
  batch.count = n;
  for (int i = 0; i < n; ++i) {
    const float s = static_cast<float>(i);
    Fragment f;
    f.worldPosition = {0.1f * s - 1.5f, 0.3f, -0.02f * s};
    f.worldNormal = i == 4 ? Vector3{0, 0, 0} : Vector3{std::cos(0.4f * s), 0.3f - 0.05f * s, std::sin(0.4f * s)};
    f.color = {0.8f - 0.03f * s, 0.02f * s, i % 3 == 0 ? 1.0f : 0.0f, 0.5f};
    frags[i] = f;
    batch.posX[i] = f.worldPosition.x, batch.posY[i] = f.worldPosition.y, batch.posZ[i] = f.worldPosition.z;
    batch.normalX[i] = f.worldNormal.x, batch.normalY[i] = f.worldNormal.y, batch.normalZ[i] = f.worldNormal.z;
    batch.r[i] = f.color.r, batch.g[i] = f.color.g, batch.b[i] = f.color.b, batch.a[i] = f.color.a;
  }
  for (int mode = 0; mode < 4; ++mode) {
    LightingEnvironment l;
    l.light.enabled = mode != 0;
    l.cameraPosition = {0.5f, 4, -3};
    l.cameraForward = Vector3{0, -1, 0.6f}.Normalized();
    l.orthographic = mode == 2;
    for (int i = 0; i < n; ++i) frags[i].frontFacing = mode != 3;
    batch.frontFacing = mode != 3;
    Color expected[FragmentBatch::kCapacity];
    ColorBatch got;
    m.GetShader().ShadeSpan({frags, static_cast<size_t>(n)}, m, l, expected);
    m.GetShader().ShadeBatch(batch, m, l, got);
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(got.r[i] == expected[i].r && got.g[i] == expected[i].g && got.b[i] == expected[i].b &&
                  got.a[i] == expected[i].a)
          << "mode " << mode << " fragment " << i;
  }
}

}  // namespace

#include <cmath>

#include "Finishing/Brush.h"
#include "Finishing/BrushMovementDatas.h"
#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Finishing/StencilQuad.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TexturePainter.h"
#include "Finishing/ZonePicture.h"
#include "Game/GameEvents.h"
#include "Lathe/WoodShader.h"
#include "Lathe/WoodVisual.h"
#include "Scenes/WoodLooks.h"
#include "engine/core/Log.h"
#include "engine/scene/MeshComponents.h"
#include "support/TestWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(BrushMovement, TheToolStandsStraightOutFromTheAxisOfThePiece) {
  // The piece's axis along world -x through the origin, as on the lathe.
  const Vector3 origin{0.5f, 0.4f, 0.15f}, axis{-2, 0, 0};  // not unit: it is normalised
  const struct {
    Vector3 point, expected;
  } cases[] = {
      {{0.2f, 0.6f, 0.15f}, {0, 1, 0}},     // on top
      {{-0.4f, 0.4f, -0.15f}, {0, 0, -1}},  // on the near side, far along the piece
      {{0.0f, 0.5f, 0.25f}, {0, 0.7071f, 0.7071f}},
      {{0.1f, 0.4f, 0.15f}, {0, 1, 0}},  // on the axis itself: the fallback
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.x);
    ExpectNear(OutFromAxis(c.point, origin, axis, {0, 1, 0}), c.expected);
  }
}

TEST(BrushMovement, TheToolGlidesToItsHoverPointFacingTheSurfaceAndNeverOvershoots) {
  const Vector3 point{0.1f, 0.6f, 0.2f}, normal{0, 1, 0}, up{1, 0, 0};
  BrushPose pose{{0.6f, 1.5f, -0.4f}, Quaternion::Identity()};
  const Vector3 target = point + normal * 0.3f;
  float last = Vector3::Distance(pose.position, target);
  for (int frame = 0; frame < 60; ++frame) {
    pose = HoverStep(pose, point, normal, 0.3f, up, 1.0f / 60, 10, 10);
    const float d = Vector3::Distance(pose.position, target);
    EXPECT_LE(d, last + 1e-6f);  // closer every frame
    last = d;
  }
  EXPECT_LT(last, 0.01f);
  ExpectNear(pose.rotation * Vector3{0, 0, 1}, -normal, 0.01f);  // pointing at the surface
  ExpectNear(pose.rotation * Vector3{0, 1, 0}, up, 0.01f);
  // A long frame lands exactly there rather than past it; a zero or broken one moves nothing.
  const BrushPose jumped = HoverStep({{0, 0, 0}, Quaternion::Identity()}, point, normal, 0.3f, up, 1.0f, 10, 500);
  ExpectNear(jumped.position, target);
  for (float dt : {0.0f, -1.0f, std::nanf("")}) {
    const BrushPose still = HoverStep(pose, point, normal, 0.3f, up, dt, 10, 10);
    ExpectNear(still.position, pose.position, 0);
  }
}

class PaintToolTest : public TestWorld {
 protected:
  Painter* painter = nullptr;
  std::shared_ptr<BrushMovementDatas> spray = std::make_shared<BrushMovementDatas>();
  std::shared_ptr<BrushMovementDataBrush> brush = std::make_shared<BrushMovementDataBrush>();
  void SetUp() override {
    TestWorld::SetUp();
    spray->_Distance = 0.3f;
    brush->_Distance = 0.05f;
    Load([this](engine::Scene& s) {
      auto* o = s.CreateObject("Painting");
      auto* manager = o->AddComponent<PaintingManager>();
      auto* visual = s.CreateObject("Painter", &o->transform());
      painter = visual->AddComponent<Painter>();
      s.CreateObject("ToolHolder", &visual->transform());
      manager->painter = painter;
      painter->brushDatas = BrushDatas::Default();
      auto& models = painter->brushDatas.m_BrushModels;
      models[0]._BrushMovementDatas = spray;
      models[1]._BrushMovementDatas = brush;
      models[2]._BrushMovementDatas = nullptr;
      models[2]._WithRV = false;
      // Each tool a squashable part under its root.
      for (BrushModel& m : models)
        m._BrushPrefab = {"Tool", [](engine::GameObject& g) {
                            auto* b = g.AddComponent<Brush>();
                            auto* part = g.scene().CreateObject("Squash", &g.transform());
                            b->_SkinnedMeshRenderer = part->AddComponent<BrushSquash>();
                            b->_SkinnedMeshRenderer->pressedScale = {1, 1, 0.5f};
                          }};
      models[1]._BrushRotationOffset = {0, -50, 0};
    });
    Step();
  }
};

TEST_F(PaintToolTest, SelectingABrushShowsItsToolAloneAndBindsItsMovement) {
  painter->SetBrush(0);
  ASSERT_EQ(painter->brushModels.size(), 3u);
  for (int pick : {1, 0, 2}) {
    SCOPED_TRACE(pick);
    painter->SetBrush(pick);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(painter->brushModels[static_cast<size_t>(i)]->gameObject().activeSelf(), i == pick);
    EXPECT_EQ(painter->brushActive, painter->brushModels[static_cast<size_t>(pick)]);
  }
  // Only the selected brush's movement data is bound to the painter.
  EXPECT_EQ(spray->m_Painter, nullptr);
  EXPECT_EQ(brush->m_Painter, nullptr);
  painter->SetBrush(1);
  EXPECT_EQ(brush->m_Painter, painter);
  EXPECT_FLOAT_EQ(painter->Distance(), 0.05f);
  const Vector3 tilt = painter->ToolHolder()->localRotation() * Vector3{0, 0, 1};
  EXPECT_NEAR(tilt.x, std::sin(-50 * engine::kDeg2Rad), 1e-4f);
  painter->SetBrush(0);
  EXPECT_EQ(brush->m_Painter, nullptr);
  EXPECT_EQ(spray->m_Painter, painter);
}

TEST_F(PaintToolTest, TheToolSquashesInAQuarterSecondWhilePaintingAndLetsGoAfter) {
  painter->SetBrush(0);
  BrushSquash* squash = painter->brushActive->_SkinnedMeshRenderer;
  const float rest = squash->transform().localScale().z;
  Step();  // each call below is one more frame of paint flowing (1/60 s)
  for (int f = 0; f < 8; ++f) painter->BlendshapeBrush(true, 400);
  EXPECT_NEAR(squash->GetBlendShapeWeight(), 8 * 400.0f / 60, 0.01f);
  for (int f = 0; f < 10; ++f) painter->BlendshapeBrush(true, 400);
  EXPECT_FLOAT_EQ(squash->GetBlendShapeWeight(), 100);  // full after a quarter of a second
  EXPECT_NEAR(squash->transform().localScale().z, rest * 0.5f, 1e-5f);
  // Not painting: every frame lets it out again.
  Step(20);
  EXPECT_FLOAT_EQ(squash->GetBlendShapeWeight(), 0);
  EXPECT_NEAR(squash->transform().localScale().z, rest, 1e-5f);
}

TEST_F(PaintToolTest, ABrushWithoutMovementDataIsLoggedAndTheToolStaysPut) {
  painter->SetBrush(2);
  const Vector3 before = painter->transform().position();
  engine::LogCapture log;
  painter->UpdatePosition({0, 0.6f, 0});
  EXPECT_TRUE(log.Contains("Movement data can't be NULL", engine::LogLevel::Error));
  ExpectNear(painter->transform().position(), before, 0);
  // With data the tool moves a tenth of a frame's way towards the hover point each frame.
  painter->SetBrush(0);
  Step();
  painter->UpdatePosition({0, 0.6f, 0});
  EXPECT_LT(Vector3::Distance(painter->transform().position(), {0, 0.9f, 0}), Vector3::Distance(before, {0, 0.9f, 0}));
}

// The zone wipe and the pause in painting around it, on a scene with the zones, the wipe,
// a painted piece and the painter.
class ZoneWipeTest : public TestWorld {
 protected:
  StencilTextureManager* zones = nullptr;
  StencilQuad* wipe = nullptr;
  Painter* painter = nullptr;
  std::shared_ptr<engine::Material> woodMat;
  std::shared_ptr<engine::Texture> canvas = std::make_shared<engine::Texture>(engine::Image(8, 8));
  void SetUp() override {
    TestWorld::SetUp();
    woodMat = Scenes::MakeWoodLook(EWoodType::WOOD).baseMat;
    Load([this](engine::Scene& s) {
      zones = s.CreateObject("Zones")->AddComponent<StencilTextureManager>();
      zones->m_VarnishTexture = canvas;
      auto* w = s.CreateObject("Wipe");
      auto* sheet = s.CreateObject("Sheet", &w->transform());
      sheet->AddComponent<engine::MeshFilter>();
      wipe = w->AddComponent<StencilQuad>();
      wipe->m_Quad = &sheet->transform();
      wipe->m_QuadRenderer = sheet->AddComponent<engine::MeshRenderer>();
      wipe->m_QuadRenderer->setMaterial(std::make_shared<engine::Material>("Sprites/Default"));
      auto* piece = s.CreateObject("Piece");
      piece->AddComponent<engine::MeshRenderer>()->setMaterial(woodMat);
      piece->AddComponent<WoodVisual>();
      painter = s.CreateObject("Painter")->AddComponent<Painter>();
    });
    Step();
    zones->SetUpZones(MakeZonePicture({0.5f, 0.75f}, 8), "test");
  }
  float Threshold() const { return woodMat->GetFloat(WoodShaderProps::PaintTreshold, 0); }
};

TEST_F(ZoneWipeTest, TheWipeHidesThePieceBakesBehindItAndRevealsTheNextZoneBeforePaintResumes) {
  std::vector<std::string> heard;
  engine::ScopedSubscription a =
      StencilQuad::EventOnMovingFinish.Subscribe([&](bool shown) { heard.push_back(shown ? "moved in" : "hiding"); });
  engine::ScopedSubscription b = StencilTextureManager::EventOnStepOver.Subscribe([&] { heard.push_back("baked"); });
  engine::ScopedSubscription c =
      WoodVisual::OnTresholdStepReached.Subscribe([&](bool) { heard.push_back("zone shown"); });
  canvas->GetImage().Fill({200, 10, 10, 255});
  zones->OnNextStepClicked();
  EXPECT_FALSE(painter->CanPaint());  // stamps stop at once
  EXPECT_TRUE(wipe->Shown());
  zones->OnNextStepClicked();  // a second press during the wipe changes nothing
  // Checkpoints through the wipe (seconds after the press): shown, wipe x, x scale, zone.
  const struct {
    float at;
    bool shown;
    float x, scale;
    int zone;
  } marks[] = {
      {0.25f, true, 0, 0.75f, 0},   // growing over the piece, easing out
      {0.75f, true, 0.75f, 1, 0},   // sliding off to the right
      {1.15f, false, 1, 1, 1},      // hidden: the zone is baked and the next one set
      {1.55f, true, -0.25f, 1, 1},  // the reveal slides in from the left
      {2.05f, true, 0, 0.25f, 1},   // and shrinks away
      {2.6f, false, 0, 0, 1},
  };
  float t = 0;
  for (const auto& m : marks) {
    SCOPED_TRACE(m.at);
    while (t + 1e-4f < m.at) Step(), t += kDt;
    EXPECT_EQ(wipe->Shown(), m.shown);
    EXPECT_NEAR(wipe->WipeX(), m.x, 0.04f);
    EXPECT_NEAR(wipe->WipeScaleX(), m.scale, 0.04f);
    EXPECT_EQ(zones->CurrentStencilIndex(), m.zone);
    EXPECT_NEAR(wipe->QuadLocalX(), m.at < 1.2f ? 0.5f : -0.5f, 1e-6f);
  }
  // The paint swept away under the wipe and came back after it; then painting resumes.
  EXPECT_FLOAT_EQ(Threshold(), 0);
  EXPECT_TRUE(painter->CanPaint());
  EXPECT_FALSE(zones->Stepping());
  EXPECT_EQ(heard, (std::vector<std::string>{"hiding", "baked", "moved in", "zone shown"}));
  EXPECT_EQ(canvas->GetImage().GetPixel(3, 2).a, 255);  // the canvas is the test's to clear
}

TEST_F(ZoneWipeTest, PaintIsHiddenWhileTheWipeRunsAndPaintingWaitsForTheWholeReveal) {
  zones->OnNextStepClicked();
  Step(40);  // 0.67 s: the hide's fade is over
  EXPECT_FLOAT_EQ(Threshold(), 1);
  bool resumedEarly = false;
  for (int f = 0; f < 150 && !painter->CanPaint(); ++f) {
    Step();
    resumedEarly |= painter->CanPaint() && Threshold() > 0;
  }
  EXPECT_TRUE(painter->CanPaint());
  EXPECT_FALSE(resumedEarly);
  // The last zone offers no further step.
  zones->OnNextStepClicked();
  Step(200);
  EXPECT_TRUE(zones->IsOnLastStep());
  zones->OnNextStepClicked();
  EXPECT_FALSE(wipe->Shown());
  EXPECT_FALSE(zones->Stepping());
  EXPECT_TRUE(painter->CanPaint());
}

}  // namespace

#include "Finishing/PaintStamp.h"
#include "support/HeapCounter.h"

namespace {

TEST(PaintStampHeap, AStampWiderThanAnyBeforeAllocatesNothing) {
  if (!heap_counter::Available()) GTEST_SKIP() << "no heap counter in this build";
  engine::Image canvas(512, 512);
  const engine::Image sprite(16, 16, engine::Color32{255, 255, 255, 255});
  // A first narrow stamp may set up what stamping needs; nothing after it allocates,
  // however wide (a stamp on a thin part of the piece is wide around it).
  ASSERT_TRUE(StampCanvas(canvas, sprite, {0.5f, 0.5f}, {0.05f, 0.01f}, {200, 20, 20, 128}));
  for (float width : {0.1f, 0.4f, 0.9f, 1.0f}) {
    heap_counter::Start();
    const bool painted = StampCanvas(canvas, sprite, {0.3f, 0.5f}, {0.05f, width}, {200, 20, 20, 128});
    const long allocs = heap_counter::Stop();
    EXPECT_TRUE(painted);
    EXPECT_EQ(allocs, 0) << "width " << width;
  }
}

}  // namespace
