// The silhouette drawn from the rings against the one the triangle renderer draws of the
// same piece: the same picture (the ring picture decides pixel centres on the outline as
// the renderer's fill rule does; a couple of outline pixels are allowed for rounding),
// whatever the profile, however far the piece has turned on the lathe and whichever way
// the camera is rolled.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/RingSilhouette.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/ShapeLibrary.h"
#include "Scenes/SilhouetteRig.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "support/TestWorld.h"

namespace {

class RingSilhouette : public TestWorld {
 protected:
  engine::Camera* camera = nullptr;
  MeshDeform* piece = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      camera = Scenes::MakeSilhouetteCamera(s);
      piece = Scenes::MakePieceForSilhouette(s);
    });
    ASSERT_TRUE(camera && piece);
  }

  std::vector<std::vector<float>> Profiles() const {
    std::vector<std::vector<float>> profiles;
    for (const auto& shape : ShapeLibrary::LoadLevelShapes())
      profiles.push_back(
          PerfectShapeController::ProfileFromSprite(*shape, piece->LoopCount(), piece->transform().lossyScale().y));
    std::vector<float> jagged(static_cast<size_t>(piece->LoopCount()));
    for (size_t i = 0; i < jagged.size(); ++i) jagged[i] = 0.1f + 0.35f * static_cast<float>((i * 7) % 11) / 10.0f;
    profiles.push_back(jagged);
    // Cut through near one end: the dropped rings have no width at all.
    std::vector<float> dropped(static_cast<size_t>(piece->LoopCount()), 0.3f);
    for (size_t i = 0; i < 6; ++i) dropped[i] = 0;
    profiles.push_back(dropped);
    // Straight, with the outline through a row of pixel centres on either side.
    profiles.emplace_back(static_cast<size_t>(piece->LoopCount()), 10.5f / 128);
    // A taper whose outline runs through pixel centres now and then.
    std::vector<float> taper(static_cast<size_t>(piece->LoopCount()));
    for (size_t i = 0; i < taper.size(); ++i) taper[i] = (8.0f + static_cast<float>(i) * 0.5f) / 128;
    profiles.push_back(taper);
    // Radii anywhere between pixel rows, as a carving leaves them.
    std::vector<float> wave(static_cast<size_t>(piece->LoopCount()));
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.3f + 0.12f * std::sin(0.37f * static_cast<float>(i));
    profiles.push_back(wave);
    profiles.emplace_back();  // uncut
    return profiles;
  }

  void Carve(const std::vector<float>& profile) {
    piece->ResetMesh();
    Scenes::SetRingHalfWidths(*piece, profile);
  }

  // Pixels that differ, after checking each one lies on the rendered outline: one of its
  // eight neighbours in the rendered picture has the value the ring picture gave it.
  static int OutlineDifferences(const engine::Image& rings, const engine::Image& rendered) {
    EXPECT_EQ(rings.Width(), rendered.Width());
    EXPECT_EQ(rings.Height(), rendered.Height());
    int differing = 0;
    for (int y = 0; y < rendered.Height(); ++y)
      for (int x = 0; x < rendered.Width(); ++x) {
        const engine::Color32 r = rings.GetPixel(x, y), t = rendered.GetPixel(x, y);
        if (r == t) continue;
        ++differing;
        bool onOutline = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) onOutline = onOutline || rendered.GetPixel(x + dx, y + dy) == r;
        EXPECT_TRUE(onOutline) << "pixel " << x << "," << y << " is off the outline";
      }
    return differing;
  }

  void ExpectSamePicture(const char* view, int allowed) {
    int p = 0;
    for (const auto& profile : Profiles()) {
      SCOPED_TRACE(testing::Message() << view << ", profile " << p++);
      Carve(profile);
      engine::Image rings, rendered;
      ASSERT_TRUE(DrawRingSilhouette(*camera, *piece, rings));
      ASSERT_TRUE(RasteriseSilhouette(*camera, rendered));
      EXPECT_LE(OutlineDifferences(rings, rendered), allowed);
    }
  }
};

TEST_F(RingSilhouette, MatchesTheRenderedPictureInTheRig) { ExpectSamePicture("rig", 2); }

TEST_F(RingSilhouette, MatchesTheRenderedPictureWhateverThePieceHasTurned) {
  engine::Transform& mesh = piece->meshFilter->gameObject().transform();
  // Half a segment turns a ring corner away from the outline: the widest change.
  for (float degrees : {3.75f, 40.0f, 187.0f}) {
    mesh.setLocalRotation(engine::Quaternion::Euler(0, degrees, 0));
    ExpectSamePicture("turned", 2);
  }
}

TEST_F(RingSilhouette, MatchesTheRenderedPictureWithTheCameraRolled) {
  // Rolled a quarter turn the axis runs up the picture; a little less, and both.
  camera->transform().setRotation(engine::Quaternion::LookRotation({0, -1, 0}, {1, 0, 0}));
  ExpectSamePicture("rolled a quarter", 2);
  camera->transform().setRotation(engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, -1}));
  ExpectSamePicture("upside down", 2);
}

TEST_F(RingSilhouette, LeavesViewsItCannotDrawExactlyToTheRenderer) {
  engine::Image out(3, 3);
  const engine::Image untouched = out;
  auto refuses = [&](const char* why) {
    EXPECT_FALSE(DrawRingSilhouette(*camera, *piece, out)) << why;
    EXPECT_TRUE(out == untouched) << why;
    engine::Image drawn;
    EXPECT_TRUE(DrawSilhouette(*camera, *piece, drawn)) << why;
    EXPECT_EQ(drawn.Width(), Scenes::Layout::kMinimapSize) << why;
  };
  engine::Transform& mesh = piece->meshFilter->gameObject().transform();
  mesh.setLocalRotation(engine::Quaternion::Euler(20, 0, 0));
  refuses("axis tilted towards the camera");
  mesh.setLocalRotation(engine::Quaternion::Euler(0, 0, 30));
  refuses("axis at a slant across the picture");
  mesh.setLocalRotation(engine::Quaternion::Identity());
  camera->orthographic = false;
  refuses("perspective");
  camera->orthographic = true;
  camera->viewport = {0, 0, 0.5f, 1};
  refuses("half the picture");
  camera->viewport = {0, 0, 1, 1};
  camera->farClipPlane = 5;
  refuses("the far side of the piece clipped");
  camera->farClipPlane = 20;
  camera->replacementMaterial = std::make_shared<engine::Material>("Standard");
  refuses("drawn in its own colours");
  camera->replacementMaterial = std::make_shared<engine::Material>("Silhouette");
  camera->cullingMask = 1;
  EXPECT_FALSE(DrawRingSilhouette(*camera, *piece, out)) << "the piece off the camera's layers";
}

}  // namespace
