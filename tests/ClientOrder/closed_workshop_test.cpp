// The closed workshop of the client-timer variant: with nobody queued the closed sign slides
// down, the lumberjack walks in, the view swings to its own rig and the play button goes;
// when a campaign brings clients back all of it leaves again. The order bubble's billboard.
#include <cmath>
#include <functional>

#include "ClientFixture.h"
#include "ClientOrder/ClientPanel.h"
#include "ClientOrder/FaceCamera.h"
#include "ClientOrder/LumberJack.h"
#include "UI/MenusManager.h"
#include "UI/VirtualCamerasManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraRig.h"
#include "engine/storage/Settings.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Runs a level with an empty client queue and checks what appears for it and what leaves once
// clients return, then checks that an object carrying `FaceCamera` takes on the camera's
// orientation. `LaunchClosed` empties the queue, hands the scene-building step to the fixture's
// `configure` and launches; the tests then advance frames and read heights, positions and active
// flags through the pointers that step filled. The billboard tests need no client managers, so
// they build their small scenes straight on `TestWorld`.
class ClosedWorkshopTest : public ClientFixture {
 protected:
  ClientPanel* panel = nullptr;
  LumberJack* jack = nullptr;
  VirtualCamerasManager* cams = nullptr;
  engine::GameObject* startRig = nullptr;
  engine::GameObject* noClientRig = nullptr;

  void LaunchClosed(const std::string& cohort) {
    // Written before `Launch`, because the first frame, which `Launch` itself steps, already
    // builds the queue.
    engine::Settings::SetInt("ClientCount", 0);
    // `Launch` calls this while the scene is being built, after it has set `gm`, so the scene can
    // be reached through `gm` and these objects exist before the first frame.
    configure = [this] {
      engine::Scene& s = gm->gameObject().scene();
      auto* camObj = s.CreateObject("Main Camera");
      camObj->AddComponent<engine::Camera>();
      camObj->AddComponent<engine::CameraBrain>()->defaultBlendTime = 0.5f;
      cams = s.CreateObject("Cameras")->AddComponent<VirtualCamerasManager>();
      auto rig = [&s](const char* name) {
        auto* r = s.CreateObject(name);
        r->AddComponent<engine::CameraRig>();
        return r;
      };
      // The manager and the test keep the same rig, so a switch made by the manager shows in the
      // rig's active flag.
      cams->StartMenuCamera = startRig = rig("StartMenuCamera");
      cams->ClientOrderCamera = rig("ClientOrderCamera");
      cams->NoClientOrderCamera = noClientRig = rig("NoClientOrderCamera");
      auto* menuObj = s.CreateObject("Menus");
      menuObj->AddComponent<engine::ui::CanvasGroup>();
      menuObj->AddComponent<MenusManager>();
      panel = s.CreateObject("ClientPanel")->AddComponent<ClientPanel>();
      auto* jackObj = s.CreateObject("LumberJack");
      // The start x is also where the lumberjack must be once he has left, so the -2.4 checked at
      // the end of the first test has to change with it.
      jackObj->transform().setPosition({-2.4f, 0, 0});
      jack = jackObj->AddComponent<LumberJack>();
    };
    Launch(cohort);
  }
};

TEST_F(ClosedWorkshopTest, WithNoClientTheSignAndTheLumberjackComeAndACampaignSendsThemAway) {
  LaunchClosed("ClientTimer");
  EXPECT_FLOAT_EQ(panel->Height(), ClientPanel::kHiddenHeight);
  EXPECT_FALSE(jack->gameObject().activeSelf()) << "hidden from the first frame";
  EXPECT_TRUE(startRig->activeSelf());
  Step(30);  // the client-start step finds the queue empty
  ASSERT_FALSE(clients->HasClient());
  EXPECT_TRUE(noClientRig->activeSelf());
  EXPECT_FALSE(startRig->activeSelf());
  EXPECT_TRUE(jack->gameObject().activeSelf());
  // He walks towards larger x: after 30 frames he is active but short of his place, and 60 frames
  // later he must stand on it.
  EXPECT_LT(jack->transform().position().x, LumberJack::kShownX) << "still walking in";
  Step(60);
  EXPECT_NEAR(panel->Height(), ClientPanel::kShownHeight, 1e-4);
  EXPECT_NEAR(jack->transform().position().x, LumberJack::kShownX, 1e-4);

  // No frame is stepped before the next checks, so the queue must be refilled and the rigs swapped
  // within this call; only the sign and the lumberjack take time to leave.
  timer->OnCampaignLaunched(false);
  ASSERT_TRUE(clients->HasClient());
  EXPECT_TRUE(startRig->activeSelf()) << "the open workshop frames the start screen again";
  EXPECT_FALSE(noClientRig->activeSelf());
  Step(60);
  EXPECT_NEAR(panel->Height(), ClientPanel::kHiddenHeight, 1e-4);
  EXPECT_FALSE(jack->gameObject().activeSelf());
  EXPECT_NEAR(jack->transform().position().x, -2.4f, 1e-4);
}

