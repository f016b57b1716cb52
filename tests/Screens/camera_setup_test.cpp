// What the camera set-up does at scene start: the lens and the drag sensitivity (scaled
// outside painting), the silhouette holder's size, the background colour, and the idle
// sway of a rig that stops and squares up when the level starts.
#include <cmath>

#include "Game/GameManager.h"
#include "Lathe/DragReader.h"
#include "Lathe/HelperSprites.h"
#include "UI/RigSway.h"
#include "UI/VirtualCamerasManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraRig.h"
#include "support/TestWorld.h"

namespace {

class CameraSetupTest : public TestWorld {};

// With a lens angle of 14 the factor is 60 / 14, about 4.29. It drops to 1 while painting and
// returns afterwards.
TEST_F(CameraSetupTest, DragsAreScaledBySixtyOverTheLensAngleOutsidePainting) {
  DragReader* reader = nullptr;
  HelperSprites* helper = nullptr;
  engine::CameraRig* lens = nullptr;
  Load([&](engine::Scene& s) {
    s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    reader = s.CreateObject("DragReader")->AddComponent<DragReader>();
    helper = s.CreateObject("HelperSprites")->AddComponent<HelperSprites>();
    auto* rig = s.CreateObject("InGameCamera");
    lens = rig->AddComponent<engine::CameraRig>();
    auto* ortho = s.CreateObject("Cameras")->AddComponent<OrthoCameraManager>();
    ortho->FOV = 14;
    ortho->cinemaCam = rig;
    ortho->shapeScale = {0.97f, 1, 1};
  });
  // One frame lets the components start, which is when the lens, the sensitivity and the holder's
  // size are set.
  Step(1);
  EXPECT_FLOAT_EQ(lens->lens.fieldOfView, 14);
  EXPECT_NEAR(reader->sensivity, 60.0f / 14.0f, 1e-5);
  EXPECT_NEAR(helper->transform().localScale().x, 0.97f, 1e-6);
  GameManager::EventOnPainting.Fire();
  // Read with no frame in between, so the event itself must change the sensitivity.
  EXPECT_NEAR(reader->sensivity, 1.0f, 1e-5);
  GameManager::EventOnPaintingEnd.Fire();
  EXPECT_NEAR(reader->sensivity, 60.0f / 14.0f, 1e-5);
}

TEST_F(CameraSetupTest, TheBackgroundIsOneOfItsColours) {
  engine::Camera* cam = nullptr;
  const std::vector<engine::Color> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  Load([&](engine::Scene& s) {
    cam = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    // Grey is not among the colours on offer, so a background left untouched fails the test.
    cam->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    s.CreateObject("Background")->AddComponent<BackgroundManager>()->colors = colors;
  });
  Step(1);
  bool found = false;
  // Which colour is picked is not fixed, so a match with one of the three is enough. Alpha is left
  // out of the comparison.
  for (const engine::Color& c : colors)
    found = found || (c.r == cam->backgroundColor.r && c.g == cam->backgroundColor.g && c.b == cam->backgroundColor.b);
  EXPECT_TRUE(found);
}

TEST_F(CameraSetupTest, AnIdleRigSwaysUntilTheLevelStartsThenSquaresUp) {
  engine::GameObject* holder = nullptr;
  RigSway* sway = nullptr;
  Load([&](engine::Scene& s) {
    holder = s.CreateObject("StartMenuCamera");
    sway = holder->AddComponent<RigSway>();
    holder->AddComponent<VirtualCameraMover>()->animation = sway;
  });
  Step(60);
  // Despite its name this gives the cosine of half the turn: 1 means squared up, and smaller means
  // turned further. The absolute value is needed because a quaternion and its negative are the
  // same rotation.
  const auto angle = [&] {
    return std::fabs(engine::Quaternion::Dot(holder->transform().rotation(), engine::Quaternion::Identity()));
  };
  EXPECT_LT(angle(), 1.0f - 1e-9f) << "it sways";
  GameManager::EventOnStartGame.Fire();
  EXPECT_FALSE(sway->enabled());
  // Switching the sway off does not have to square the rig at once, so it gets a second to come
  // back.
  Step(60);
  EXPECT_NEAR(angle(), 1.0f, 1e-6);
}

}  // namespace
