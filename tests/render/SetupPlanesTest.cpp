// A triangle's planes come out the same on every instruction set, bit for bit, as the
// plain double arithmetic gives them, and the places a draw does not read are +0 whatever
// the corners hold there: a NaN in a value no shader reads must not reach the fill.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "EverySimdTarget.h"
#include "engine/render/SetupSimd.h"

namespace {
using namespace engine;

struct Case {
  const char* name;
  uint32_t lanes;
  double dx1, dy1, dx2, dy2;
};

TEST(SetupPlanes, EveryTargetGivesThePlainArithmeticAndZerosElsewhere) {
  const Case cases[] = {
      {"depth only", 0x1u, 3.25, -0.5, -1.75, 6.0},
      {"all fourteen", (1u << kPlaneCount) - 1, 0.00390625, 7.5, 12.0, -0.25},
      {"scattered", 0x3u | (0x5a5u << 2), -40.0, 2.0, 1.5, 33.0},
      {"nothing", 0u, 1.0, 0.0, 0.0, 1.0},
      {"a sliver", 0x3u | (0xfffu << 2), 1000.0, 0.00390625, 999.99609375, 0.0078125},
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  ForEverySimdTarget([&] {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      float corner[3][kPlaneStride];
      for (auto& row : corner)
        for (int k = 0; k < kPlaneStride; ++k)
          row[k] = (c.lanes >> k & 1u) ? value(rng) : (k % 2 ? nan : -inf);
      const double invDet = 1.0 / (c.dx1 * c.dy2 - c.dx2 * c.dy1);
      SetupTriangle t;
      SetUpPlanes(corner[0], corner[1], corner[2], c.dx1, c.dy1, c.dx2, c.dy2, invDet, c.lanes, t);
      for (int k = 0; k < kPlaneStride; ++k) {
        SCOPED_TRACE(k);
        float base = 0.0f, ddx = 0.0f, ddy = 0.0f;
        if (c.lanes >> k & 1u) {
          const double f0 = corner[0][k], d1 = corner[1][k] - f0, d2 = corner[2][k] - f0;
          base = corner[0][k];
          ddx = static_cast<float>((d1 * c.dy2 - d2 * c.dy1) * invDet);
          ddy = static_cast<float>((d2 * c.dx1 - d1 * c.dx2) * invDet);
        }
        EXPECT_EQ(std::bit_cast<uint32_t>(t.base[k]), std::bit_cast<uint32_t>(base));
        EXPECT_EQ(std::bit_cast<uint32_t>(t.ddx[k]), std::bit_cast<uint32_t>(ddx));
        EXPECT_EQ(std::bit_cast<uint32_t>(t.ddy[k]), std::bit_cast<uint32_t>(ddy));
      }
    }
  });
}

}  // namespace
