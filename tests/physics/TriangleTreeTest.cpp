// The triangle tree must find exactly what the loop over every triangle finds, however its
// splits fall: meshes whose triangles crowd together, repeat or scatter are cast at from
// many directions and each hit is compared with the loop's.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/RayMath.h"
#include "engine/physics/TriangleTree.h"

using namespace engine;

namespace {

struct Soup {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;
  void Add(Vector3 a, Vector3 b, Vector3 c) {
    const uint32_t first = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
  }
};

TriangleTree::Hit Loop(const Soup& s, Vector3 o, Vector3 d, float tMax) {
  TriangleTree::Hit best;
  best.t = tMax;
  for (size_t i = 0; i * 3 < s.indices.size(); ++i) {
    float t, u, v;
    const uint32_t* tri = s.indices.data() + 3 * i;
    if (raymath::IntersectTriangle(o, d, s.positions[tri[0]], s.positions[tri[1]], s.positions[tri[2]], best.t, t, u,
                                   v))
      best = {static_cast<int>(i), t, u, v};
  }
  return best;
}

}  // namespace

TEST(TriangleTree, HitsWhatTheLoopOverEveryTriangleHits) {
  struct Case {
    std::string name;
    std::function<Soup()> make;
  };
  const std::vector<Case> cases = {
      // Centres one float step apart along the only axis they spread on: no middle to split at.
      {"centres a float step apart",
       [] {
         Soup s;
         float x = 1.0f;
         for (int i = 0; i < 40; ++i, x = std::nextafter(x, 2.0f)) s.Add({x - 0.5f, -1, 0}, {x + 0.5f, -1, 0}, {x, 1, 0});
         return s;
       }},
      // The same triangle many times over: nothing to split, and ties to the lowest index.
      {"one triangle repeated",
       [] {
         Soup s;
         for (int i = 0; i < 30; ++i) s.Add({-1, -1, 2}, {1, -1, 2}, {0, 1, 2});
         return s;
       }},
      // Two tight clusters far apart, so every split lands between them at first.
      {"two far clusters",
       [] {
         Soup s;
         std::mt19937 rng(5);
         std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
         for (int i = 0; i < 200; ++i) {
           const float cx = i % 2 == 0 ? -50.0f : 50.0f;
           const Vector3 c{cx + jitter(rng), jitter(rng), 3 + jitter(rng)};
           s.Add(c + Vector3{-0.02f, -0.02f, jitter(rng)}, c + Vector3{0.02f, -0.02f, jitter(rng)},
                 c + Vector3{0, 0.02f, jitter(rng)});
         }
         return s;
       }},
      {"scattered",
       [] {
         Soup s;
         std::mt19937 rng(9);
         std::uniform_real_distribution<float> at(-2, 2), size(-0.4f, 0.4f);
         for (int i = 0; i < 500; ++i) {
           const Vector3 c{at(rng), at(rng), at(rng) + 4};
           s.Add(c + Vector3{size(rng), size(rng), size(rng)}, c + Vector3{size(rng), size(rng), size(rng)},
                 c + Vector3{size(rng), size(rng), size(rng)});
         }
         return s;
       }},
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-2.5f, 2.5f), lean(-0.3f, 0.3f);
  for (const Case& c : cases) {
    const Soup s = c.make();
    TriangleTree tree;
    tree.Build(s.positions, s.indices);
    ASSERT_FALSE(tree.Empty()) << c.name;
    int hits = 0;
    for (int r = 0; r < 3000; ++r) {
      // Rays from in front, many aimed at the triangles' own corners and centres.
      Vector3 target{across(rng), across(rng), 3};
      if (r % 2 == 0) {
        const size_t tri = static_cast<size_t>(r / 2) % (s.indices.size() / 3);
        const Vector3 a = s.positions[s.indices[3 * tri]], b = s.positions[s.indices[3 * tri + 1]];
        target = r % 4 == 0 ? a : (a + b) * 0.5f;
      }
      const Vector3 origin{target.x + lean(rng), target.y + lean(rng), -10};
      const Vector3 dir = (target - origin).Normalized();
      const TriangleTree::Hit want = Loop(s, origin, dir, 100), got = tree.Cast(s.positions, s.indices, origin, dir, 100);
      ASSERT_EQ(got.triangle, want.triangle) << c.name << " ray " << r;
      if (want.triangle < 0) continue;
      ++hits;
      ASSERT_EQ(got.t, want.t) << c.name << " ray " << r;
      ASSERT_EQ(got.u, want.u) << c.name << " ray " << r;
      ASSERT_EQ(got.v, want.v) << c.name << " ray " << r;
    }
    EXPECT_GT(hits, 100) << c.name;
  }
}
