// The input layer as the game sees it: the pointer with its per-frame delta, the list of
// fingers, and the refusal of positions that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Lathe/DragReader.h"
#include "Scenes/SceneLayout.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "support/TestWorld.h"

namespace {
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, NonFinitePositionsAreRefusedAndLoggedOnce) {
  const Vector2 bad[] = {{kNaN, 300}, {270, kNaN}, {kInf, 300}, {270, -kInf}, {kNaN, kInf}};
  for (const Vector2 b : bad) {
    Input::Reset();
    engine::LogCapture log;
    Input::SetPointer({270, 300}, true);
    for (int frame = 0; frame < 3; ++frame) {
      Input::BeginFrame();
      Input::SetPointer(b, true);
      EXPECT_EQ(Input::pointerPosition(), Vector2(270, 300));
      EXPECT_EQ(Input::pointerDelta(), Vector2());
      EXPECT_TRUE(Input::pointerHeld());
      Input::SetTouch(1, b, true);  // a finger that never had a good position is not listed
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << b.x << ", " << b.y;
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Finite(Input::touches()[0].position));
    // The next good position is taken as usual.
    Input::BeginFrame();
    Input::SetPointer({280, 310}, true);
    EXPECT_EQ(Input::pointerDelta(), Vector2(10, 10));
  }
}

TEST_F(InputTest, DeltaIsTheMoveSinceTheLastFrameAndZeroWhereTheFingerLands) {
  Input::SetPointer({100, 100}, false);
  Input::BeginFrame();
  Input::SetPointer({400, 500}, true);  // lands far from where the mouse hovered
  EXPECT_TRUE(Input::pointerPressedThisFrame());
  EXPECT_EQ(Input::pointerDelta(), Vector2());
  Input::BeginFrame();
  Input::SetPointer({410, 490}, true);
  EXPECT_EQ(Input::pointerDelta(), Vector2(10, -10));
  Input::BeginFrame();
  EXPECT_EQ(Input::pointerDelta(), Vector2());  // nothing reported: no movement
  Input::SetPointer({410, 490}, true);
  EXPECT_EQ(Input::pointerDelta(), Vector2());
}

TEST_F(InputTest, TouchesListEveryFingerWithItsPhase) {
  // The mouse is not a touch until its button is down; then it is finger 0.
  Input::SetPointer({10, 10}, false);
  EXPECT_EQ(Input::touchCount(), 0);
  Input::BeginFrame();
  Input::SetPointer({20, 20}, true);
  Input::SetTouch(1, {200, 200}, true);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].fingerId, 0);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[1].fingerId, 1);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Began);

  Input::BeginFrame();
  Input::SetPointer({20, 20}, true);
  Input::SetTouch(1, {205, 190}, true);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touches()[1].deltaPosition, Vector2(5, -10));

  Input::BeginFrame();
  Input::SetPointer({20, 20}, true);
  Input::SetTouch(1, {206, 190}, false);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touches()[1].deltaPosition, Vector2(1, 0));

  Input::BeginFrame();  // a lifted finger is gone the frame after
  Input::SetPointer({20, 20}, true);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].fingerId, 0);

  Input::BeginFrame();
  Input::SetTouch(2, {50, 50}, true);
  Input::CancelTouches();  // focus lost: every finger is cancelled, the pointer is up
  EXPECT_FALSE(Input::pointerHeld());
  for (const engine::Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MoreFingersThanSlotsAreDropped) {
  for (int id = 1; id <= Input::kMaxTouches + 3; ++id) Input::SetTouch(id, {static_cast<float>(id), 1}, true);
  EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
  Input::SetTouch(-1, {1, 1}, true);
  EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
}

// A driver or a script that sends NaN must not reach the chisel: every drag the reader
// fires stays a finite number.
class DragInputTest : public TestWorld {};

TEST_F(DragInputTest, ANonFinitePointerNeverBecomesANonFiniteDrag) {
  namespace L = Scenes::Layout;
  DragReader* reader = nullptr;
  Load([&](engine::Scene& s) {
    auto* camObj = s.CreateObject("Main");
    camObj->transform().setPosition(L::kMainCameraPosition);
    camObj->transform().setRotation(L::TopDown());
    camObj->AddComponent<engine::Camera>()->orthographicSize = L::kMainCameraSize;
    reader = s.CreateObject("Drag")->AddComponent<DragReader>();
  });
  std::vector<Vector2> drags;
  engine::ScopedSubscription sub = DragReader::EventOnDragCamSpace.Subscribe([&](Vector2 d) { drags.push_back(d); });
  engine::Input::SetPointer({270, 300}, true);
  reader->OnPointerDown();
  Step();
  engine::Input::SetPointer({kNaN, 320}, true);
  Step();
  engine::Input::SetPointer({280, kInf}, true);
  Step();
  engine::Input::SetPointer({290, 330}, true);
  Step();
  ASSERT_FALSE(drags.empty());
  for (Vector2 d : drags) EXPECT_TRUE(Finite(d)) << d.x << ", " << d.y;
  Vector3 cam;
  ASSERT_TRUE(DragReader::PointerCamPosition(cam));
  EXPECT_TRUE(std::isfinite(cam.x) && std::isfinite(cam.y) && std::isfinite(cam.z));
}

}  // namespace
