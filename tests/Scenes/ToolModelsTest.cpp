/*
 * Checks the chisel and sponge models, first as bare meshes and then as a rendered picture. The
 * mesh tests walk the triangles through Corner to measure enclosed volume and face direction, and
 * compare the blade's outline with the chisel constants. The scene test puts the assembled chisel
 * under a top-down camera and reads single pixels to see where its parts lie and how their colours
 * differ.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scenes/ToolModels.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshComponents.h"
#include "engine/scene/SceneRenderer.h"
#include "support/TestWorld.h"

namespace {
using engine::Vector3;

// Takes corner k (0 to 2) of triangle t with no range check, so callers stay below TriangleCount
// and the part test asserts IndicesInRange first.
Vector3 Corner(const engine::Mesh& m, size_t t, int k) {
  return m.Vertices()[m.Triangles()[t * 3 + static_cast<size_t>(k)]];
}

// Six times the enclosed volume, positive when every face winds outward.
float SignedVolume(const engine::Mesh& m) {
  // Each term is six times the signed volume of the tetrahedron between a face and the origin. On
  // a closed mesh the excess cancels out, so the mesh may lie anywhere, and the division at the
  // end leaves the volume itself.
  double v = 0;
  for (size_t t = 0; t < static_cast<size_t>(m.TriangleCount()); ++t)
    v += Vector3::Dot(Corner(m, t, 0), Vector3::Cross(Corner(m, t, 1), Corner(m, t, 2)));
  return static_cast<float>(v / 6.0);
}

struct PartCase {
  const char* name;
  std::shared_ptr<engine::Mesh> (*build)();
  float volume;  // what the shape should enclose, roughly
  bool convex;
};

TEST(ToolModels, PartsAreClosedOutwardFacingSolids) {
  // The volumes come from plain boxes and cylinders. The ferrule, for instance, is pi * 0.046² *
  // 0.08, about 0.00053, so results between about 0.00032 and 0.00074 pass.
  const PartCase parts[] = {
      {"blade", &Scenes::BuildChiselBladeMesh, Scenes::kChiselWidth * 0.014f * 0.37f, true},
      {"ferrule", &Scenes::BuildChiselFerruleMesh, engine::kPi * 0.046f * 0.046f * 0.08f, true},
      {"handle", &Scenes::BuildChiselHandleMesh, engine::kPi * 0.054f * 0.054f * 0.49f, false},
      {"sponge", &Scenes::BuildSpongeMesh, 0.85f, true},
  };
  for (const PartCase& p : parts) {
    SCOPED_TRACE(p.name);
    auto mesh = p.build();
    ASSERT_GT(mesh->TriangleCount(), 0);
    ASSERT_TRUE(mesh->IndicesInRange());
    ASSERT_TRUE(mesh->HasNormals());
    const float v = SignedVolume(*mesh);
    // The positive lower bound also rejects a part wound inside out, whose volume would be
    // negative.
    EXPECT_GT(v, 0.6f * p.volume);
    EXPECT_LT(v, 1.4f * p.volume);
    if (!p.convex) continue;
    // A convex part: every face looks away from the middle (none is culled from outside).
    const Vector3 centre = mesh->GetBounds().center;
    int inward = 0;
    for (size_t t = 0; t < static_cast<size_t>(mesh->TriangleCount()); ++t) {
      const Vector3 a = Corner(*mesh, t, 0), b = Corner(*mesh, t, 1), c = Corner(*mesh, t, 2);
      const Vector3 n = Vector3::Cross(b - a, c - a);
      if (n.SqrLength() < 1e-14f) continue;  // the poles of turned shapes
      // Compares the face normal with the direction from the middle to the face's centroid. This
      // holds for convex shapes alone, which is why the handle leaves the loop earlier.
      if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - centre) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

TEST(ToolModels, BladeEdgeMatchesTheCuttingHead) {
  auto blade = Scenes::BuildChiselBladeMesh();
  const engine::Bounds& b = blade->GetBounds();
  EXPECT_NEAR(b.Max().z, Scenes::kChiselReach, 1e-5f);
  EXPECT_NEAR(b.Max().x - b.Min().x, Scenes::kChiselWidth, 1e-5f);
  // The corners stand back like the head's edge curve (0.35 of the reach).
  float cornerReach = -1;
  for (const Vector3& v : blade->Vertices())
    if (std::fabs(std::fabs(v.x) - Scenes::kChiselWidth * 0.5f) < 1e-6f) cornerReach = std::max(cornerReach, v.z);
  EXPECT_NEAR(cornerReach, 0.35f * Scenes::kChiselReach, 1e-4f);
}

class ToolModelsScene : public TestWorld {};

TEST_F(ToolModelsScene, ChiselSeenFromAboveShowsBladeAndHandle) {
  // The lathe's top-down view: screen up is world +z.
  Load([](engine::Scene& s) {
    auto* camObj = s.CreateObject("Camera");
    camObj->transform().setPosition({0, 5, -0.3f});
    camObj->transform().setRotation(engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 0.6f;
    // A transparent background makes alpha tell a hit on the model from a miss.
    cam->backgroundColor = engine::Color::Clear();
    auto* look = s.CreateObject("Chisel");
    Scenes::AttachChiselModel(*look);
  });
  engine::RenderTarget screen(120, 120);  // 100 pixels per unit, z from -0.9 to 0.3
  engine::SceneRenderer::Get().RenderAll(screen);
  // Maps a world position to its pixel: x 0.1, z 0 becomes column 70, row 90, with rows counted
  // upwards.
  auto at = [&](float x, float z) {
    const int px = static_cast<int>(std::lround(60 + x * 100)),
              py = static_cast<int>(std::lround(60 + (z + 0.3f) * 100));
    return screen.ColorImage().GetPixel(px, py);
  };
  EXPECT_EQ(at(0, 0.10f).a, 255) << "blade near the edge";
  EXPECT_EQ(at(0, -0.28f).a, 255) << "ferrule";
  EXPECT_EQ(at(0, -0.6f).a, 255) << "handle";
  EXPECT_EQ(at(0, 0.2f).a, 0) << "beyond the edge";
  EXPECT_EQ(at(0.1f, 0.0f).a, 0) << "beside the blade";
  // Steel, brass and wood read differently.
  const auto blade = at(0, 0.0f), ferrule = at(0, -0.28f), handle = at(0, -0.6f);
  EXPECT_GT(blade.b, handle.b + 40);
  EXPECT_GT(ferrule.r, ferrule.b + 40);
}

}  // namespace
