// Ray casts against the piece (a mesh that spins and is carved), the primitive shapes,
// and the scene-wide nearest-hit query.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/MeshComponents.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RaycastScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadEmpty("raycast");
  }

  // A cylinder of radius 1 standing on y = 0 up to y = 2, like a fresh piece before it is
  // laid along the lathe.
  GameObject* MakePiece(Vector3 position = {}) {
    GameObject* go = CreateObject("piece");
    go->transform().setPosition(position);
    auto* filter = go->AddComponent<MeshFilter>();
    BuildCylinder(*filter->OwnMesh(), 21, 64, 1.0f, 2.0f);
    go->AddComponent<MeshCollider>();
    return go;
  }
};

float WrapUnit(float u) { return u - std::floor(u); }

TEST_F(RaycastScene, RayIntoCylinderHitsSideAtExpectedPointNormalAndUv) {
  MakePiece();
  struct Case {
    float x, y;
  };
  for (Case c : {Case{0.0f, 1.0f}, Case{0.3f, 0.5f}, Case{-0.6f, 1.7f}}) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{c.x, c.y, -5}, {0, 0, 1}}, hit));
    const float z = -std::sqrt(1 - c.x * c.x);
    // Flat facets sit at most 1 - cos(pi / 64) inside the true circle.
    EXPECT_NEAR(hit.point.x, c.x, 1e-5f);
    EXPECT_NEAR(hit.point.y, c.y, 1e-5f);
    EXPECT_NEAR(hit.point.z, z, 2e-3f);
    EXPECT_NEAR(hit.distance, 5 + hit.point.z, 1e-5f);
    EXPECT_NEAR(hit.normal.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.x, 5e-3f);
    EXPECT_NEAR(hit.normal.z, z, 5e-3f);
    const float angle = std::atan2(z, c.x);  // the mesh's u runs with this angle
    EXPECT_NEAR(hit.textureCoord.x, WrapUnit(angle / (2 * kPi)), 2e-3f);
    EXPECT_NEAR(hit.textureCoord.y, c.y / 2, 1e-5f);
    EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);
  }
}

TEST_F(RaycastScene, QuadHitsInterpolateUvExactlyFromEitherSide) {
  // 2 x 2 quad facing -z, uv (0, 0) at its bottom-left corner, stretched 3x along x.
  GameObject* go = CreateObject("card");
  BuildQuad(*go->AddComponent<MeshFilter>()->OwnMesh(), 2, 2);
  go->AddComponent<MeshCollider>();
  go->transform().setLocalScale({3, 1, 1});
  struct Case {
    Vector2 at;
    float fromZ;
    Vector2 uv;
  };
  const Case cases[] = {
      {{1.5f, -0.5f}, -5, {0.75f, 0.25f}},
      {{-2.7f, 0.9f}, -5, {0.05f, 0.95f}},
      {{0.0f, 0.0f}, 5, {0.5f, 0.5f}},  // from behind: both faces answer
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{c.at.x, c.at.y, c.fromZ}, {0, 0, c.fromZ < 0 ? 1.0f : -1.0f}}, hit));
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(hit.distance, 5, 1e-5f);
    const Vector3 b = hit.barycentricCoordinate;
    EXPECT_NEAR(b.x + b.y + b.z, 1, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);  // the mesh's own normal, whichever side was hit
  }

  // Without vertex normals the face's normal is used, turned towards the ray.
  go->GetComponent<MeshFilter>()->mesh->SetNormals({});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, 5}, {0, 0, -1}}, hit));
  EXPECT_NEAR(hit.normal.z, 1, 1e-5f);
}

