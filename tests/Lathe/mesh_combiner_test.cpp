/*
 * Checks that child meshes are merged into one mesh on the parent, with their placement kept and
 * their own renderers switched off. The merge happens during loading, without a call from the
 * test.
 */
#include "Lathe/MeshCombiner.h"
#include "engine/render/MeshShapes.h"
#include "support/TestWorld.h"

namespace {
class MeshCombinerTest : public TestWorld {};

TEST_F(MeshCombinerTest, PartsMergeInPlaceAndStopDrawingThemselves) {
  engine::MeshFilter* combined = nullptr;
  engine::MeshRenderer* partRenderer = nullptr;
  auto box = std::make_shared<engine::Mesh>();
  engine::BuildBox(*box, {1, 1, 1});
  Load([&](engine::Scene& s) {
    auto* root = s.CreateObject("Model");
    combined = root->AddComponent<engine::MeshFilter>();
    for (float x : {-2.0f, 2.0f}) {
      auto* part = s.CreateObject("Part", &root->transform());
      part->transform().setLocalPosition({x, 0, 0});
      // Both parts share one unit box, so only their transforms separate them: the part at x = 2
      // must reach 2 + 0.5 = 2.5, while ignoring the offset would give 0.5.
      part->AddComponent<engine::MeshFilter>()->mesh = box;
      partRenderer = part->AddComponent<engine::MeshRenderer>();
    }
    root->AddComponent<MeshCombiner>()->combinedFilter = combined;
  });
  ASSERT_NE(combined->mesh, nullptr);
  EXPECT_EQ(combined->mesh->VertexCount(), 2 * box->VertexCount());
  EXPECT_EQ(combined->mesh->TriangleCount(), 2 * box->TriangleCount());
  EXPECT_NEAR(combined->mesh->GetBounds().Max().x, 2.5f, 1e-5f);
  EXPECT_FALSE(partRenderer->enabled());
}
}  // namespace
