#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "Lathe/CylinderMesh.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Redo.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

using engine::Vector3;

namespace {

// Local up to world -x, local x to world -z (towards the tool), local z up to the camera.
engine::Quaternion LatheRotation() { return engine::Quaternion::LookRotation({0, 1, 0}, {-1, 0, 0}); }

// A piece of 8 rings lying along world x, its local up pointing to world -x and its
// local x to world -z (the tool side), ring i at local height (i + 0.5) / 8.
class MeshDeformTest : public TestWorld {
 protected:
  MeshDeform* def = nullptr;
  Redo* redo = nullptr;
  PerfectShapeController* perfect = nullptr;
  engine::AnimationCurve flat = engine::AnimationCurve::Constant(0, 1, 0.5f);
  std::vector<int> hits, start;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      auto* obj = s.CreateObject("Piece");
      obj->transform().setPosition({0.5f, 0, 0});
      obj->transform().setRotation(LatheRotation());
      obj->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({8, 12});
      def = obj->AddComponent<MeshDeform>();
      def->maxDifference = 0.01f;
      def->minLoopWidth = 0.001f;
      redo = s.CreateObject("Redo")->AddComponent<Redo>();
      perfect = s.CreateObject("Perfect")->AddComponent<PerfectShapeController>();
    });
    def->Initialize();
    perfect->meshDef = def;
  }
  // World point at local (x, y, 0) of the piece.
  Vector3 W(float x, float y) { return def->transform().TransformPoint({x, y, 0}); }
  // A tool with depth 0.2 and height 0.1 (local x and y extents), in world space.
  Vector3 ToolSize() { return def->transform().TransformDirection({0.2f, 0.1f, 0}); }
};

TEST_F(MeshDeformTest, LocalFrameMatchesTheLathe) {
  EXPECT_NEAR(W(0, 1).x, -0.5f, 1e-5f);     // up the axis is world -x
  EXPECT_NEAR(W(0.5f, 0).z, -0.5f, 1e-5f);  // local x faces the tool at z < 0
  ASSERT_EQ(def->LoopCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(def->Loops[static_cast<size_t>(i)].y, (i + 0.5f) / 8, 1e-5f);
}

TEST_F(MeshDeformTest, SegmentOutsideThePieceOrJustTouchingDoesNothing) {
  EXPECT_EQ(def->Intersects(hits, W(0.3f, 1.3f), W(0.3f, 1.4f), ToolSize(), flat, true, true, &start), 0.0f);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(start.empty());
  // Edge at 0.6 - 0.2 * 0.5 = 0.5: touches the surface, no penetration.
  EXPECT_EQ(def->Intersects(hits, W(0.6f, 0.4f), W(0.6f, 0.6f), ToolSize(), flat, true, true, &start), 0.0f);
  EXPECT_TRUE(hits.empty());
  for (auto& l : def->Loops) EXPECT_EQ(l.Modifications, 0);
}

TEST_F(MeshDeformTest, ProbingListsRingsAndChangesNothingOnlyACutReportsOvercuts) {
  perfect->PerfectLoops.assign(8, 0.45f);
  def->Loops[4].SetHalfWidth(0.3f);  // well below the target: an overcut
  def->UpdateMesh();
  const std::vector<Vector3> before(def->mesh->Vertices().begin(), def->mesh->Vertices().end());
  int loopReports = 0, overcarving = 0;
  auto reports = MeshDeform::EventOnLoopCut.Subscribe([&](int, MeshDeform&) { ++loopReports; });
  auto warnings = PerfectShapeController::EventOnOvercarving.Subscribe([&](float) { ++overcarving; });
  // Edge at 0.4 - 0.1 = 0.3; rings 3 (y 0.4375) and 4 (0.5625) are swept.
  float pen = def->Intersects(hits, W(0.4f, 0.42f), W(0.4f, 0.58f), ToolSize(), flat, false, true, &start);
  EXPECT_NEAR(pen, -0.2f, 1e-5f);
  EXPECT_THAT(hits, ::testing::ElementsAre(3));
  EXPECT_THAT(start, ::testing::ElementsAre(3, 4));  // inside the initial surface
  // Deeper, into ring 4 which is already below the target: still only listed.
  def->Intersects(hits, W(0.3f, 0.5f), W(0.3f, 0.6f), ToolSize(), flat, false, true, nullptr);
  EXPECT_THAT(hits, ::testing::ElementsAre(4));
  EXPECT_EQ(loopReports, 0);
  EXPECT_EQ(overcarving, 0);
  EXPECT_TRUE(redo->m_RedoPoints.empty());
  EXPECT_EQ(def->Loops[3].halfWidth, 0.5f);
  EXPECT_EQ(def->Loops[4].halfWidth, 0.3f);
  EXPECT_EQ(def->Loops[3].Modifications, 0);
  EXPECT_EQ(def->Loops[4].Modifications, 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), def->mesh->Vertices().begin()));
  // The same stroke cutting: ring 4 is reported once, and it and its margin are marked.
  def->Intersects(hits, W(0.3f, 0.5f), W(0.3f, 0.6f), ToolSize(), flat, true, true, nullptr);
  EXPECT_EQ(loopReports, 1);
  EXPECT_EQ(overcarving, 1);
  EXPECT_THAT(redo->m_RedoPoints, ::testing::ElementsAre(2, 3, 4, 5));
}