TEST_F(RaycastScene, MissesReportNothingAndLeaveTheHitAlone) {
  MakePiece();
  struct Case {
    const char* what;
    Ray ray;
    float maxDistance;
  };
  const Case cases[] = {
      {"beside the piece", {{1.5f, 1, -5}, {0, 0, 1}}, 100},
      {"above its top", {{0, 2.5f, -5}, {0, 0, 1}}, 100},
      {"pointing away", {{0, 1, -5}, {0, 0, -1}}, 100},
      {"stops short of it", {{0, 1, -5}, {0, 0, 1}}, 3.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    hit.distance = 1234;
    EXPECT_FALSE(Physics::Raycast(c.ray, hit, c.maxDistance));
    EXPECT_EQ(hit.distance, 1234);
    EXPECT_EQ(hit.collider, nullptr);
  }
}

TEST_F(RaycastScene, LayerMaskAndEnabledStateDecideWhatCanBeHit) {
  GameObject* piece = MakePiece();
  piece->setLayer(8);
  const Ray ray{{0, 1, -5}, {0, 0, 1}};
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(ray, hit, 100, 1u << 8));
  EXPECT_FALSE(Physics::Raycast(ray, hit, 100, ~(1u << 8)));

  piece->GetComponent<MeshCollider>()->setEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  piece->GetComponent<MeshCollider>()->setEnabled(true);
  piece->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  piece->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(ray, hit));
}

TEST_F(RaycastScene, CarvingTheMeshMovesTheHit) {
  GameObject* piece = MakePiece();
  const Ray ray{{0, 1, -5}, {0, 0, 1}};
  RaycastHit before, after;
  ASSERT_TRUE(Physics::Raycast(ray, before));

  // Cut the whole piece down to half its radius, the way the lathe rewrites vertices.
  auto mesh = piece->GetComponent<MeshFilter>()->mesh;
  std::vector<Vector3> v(mesh->Vertices().begin(), mesh->Vertices().end());
  for (Vector3& p : v) p = {p.x * 0.5f, p.y, p.z * 0.5f};
  mesh->SetVertices(v);

  ASSERT_TRUE(Physics::Raycast(ray, after));
  EXPECT_NEAR(after.point.z, -0.5f, 1e-5f);
  EXPECT_NEAR(after.distance - before.distance, 0.5f, 1e-5f);
}

// Cast after cast at an unchanged mesh (the tree path) gives exactly the hit of the first
// cast after a change (the loop over every triangle), rays through vertices and along
// shared edges included; a carve after the tree was built is seen at once.
TEST_F(RaycastScene, RepeatedCastsHitExactlyWhatTheLoopOverEveryTriangleHits) {
  GameObject* piece = MakePiece();
  auto mesh = piece->GetComponent<MeshFilter>()->mesh;
  std::vector<Ray> rays;
  for (float y = -0.05f; y <= 2.05f; y += 0.1f)
    for (float x = -1.05f; x <= 1.05f; x += 0.075f)
      for (Vector3 dir : {Vector3{0, 0, 1}, Vector3{0.3f, -0.2f, 1}.Normalized()}) rays.push_back({{x, y, -5}, dir});
  // Straight at vertices and along the edges between them, where two triangles meet.
  for (size_t i = 0; i < mesh->Vertices().size(); i += 7) {
    const Vector3 p = mesh->Vertices()[i];
    rays.push_back({{p.x, p.y, -5}, {0, 0, 1}});
    rays.push_back({{p.x - 5, p.y, p.z}, {1, 0, 0}});
  }
  auto expectSame = [&](const char* when) {
    const std::vector<Vector3> same(mesh->Vertices().begin(), mesh->Vertices().end());
    std::vector<RaycastHit> loop(rays.size());
    std::vector<bool> loopGot(rays.size());
    for (size_t i = 0; i < rays.size(); ++i) {
      mesh->SetVertices(same);  // a change: the next cast loops over every triangle
      loopGot[i] = Physics::Raycast(rays[i], loop[i]);
    }
    int hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit hit;
      ASSERT_EQ(Physics::Raycast(rays[i], hit), loopGot[i]) << when << " ray " << i;
      if (!loopGot[i]) continue;
      ++hits;
      ASSERT_EQ(hit.triangleIndex, loop[i].triangleIndex) << when << " ray " << i;
      ASSERT_EQ(hit.distance, loop[i].distance) << when << " ray " << i;
      ASSERT_EQ(hit.barycentricCoordinate, loop[i].barycentricCoordinate) << when << " ray " << i;
      ASSERT_EQ(hit.textureCoord, loop[i].textureCoord) << when << " ray " << i;
    }
    EXPECT_GT(hits, 200) << when;
  };
  expectSame("fresh");
  const Ray middle{{0, 1, -5}, {0, 0, 1}};
  RaycastHit before;
  ASSERT_TRUE(Physics::Raycast(middle, before));
  std::vector<Vector3> carved(mesh->Vertices().begin(), mesh->Vertices().end());
  for (Vector3& p : carved) p = {p.x * (0.6f + 0.2f * p.y), p.y, p.z * (0.6f + 0.2f * p.y)};
  mesh->SetVertices(carved);
  RaycastHit after;
  ASSERT_TRUE(Physics::Raycast(middle, after));
  EXPECT_GT(after.distance, before.distance + 0.1f);
  expectSame("carved");
}

