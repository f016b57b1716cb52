#include <gtest/gtest.h>

#include "Lathe/ContactShadow.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct Strip {
  engine::Mesh mesh;
  std::vector<Vector3> positions;
  std::vector<engine::Color> colors;
  std::vector<uint32_t> indices;
  void Build(const std::vector<Vector2>& rows) {
    ContactShadow::BuildStrip(rows, {0, 1, 0}, {1, 0, 0}, 0.05f, 0.4f, mesh, positions, colors, indices);
  }
};

TEST(ContactShadow, SoftEdgesNothingFromCutAwayRingsAndNoRegrowth) {
  Strip s;
  s.Build({{0.1f, 0.3f}, {0.3f, 0.3f}, {0.5f, 0.0f}, {0.7f, 0.3f}, {0.9f, 0.3f}});
  ASSERT_GT(s.mesh.TriangleCount(), 0);
  float peak = 0;
  for (size_t i = 0; i < s.positions.size(); ++i) {
    const float a = s.colors[i].a;
    peak = std::max(peak, a);
    // Nothing reaches past radius + blur, and the outermost vertices are fully faded.
    EXPECT_LE(std::fabs(s.positions[i].x), 0.3f + 0.05f + 1e-6f);
    if (std::fabs(std::fabs(s.positions[i].x) - 0.35f) < 1e-6f) {
      EXPECT_EQ(a, 0);
    }
    // The ring cut away to nothing casts no shadow.
    if (std::fabs(s.positions[i].y - 0.5f) < 1e-6f) {
      EXPECT_EQ(a, 0);
    }
  }
  EXPECT_FLOAT_EQ(peak, 0.4f);
  // Rebuilding with the same number of rows keeps the mesh's storage (no allocation per frame).
  const Vector3* storage = s.mesh.Vertices().data();
  s.Build({{0.1f, 0.2f}, {0.3f, 0.2f}, {0.5f, 0.2f}, {0.7f, 0.2f}, {0.9f, 0.2f}});
  EXPECT_EQ(s.mesh.Vertices().data(), storage);
  // Only the soft edge on one side: three of the seven quads across each row.
  const int all = s.mesh.TriangleCount();
  ContactShadow::BuildStrip(std::vector<Vector2>{{0.1f, 0.2f}, {0.5f, 0.2f}, {0.9f, 0.2f}, {1.0f, 0.2f}, {1.1f, 0.2f}},
                            {0, 1, 0}, {1, 0, 0}, 0.05f, 0.4f, s.mesh, s.positions, s.colors, s.indices,
                            ContactShadow::kPositiveEdge);
  EXPECT_EQ(s.mesh.TriangleCount() * 7, all * 3);
  for (uint32_t i : s.mesh.Triangles()) EXPECT_GE(s.positions[i].x, 0.0f);
  s.Build({});
  EXPECT_EQ(s.mesh.TriangleCount(), 0);
}

TEST(ContactShadow, ARebuiltStripHasTheTrianglesOfAFreshOne) {
  // One strip rebuilt through changes of the quads drawn (the two one-sided edges have as
  // many triangles as each other) and of the row count, against a strip built anew each time.
  const std::vector<Vector2> five = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.5f, 0.2f}, {0.7f, 0.2f}, {0.9f, 0.2f}};
  const std::vector<Vector2> three = {{0.1f, 0.2f}, {0.5f, 0.25f}, {0.9f, 0.2f}};
  const struct {
    const std::vector<Vector2>* rows;
    uint8_t quads;
  } steps[] = {{&five, ContactShadow::kAllQuads},     {&five, ContactShadow::kPositiveEdge},
               {&five, ContactShadow::kNegativeEdge}, {&five, ContactShadow::kNegativeEdge},
               {&three, ContactShadow::kNegativeEdge}, {&five, ContactShadow::kNegativeEdge},
               {&five, ContactShadow::kPositiveEdge | ContactShadow::kNegativeEdge},
               {&five, ContactShadow::kAllQuads}};
  Strip reused;
  for (size_t i = 0; i < std::size(steps); ++i) {
    Strip fresh;
    for (Strip* s : {&reused, &fresh})
      ContactShadow::BuildStrip(*steps[i].rows, {0, 1, 0}, {1, 0, 0}, 0.05f, 0.4f, s->mesh, s->positions, s->colors,
                                s->indices, steps[i].quads);
    const auto got = reused.mesh.Triangles(), want = fresh.mesh.Triangles();
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << i;
    const auto gotV = reused.mesh.Vertices(), wantV = fresh.mesh.Vertices();
    ASSERT_EQ(gotV.size(), wantV.size()) << i;
    for (size_t v = 0; v < gotV.size(); ++v) EXPECT_EQ(gotV[v], wantV[v]) << i << " " << v;
  }
}

}  // namespace