TEST_F(ClosedWorkshopTest, OutsideTheClientTimerVariantNeitherShowsNorTheRigChanges) {
  // The queue is empty here too, so the cohort is the only difference from the test above.
  LaunchClosed("");
  // As many frames as the 30 and 60 above, enough for the sign and the lumberjack to have arrived
  // if they were coming.
  Step(90);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(jack->gameObject().activeSelf());
  EXPECT_FALSE(noClientRig->activeSelf());
}

class FaceCameraTest : public TestWorld {};

TEST_F(FaceCameraTest, TheObjectLooksTheCamerasWayThenAddsItsOwnTurn) {
  engine::Camera* cam = nullptr;
  FaceCamera* face = nullptr;
  FaceCamera* turned = nullptr;
  Load([&](engine::Scene& s) {
    auto* camObj = s.CreateObject("Main Camera");
    camObj->transform().setRotation(engine::Quaternion::Euler(70, 20, 0));
    cam = camObj->AddComponent<engine::Camera>();
    face = s.CreateObject("Bubble")->AddComponent<FaceCamera>();
    turned = s.CreateObject("Turned")->AddComponent<FaceCamera>();
    turned->RotationToAdd = {0, 0, 30};
  });
  Step(1);
  const engine::Transform& c = cam->transform();
  // Forward alone would leave the roll about it free, so up is compared as well.
  EXPECT_NEAR(engine::Vector3::Distance(face->transform().forward(), c.forward()), 0, 1e-4);
  EXPECT_NEAR(engine::Vector3::Distance(face->transform().up(), c.up()), 0, 1e-4);
  // The added turn about its own forward axis keeps the forward and rolls the up.
  EXPECT_NEAR(engine::Vector3::Distance(turned->transform().forward(), c.forward()), 0, 1e-4);
  // The dot product of two unit vectors is the cosine of the angle between them: a 30 degree roll
  // gives about 0.866.
  EXPECT_NEAR(engine::Vector3::Dot(turned->transform().up(), c.up()), std::cos(30 * 3.14159265f / 180), 1e-4);
}

// The billboard keeps facing the camera through every change that can turn it, one frame
// after another: the camera turning, its parent turning, something else turning it, its own
// added turn changing, or nothing at all.
TEST_F(FaceCameraTest, EveryChangeIsFollowedOnTheNextFrame) {
  engine::Transform* cam = nullptr;
  engine::Transform* holder = nullptr;
  FaceCamera* face = nullptr;
  Load([&](engine::Scene& s) {
    auto* camObj = s.CreateObject("Main Camera");
    camObj->transform().setRotation(engine::Quaternion::Euler(70, 20, 0));
    camObj->AddComponent<engine::Camera>();
    cam = &camObj->transform();
    holder = &s.CreateObject("Client")->transform();
    // With the parent already turned, the bubble matches the camera only if its world rotation is
    // set, not merely its local one.
    holder->setRotation(engine::Quaternion::Euler(0, 35, 0));
    face = s.CreateObject("Bubble", holder)->AddComponent<FaceCamera>();
  });
  Step(1);
  struct Change {
    const char* what;
    std::function<void()> make;
    float roll;  // the added turn about the forward axis, degrees
  };
  // The rows build on each other and nothing is reset between them, so their order matters: once
  // the own turn is added, each later row expects 30 degrees.
  const Change changes[] = {
      {"nothing", [] {}, 0},
      {"the camera turned", [&] { cam->setRotation(engine::Quaternion::Euler(40, -60, 10)); }, 0},
      {"the parent turned", [&] { holder->setRotation(engine::Quaternion::Euler(15, 80, 0)); }, 0},
      {"the bubble turned by something else",
       [&] { face->transform().setRotation(engine::Quaternion::Euler(5, 5, 5)); }, 0},
      {"its own turn added", [&] { face->RotationToAdd = {0, 0, 30}; }, 30},
      {"nothing, with its own turn", [] {}, 30},
      {"the camera turned back", [&] { cam->setRotation(engine::Quaternion::Euler(70, 20, 0)); }, 30},
  };
  for (const Change& c : changes) {
    c.make();
    // A single frame per change, so a billboard that lagged by one frame would fail.
    Step(1);
    const engine::Transform& t = face->transform();
    EXPECT_NEAR(engine::Vector3::Distance(t.forward(), cam->forward()), 0, 1e-4) << c.what;
    // Rows with no roll expect 1, the same up as the camera; rows with 30 degrees expect about
    // 0.866.
    EXPECT_NEAR(engine::Vector3::Dot(t.up(), cam->up()), std::cos(c.roll * 3.14159265f / 180), 1e-4) << c.what;
  }
}

}  // namespace