TEST_F(RaycastScene, SpinningPieceLaidAlongXFollowsItsTransform) {
  // Laid along world x with its up axis to -x, then spun about that axis.
  GameObject* piece = MakePiece({1, 0, 0});
  piece->transform().setRotation(Quaternion::Euler(0, 0, 90));
  const Ray ray{{0, 0, -5}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.point.z, -1, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-5f);  // halfway along the piece
  const float u0 = hit.textureCoord.x;

  piece->transform().Rotate({0, 90, 0});  // a quarter turn about its own axis
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.point.z, -1, 1e-4f);
  const float du = WrapUnit(hit.textureCoord.x - u0);
  EXPECT_NEAR(std::min(du, 1 - du), 0.25f, 1e-4f);

  piece->transform().setLocalScale({2, 1, 2});  // thicker: the surface comes closer
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.point.z, -2, 1e-3f);
  EXPECT_NEAR(hit.normal.Length(), 1, 1e-5f);
}

TEST_F(RaycastScene, NearestHitWinsAcrossShapes) {
  MakePiece();  // front surface at z = -1
  GameObject* box = CreateObject("box");
  box->transform().setPosition({0, 1, -3});
  box->AddComponent<BoxCollider>()->size = {1, 1, 1};  // front face at z = -3.5
  GameObject* ball = CreateObject("ball");
  ball->transform().setPosition({0, 1, -2});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;  // front at z = -2.25

  const Ray ray{{0, 1, -10}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(&hit.collider->gameObject(), box);
  EXPECT_NEAR(hit.distance, 6.5f, 1e-5f);

  box->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(&hit.collider->gameObject(), ball);
  EXPECT_NEAR(hit.point.z, -2.25f, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);

  Destroy(ball);
  SceneManager::EndOfFrame();
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);
}

TEST_F(RaycastScene, TurnedAndScaledBoxReportsItsFace) {
  GameObject* box = CreateObject("box");
  box->transform().setPosition({0, 0, 0});
  box->transform().setRotation(Quaternion::Euler(0, 90, 0));  // local x now faces world -z
  box->transform().setLocalScale({4, 1, 1});
  box->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.point.z, -2, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_NEAR(hit.normal.Length(), 1, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({{-10, 0, 0}, {1, 0, 0}}, hit));
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
}

TEST_F(RaycastScene, RaysStartingInsideAPrimitiveDoNotHitIt) {
  CreateObject("box")->AddComponent<BoxCollider>();
  CreateObject("ball")->AddComponent<SphereCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(RaycastScene, UnusableRaysAreRefusedWithAWarning) {
  MakePiece();
  LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{0, 1, -5}, {0, 0, 0}}, hit));
  EXPECT_FALSE(Physics::Raycast({{0, 1, -5}, {0, NAN, 1}}, hit));
  EXPECT_FALSE(Physics::Raycast({{0, 1, -5}, {0, 0, 1}}, hit, -1));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  // A direction that is not unit length is fine: distances stay in world units.
  ASSERT_TRUE(Physics::Raycast({{0, 1, -5}, {0, 0, 7}}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-5f);
}

TEST_F(RaycastScene, MeshWithoutTrianglesOrWithStaleIndicesIsSkipped) {
  GameObject* piece = MakePiece();
  auto mesh = piece->GetComponent<MeshFilter>()->mesh;
  const std::vector<Vector3> fewer(3, Vector3{});
  mesh->SetVertices(fewer);  // triangles now point past the vertex list
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{0, 1, -5}, {0, 0, 1}}, hit));
  mesh->Clear();
  EXPECT_FALSE(Physics::Raycast({{0, 1, -5}, {0, 0, 1}}, hit));
}

}  // namespace