// Rings the segment sweeps, and the first ring past its middle, meet the tool's full depth
// (curve at 0.5); the others follow the edge curve at their place in the window.
TEST_F(MeshDeformTest, RingsOffTheSegmentFollowTheEdgeCurveTheSweptAndFirstPastTheMiddleTakeFullDepth) {
  const engine::AnimationCurve sloped = engine::AnimationCurve::Linear(0, 0, 1, 1);  // depth factor = t
  const Vector3 tall = def->transform().TransformDirection({0.2f, 0.5f, 0});         // depth 0.2, height 0.5
  struct Case {
    float y0, y1;
    std::vector<int> rings;
    std::vector<float> widths;  // 0.5 - 0.2 * curve(t) for each listed ring
  };
  const Case cases[] = {
      // A point at 0.5, window 0.25..0.75: t 0.125 and 0.375 below the middle, ring 4 the
      // first past it (full depth), ring 5 beyond it back on the curve (t 0.875).
      {0.5f, 0.5f, {2, 3, 4, 5}, {0.475f, 0.425f, 0.4f, 0.325f}},
      // A stroke 0.4..0.6, window 0.15..0.85: rings 3 and 4 are swept; t over the window elsewhere.
      {0.4f,
       0.6f,
       {1, 2, 3, 4, 5, 6},
       {0.5f - 0.2f * 0.0375f / 0.7f, 0.5f - 0.2f * 0.1625f / 0.7f, 0.4f, 0.4f, 0.5f - 0.2f * 0.5375f / 0.7f,
        0.5f - 0.2f * 0.6625f / 0.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y0);
    def->ResetMesh();
    def->Intersects(hits, W(0.5f, c.y0), W(0.5f, c.y1), tall, sloped, true, false, nullptr);
    EXPECT_EQ(hits, c.rings);
    for (size_t k = 0; k < c.rings.size(); ++k)
      EXPECT_NEAR(def->Loops[static_cast<size_t>(c.rings[k])].halfWidth, c.widths[k], 1e-4f) << "ring " << c.rings[k];
    for (int i : {0, 7}) EXPECT_EQ(def->Loops[static_cast<size_t>(i)].halfWidth, 0.5f) << "outside the window";
  }
}

TEST_F(MeshDeformTest, CuttingStopsAtTheToolEdgeAndAtMinLoopWidth) {
  def->Intersects(hits, W(0.4f, 0.42f), W(0.4f, 0.58f), ToolSize(), flat, true, false, nullptr);
  EXPECT_NEAR(def->Loops[3].halfWidth, 0.3f, 1e-5f);
  EXPECT_EQ(def->Loops[3].Modifications, 1);
  def->Intersects(hits, W(-0.5f, 0.42f), W(-0.5f, 0.58f), ToolSize(), flat, true, false, nullptr);
  EXPECT_EQ(def->Loops[3].halfWidth, def->minLoopWidth);
  // The mesh follows: every vertex of ring 3 now sits at that radius.
  for (int v : def->Loops[3].loopVertices) {
    const Vector3 p = def->mesh->Vertices()[static_cast<size_t>(v)];
    EXPECT_LE(std::hypot(p.x, p.z), def->minLoopWidth + 1e-6f);
  }
}

TEST_F(MeshDeformTest, CutThroughPicksTheHigherRingUpAndTheLowerRingDown) {
  struct Case {
    float y0, y1;
    int ring;
    bool upper;
  };
  for (Case c : {Case{0.7f, 0.85f, 6, true}, Case{0.3f, 0.45f, 2, false}}) {
    SCOPED_TRACE(c.y0);
    def->ResetMesh();
    int got = -1;
    bool up = false;
    auto sub = def->EventOnHeightZero.Subscribe([&](int i, bool u) {
      got = i;
      up = u;
    });
    // Edge deep past the axis: both swept rings fall under the cut threshold.
    def->Intersects(hits, W(-0.5f, c.y0), W(-0.5f, c.y1), ToolSize(), flat, true, true, nullptr);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(got, c.ring);
    EXPECT_EQ(up, c.upper);
    sub.Unsubscribe();
  }
}

TEST_F(MeshDeformTest, DroppedRingStaysAtZeroUntilReset) {
  def->Loops[2].SetHalfWidth(0);
  def->Loops[2].SetHalfWidth(0.4f);
  EXPECT_EQ(def->Loops[2].halfWidth, 0.0f);
  def->ResetMesh();
  for (auto& l : def->Loops) {
    EXPECT_EQ(l.halfWidth, 0.5f);
    EXPECT_EQ(l.Modifications, 0);
  }
  EXPECT_TRUE(std::equal(def->mesh->Vertices().begin(), def->mesh->Vertices().end(), def->originalVertices.begin()));
}

TEST_F(MeshDeformTest, SmoothAveragesNeighboursAndEndsUseThemselves) {
  for (int i = 0; i < 8; ++i) def->Loops[static_cast<size_t>(i)].SetHalfWidth(0.2f + 0.1f * static_cast<float>(i % 2));
  def->Smooth(std::vector<int>{4}, 1);
  EXPECT_NEAR(def->Loops[4].halfWidth, 0.3f, 1e-6f);  // mean of rings 3 and 5
  def->Smooth(std::vector<int>{0}, 1);
  EXPECT_NEAR(def->Loops[0].halfWidth, 0.25f, 1e-6f);  // mean of itself (0.2) and ring 1 (0.3)
}

TEST_F(MeshDeformTest, GetLoopPosClampsTheIndex) {
  EXPECT_EQ(def->GetLoopPos(-3), def->GetLoopPos(0));
  EXPECT_EQ(def->GetLoopPos(100), def->GetLoopPos(7));
}

// The rings are the heights not near one seen before, sorted, and each lists in order every
// vertex near it: as the plain scan of every ring for every vertex finds them, for vertices
// in any order, one near two rings, and a height that is not a number.
TEST_F(MeshDeformTest, RingsAndTheirVerticesAreThoseThePlainScanFinds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<float> heights;
    float maxDifference;
  } cases[] = {
      {"rings in order", {0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f}, 0.01f},
      {"vertices in no order", {0.3f, 0.1f, 0.2f, 0.1f, 0.3f, 0.2f, 0.1f, 0.305f, 0.095f}, 0.01f},
      {"a vertex near two rings", {0.1f, 0.2f, 0.15f, 0.1f, 0.2f, 0.26f}, 0.06f},
      {"a height that is not a number", {0.2f, nan, 0.1f, 0.2f, nan, 0.1f}, 0.01f},
  };
  for (const auto& c : cases) {
    std::vector<Vector3> positions;
    for (float h : c.heights) positions.push_back({0.5f, h, 0.0f});
    // The plain scan.
    std::vector<float> rings;
    for (const Vector3& p : positions)
      if (std::none_of(rings.begin(), rings.end(), [&](float r) { return std::fabs(p.y - r) < c.maxDifference; }))
        rings.push_back(p.y);
    for (size_t n = 0; n < rings.size(); ++n)
      for (size_t k = n + 1; k < rings.size(); ++k)
        if (rings[k] < rings[n]) std::swap(rings[n], rings[k]);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions);
    def->gameObject().GetComponent<engine::MeshFilter>()->mesh = mesh;
    def->maxDifference = c.maxDifference;
    def->loopsCount = static_cast<int>(rings.size());
    ASSERT_TRUE(def->Initialize()) << c.what;
    ASSERT_EQ(def->Loops.size(), rings.size()) << c.what;
    for (size_t n = 0; n < rings.size(); ++n) {
      const float y = def->Loops[n].y;
      EXPECT_TRUE(y == rings[n] || (std::isnan(y) && std::isnan(rings[n]))) << c.what << ", ring " << n;
      std::vector<int> near;
      for (size_t i = 0; i < positions.size(); ++i)
        if (std::fabs(positions[i].y - rings[n]) < c.maxDifference) near.push_back(static_cast<int>(i));
      EXPECT_EQ(def->Loops[n].loopVertices, near) << c.what << ", ring " << n;
    }
  }
}

TEST_F(MeshDeformTest, MeshWithTooManyRingHeightsIsRefused) {
  engine::LogCapture log;
  def->loopsCount = 4;
  EXPECT_FALSE(def->Initialize());
  EXPECT_TRUE(log.Contains("more ring heights", engine::LogLevel::Error));
  EXPECT_TRUE(def->Loops.empty());
}

TEST_F(MeshDeformTest, ClampPosPushesAPointOutOfTheSurface) {
  Vector3 p = W(0.4f, 0.4375f);  // at ring 3's height
  Vector3 out = def->ClampPos(hits, p, ToolSize(), flat);
  // The edge was 0.2 inside (0.4 - 0.1 - 0.5): moved back out by that along local x.
  EXPECT_NEAR(def->transform().InverseTransformPoint(out).x, 0.6f, 1e-5f);
}

}  // namespace
