#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"

using namespace engine;

TEST(RenderMesh, SmoothNormalsAreWeightedByArea) {
  // Two triangles meet at vertex 0: a big one facing -z and a small one facing -x. The
  // shared normal leans towards the big one by the ratio of their areas.
  Mesh m;
  const Vector3 v[] = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  m.SetVertices(v);
  const uint32_t shared[] = {0, 1, 2, 0, 4, 5};
  ASSERT_TRUE(m.SetTriangles(shared));
  m.RecalculateNormals();
  const Vector3 n = m.Normals()[0];
  // Areas 8 and 0.5: the normal is (-0.5, 0, -8) normalised.
  const Vector3 expected = Vector3{-0.5f, 0, -8}.Normalized();
  EXPECT_NEAR(n.x, expected.x, 1e-5f);
  EXPECT_NEAR(n.z, expected.z, 1e-5f);
  EXPECT_NEAR(m.Normals()[1].z, -1.0f, 1e-6f);  // clockwise seen from -z faces -z
}

TEST(RenderMesh, BoundsFollowTheVertices) {
  Mesh m;
  const Vector3 v[] = {{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}};
  m.SetVertices(v);
  EXPECT_EQ(m.GetBounds().Min(), (Vector3{-1, -5, -7}));
  EXPECT_EQ(m.GetBounds().Max(), (Vector3{4, 2, 6}));
  m.Clear();
  EXPECT_EQ(m.GetBounds().Size(), Vector3{});
}

TEST(RenderMesh, BadTrianglesAreRefusedAndTheOldOnesKept) {
  Mesh m;
  BuildQuad(m, 1, 1);
  const std::vector<uint32_t> before(m.Triangles().begin(), m.Triangles().end());
  LogCapture log;
  const uint32_t notTriples[] = {0, 1};
  const uint32_t outOfRange[] = {0, 1, 4};
  EXPECT_FALSE(m.SetTriangles(notTriples));
  EXPECT_FALSE(m.SetTriangles(outOfRange));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(std::vector<uint32_t>(m.Triangles().begin(), m.Triangles().end()), before);
}

