// The main camera: of the active scene's cameras that are enabled, active and draw to the
// screen, the one with the lowest depth; never one that is gone.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "support/EngineTest.h"

namespace {

class CameraMain : public EngineTest {
 protected:
  engine::Camera* Make(const char* name, float depth) {
    auto* cam = ActiveScene().CreateObject(name)->AddComponent<engine::Camera>();
    cam->depth = depth;
    return cam;
  }
};

TEST_F(CameraMain, LowestDepthOfTheEnabledActiveScreenCameras) {
  LoadEmpty();
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::Camera* back = Make("back", 5);
  engine::Camera* front = Make("front", 1);
  engine::Camera* minimap = Make("minimap", -3);
  minimap->targetTexture = engine::RenderTarget::Create(8, 8);
  EXPECT_EQ(engine::Camera::main(), front);
  front->setEnabled(false);
  EXPECT_EQ(engine::Camera::main(), back);
  front->setEnabled(true);
  front->gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), back);
  front->gameObject().SetActive(true);
  // Of equal depths, the one made first.
  Make("same", 1);
  EXPECT_EQ(engine::Camera::main(), front);
}

TEST_F(CameraMain, CamerasDestroyedOrInOtherScenesAreNeverReturned) {
  LoadEmpty();
  engine::Camera* kept = Make("kept", 0);
  engine::SceneManager::DontDestroyOnLoad(&kept->gameObject());
  engine::Camera* doomed = Make("doomed", -1);
  EXPECT_EQ(engine::Camera::main(), doomed);
  ActiveScene().Destroy(&doomed->gameObject());
  EXPECT_NE(engine::Camera::main(), doomed);
  ActiveScene().ProcessDestroys();
  // The persistent camera is not the active scene's.
  EXPECT_EQ(engine::Camera::main(), nullptr);
  Load([](engine::Scene& s) { s.CreateObject("next")->AddComponent<engine::Camera>()->depth = 2; });
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->gameObject().name(), "next");
  Load([](engine::Scene&) {});
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