TEST(RenderMesh, ShrinkingTheVerticesUnderTheTrianglesIsDetected) {
  Mesh m;
  BuildQuad(m, 1, 1);
  EXPECT_TRUE(m.IndicesInRange());
  const Vector3 three[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.SetVertices(three);
  EXPECT_FALSE(m.IndicesInRange());
  EXPECT_FALSE(m.HasNormals());  // four normals no longer match three vertices
}

TEST(RenderMesh, ReuploadingTheSameCountKeepsTheStorage) {
  Mesh m;
  BuildCylinder(m, 8, 6, 1, 2);
  std::vector<Vector3> moved(m.Vertices().begin(), m.Vertices().end());
  const Vector3* storage = m.Vertices().data();
  for (int frame = 0; frame < 3; ++frame) {
    for (Vector3& p : moved) p.x *= 0.9f;
    m.SetVertices(moved);
    m.RecalculateNormals();
    EXPECT_EQ(m.Vertices().data(), storage);
  }
  EXPECT_FLOAT_EQ(m.GetBounds().Max().x, 0.729f);
}

TEST(RenderMesh, CylinderNormalsPointOutwards) {
  Mesh m;
  BuildCylinder(m, 4, 12, 2, 3);
  std::vector<Vector3> given(m.Normals().begin(), m.Normals().end());
  m.RecalculateNormals();
  for (size_t i = 0; i < given.size(); ++i) {
    const Vector3 p = m.Vertices()[i];
    EXPECT_GT(Vector3::Dot(m.Normals()[i], Vector3{p.x, 0, p.z}), 0.0f) << i;
    EXPECT_GT(Vector3::Dot(m.Normals()[i], given[i]), 0.9f) << i;
  }
}

// Moving a few vertices of a cylinder again and again, the partial normal update must
// give exactly the whole recompute's normals, also after normals set by hand (which it
// must not trust) and after the triangles change.
TEST(RenderMesh, PartialNormalUpdateMatchesTheWholeRecomputeBitForBit) {
  Mesh partial, whole;
  BuildCylinder(partial, 24, 16, 0.5f, 2.0f);
  BuildCylinder(whole, 24, 16, 0.5f, 2.0f);
  std::vector<Vector3> v(partial.Vertices().begin(), partial.Vertices().end());
  auto expectSame = [&](const char* when) {
    whole.SetVertices(v);
    whole.RecalculateNormals();
    ASSERT_EQ(partial.Normals().size(), whole.Normals().size()) << when;
    for (size_t i = 0; i < v.size(); ++i) {
      const Vector3 a = partial.Normals()[i], b = whole.Normals()[i];
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << when << ", vertex " << i;
    }
    EXPECT_EQ(partial.GetBounds().Min(), whole.GetBounds().Min()) << when;
  };
  for (int step = 0; step < 30; ++step) {
    // Squeeze one ring-ish band of vertices, a different one each step.
    const float y0 = -1.0f + 0.14f * static_cast<float>(step % 28);  // covers 0..2 or -1..1
    for (Vector3& p : v)
      if (p.y >= y0 && p.y < y0 + 0.1f) p.x *= 0.93f, p.z *= 0.93f;
    partial.SetVerticesAndNormals(v);
    expectSame("after a squeeze");
  }
  // Many vertices at once (a whole profile easing onto its target), around the share
  // where the update stops finding the touched triangles and redoes them all.
  const struct {
    const char* what;
    size_t every;  // every n-th vertex moves
  } shares[] = {{"after every vertex moved", 1}, {"after every third moved", 3}, {"after every fifth moved", 5}};
  for (const auto& share : shares)
    for (int step = 0; step < 3; ++step) {
      for (size_t i = 0; i < v.size(); i += share.every) v[i].x *= 0.97f, v[i].z *= 1.01f;
      partial.SetVerticesAndNormals(v);
      expectSame(share.what);
    }
  partial.SetVerticesAndNormals(v);  // nothing moved
  expectSame("after an unchanged upload");
  std::vector<Vector3> junk(v.size(), Vector3{0, 1, 0});
  partial.SetNormals(junk);
  v[3].x += 0.01f;
  partial.SetVerticesAndNormals(v);
  expectSame("after normals set by hand");
  std::vector<uint32_t> tris(partial.Triangles().begin(), partial.Triangles().end());
  std::swap(tris[0], tris[1]);
  ASSERT_TRUE(partial.SetTriangles(tris));
  ASSERT_TRUE(whole.SetTriangles(tris));
  v[5].z += 0.01f;
  partial.SetVerticesAndNormals(v);
  expectSame("after new triangles");
}

// Normals of partial uploads are summed when next read. Whatever happens to the mesh
// before that read, it must see what reading after every upload would have seen: uploads
// piling up (past the share that redoes every normal), the positions or triangles
// replaced, normals set by hand, a copy made.
TEST(RenderMesh, NormalsReadLateMatchNormalsReadAfterEveryUpload) {
  Mesh start;
  BuildCylinder(start, 24, 16, 0.5f, 2.0f);
  const std::vector<Vector3> v0(start.Vertices().begin(), start.Vertices().end());
  start.SetVerticesAndNormals(v0);  // normals derived: partial uploads from here on
  auto squeeze = [&](std::vector<Vector3>& v, int step) {
    const float y0 = -1.0f + 0.14f * static_cast<float>(step % 28);
    for (Vector3& p : v)
      if (p.y >= y0 && p.y < y0 + 0.1f) p.x *= 0.93f, p.z *= 0.93f;
  };
  std::vector<uint32_t> swapped(start.Triangles().begin(), start.Triangles().end());
  for (size_t t = 0; t < swapped.size(); t += 3) std::swap(swapped[t], swapped[t + 1]);  // every face turned
  const std::vector<Vector3> junk(v0.size(), Vector3{0, 1, 0});
  struct Case {
    const char* what;
    int uploads;         // squeezes uploaded one after the other
    size_t everyMoves;   // and then one upload moving every n-th vertex (0: none)
    std::function<void(Mesh&)> then;  // done before the normals are read
    bool readCopy;       // read a copy made before that instead
  };
  const Case cases[] = {
      {"three squeezes", 3, 0, nullptr, false},
      {"squeezes, then most of the piece", 2, 2, nullptr, false},
      {"a third of the piece in several goes", 0, 3, nullptr, false},
      {"squeezes, then the positions replaced", 3, 0, [&](Mesh& m) { m.SetVertices(v0); }, false},
      {"squeezes, then the triangles replaced", 3, 0, [&](Mesh& m) { ASSERT_TRUE(m.SetTriangles(swapped)); }, false},
      {"squeezes, then normals set by hand", 3, 0, [&](Mesh& m) { m.SetNormals(junk); }, false},
      {"squeezes, then a whole recompute", 3, 0, [](Mesh& m) { m.RecalculateNormals(); }, false},
      {"squeezes, read on a copy", 3, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    Mesh late = start, early = start;
    std::vector<Vector3> v = v0;
    auto upload = [&] {
      late.SetVerticesAndNormals(v);
      early.SetVerticesAndNormals(v);
      (void)early.Normals();
    };
    for (int i = 0; i < c.uploads; ++i) squeeze(v, 8 + 3 * i), upload();
    if (c.everyMoves)
      for (int go = 0; go < 3; ++go) {
        for (size_t i = static_cast<size_t>(go); i < v.size(); i += c.everyMoves) v[i].x *= 0.97f;
        upload();
      }
    const Mesh copy = late;
    if (c.then) c.then(late), c.then(early);
    const Mesh& read = c.readCopy ? copy : late;
    ASSERT_EQ(read.Normals().size(), early.Normals().size()) << c.what;
    size_t changed = 0;
    for (size_t i = 0; i < v0.size(); ++i) {
      const Vector3 a = read.Normals()[i], b = early.Normals()[i];
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << c.what << ", vertex " << i;
      changed += std::memcmp(&b, &start.Normals()[i], sizeof(Vector3)) != 0;
    }
    EXPECT_GT(changed, 0u) << c.what << ": the uploads changed no normal";
  }
}

// The renderer's vertex jobs read one mesh's normals from several threads at once: the
// first reads after an upload must all see the finished sums.
TEST(RenderMesh, NormalsPendingAfterAnUploadReadFromSeveralThreads) {
  Mesh mesh, whole;
  BuildCylinder(mesh, 24, 16, 0.5f, 2.0f);
  std::vector<Vector3> v(mesh.Vertices().begin(), mesh.Vertices().end());
  mesh.SetVerticesAndNormals(v);
  for (int round = 0; round < 20; ++round) {
    for (size_t i = static_cast<size_t>(round); i < v.size(); i += 40) v[i].x *= 0.9f;
    mesh.SetVerticesAndNormals(v);
    BuildCylinder(whole, 24, 16, 0.5f, 2.0f);
    whole.SetVertices(v);
    whole.RecalculateNormals();
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> readers;
    for (size_t t = 0; t < wrong.size(); ++t)
      readers.emplace_back([&, t] {
        const std::span<const Vector3> n = mesh.Normals();
        for (size_t i = 0; i < n.size(); ++i)
          if (std::memcmp(&n[i], &whole.Normals()[i], sizeof(Vector3)) != 0) ++wrong[t];
      });
    for (std::thread& r : readers) r.join();
    for (size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "round " << round << ", reader " << t;
  }
}

// The partial upload renews the bounds and the geometry revision exactly when a whole
// upload would change them: a vertex moved out, moved in, a sign of zero flipped, nothing
// moved, and bounds set by hand before an upload that moves nothing.
TEST(RenderMesh, PartialUploadKeepsBoundsAndRevisionAsAWholeUploadWould) {
  struct Case {
    const char* what;
    size_t vertex;
    Vector3 to;  // the vertex's new position (the old one: nothing moves)
    bool boundsByHand;
    bool moves;
  };
  Mesh start;
  BuildCylinder(start, 24, 16, 0.5f, 2.0f);
  const std::vector<Vector3> v0(start.Vertices().begin(), start.Vertices().end());
  const size_t far = v0.size() / 2;
  const Case cases[] = {
      {"one vertex out past the bounds", far, v0[far] * 3.0f, false, true},
      {"one vertex in from the bounds", 0, v0[0] * 0.25f, false, true},
      {"the last vertex, past a whole block", v0.size() - 1, v0.back() + Vector3{0, 5, 0}, false, true},
      {"nothing", 3, v0[3], false, false},
      {"nothing, after bounds set by hand", 3, v0[3], true, false},
  };
  for (const Case& c : cases) {
    Mesh partial;
    BuildCylinder(partial, 24, 16, 0.5f, 2.0f);
    partial.SetVerticesAndNormals(v0);  // normals derived, the partial path from here on
    if (c.boundsByHand) partial.SetBounds({{9, 9, 9}, {1, 1, 1}});
    const uint64_t before = partial.GeometryRevision();
    std::vector<Vector3> v = v0;
    v[c.vertex] = c.to;
    partial.SetVerticesAndNormals(v);
    Mesh whole;
    BuildCylinder(whole, 24, 16, 0.5f, 2.0f);
    whole.SetVertices(v);
    EXPECT_EQ(partial.GetBounds(), whole.GetBounds()) << c.what;
    EXPECT_EQ(partial.GeometryRevision() != before, c.moves) << c.what;
    EXPECT_EQ(partial.Vertices()[c.vertex], c.to) << c.what;
  }
  // A flipped sign of zero is kept as sent, so the copy is byte for byte the upload.
  Mesh partial;
  BuildCylinder(partial, 24, 16, 0.5f, 2.0f);
  std::vector<Vector3> v = v0;
  v[0].x = 0.0f;
  partial.SetVerticesAndNormals(v);
  v[0].x = -0.0f;
  partial.SetVerticesAndNormals(v);
  EXPECT_TRUE(std::signbit(partial.Vertices()[0].x));
}
