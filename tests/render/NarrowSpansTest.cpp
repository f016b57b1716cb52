// A narrow triangle's runs filled as they are found must give the very fragments, in the
// same order, and the same depth buffer, as finding the runs first and filling them after:
// whatever the depth state, the values read, the depth already there (which cuts holes in
// a run), the row's end and a batch that fills up part way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "EverySimdTarget.h"
#include "engine/render/RasterSpan.h"

namespace {
using namespace engine;

constexpr int kW = 48, kH = 24;

// The edge functions of the triangle's box in 32 bits, as the rasteriser finds them.
NarrowEdges EdgesOf(const SetupTriangle& t, float* depth) {
  NarrowEdges e{};
  const int64_t startX = static_cast<int64_t>(t.minX) * kSubPixel + kSubPixel / 2;
  const int64_t sampleY = static_cast<int64_t>(t.minY) * kSubPixel + kSubPixel / 2;
  for (int k = 0; k < 3; ++k) {
    e.start[k] = static_cast<int32_t>(t.edgeA[k] * startX + t.edgeB[k] * sampleY + t.edgeC[k]);
    e.stepX[k] = static_cast<int32_t>(t.edgeA[k] * kSubPixel);
    e.stepY[k] = static_cast<int32_t>(t.edgeB[k] * kSubPixel);
  }
  e.lastK = t.maxX - t.minX;
  e.minX = t.minX;
  e.yFirst = t.minY;
  e.rowCount = t.maxY - t.minY + 1;
  e.depth = depth;
  e.depthStride = kW;
  return e;
}

struct Filled {
  std::vector<float> depth;
  std::vector<std::vector<float>> arrays;  // x, y, then every float array, fragment by fragment
  std::vector<int> flushedAt;              // the counts at which the batch was full
};

// Fills the triangle from `pending` fragments on, emptying the batch whenever it fills.
template <class Fill>
Filled FillAll(const std::vector<float>& depthBefore, int pending, uint32_t values, Fill&& fill) {
  Filled out;
  out.depth = depthBefore;
  out.arrays.resize(15);
  auto batch = std::make_unique<FragmentBatch>();
  auto keep = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const float row[15] = {static_cast<float>(batch->x[i]),
                             static_cast<float>(batch->y[i]),
                             batch->depth[i],
                             batch->posX[i],
                             batch->posY[i],
                             batch->posZ[i],
                             batch->normalX[i],
                             batch->normalY[i],
                             batch->normalZ[i],
                             batch->u[i],
                             batch->v[i],
                             batch->r[i],
                             batch->g[i],
                             batch->b[i],
                             batch->a[i]};
      // Only the arrays the values name are filled; the others hold whatever they held.
      const bool filled[15] = {true, true, (values & FragmentValue::kDepth) != 0};
      for (int a = 0; a < 15; ++a)
        if (a < 3 ? filled[a] : (values & (1u << (a - 3))) != 0) out.arrays[a].push_back(row[a]);
    }
  };
  // Fragments already waiting are part of the output too (they must stay put).
  for (int i = 0; i < pending; ++i) batch->x[i] = -1 - i, batch->y[i] = -1;
  int n = pending;
  while (fill(*batch, out.depth.data(), n)) {
    out.flushedAt.push_back(n);
    keep(n);
    n = 0;
  }
  keep(n);
  return out;
}

// The runs found first (NarrowRowRuns), then filled (AppendSpans).
struct ReferenceFill {
  const SetupTriangle& t;
  SpanInput in;
  SpanRow rows[kH + 8] = {};
  SpanCursor at;
  bool found = false;
  // False when done; true when the batch filled up and must be emptied first.
  bool operator()(FragmentBatch& batch, float* depth, int& n) {
    if (!found) {
      in.rowCount = NarrowRowRuns(EdgesOf(t, depth), rows);
      in.rows = rows;
      found = true;
    }
    if (in.rowCount < 0) return false;
    n = AppendSpans(in, at, batch, n);
    return at.row < in.rowCount;
  }
};

TEST(NarrowSpans, MatchesFindingTheRunsFirst) {
  struct DepthState {
    bool test, write;
  };
  const DepthState states[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  // Every value, the wood's, colour alone, colour and uv (the counts of arrays the fill has
  // kernels of their own for), a count it has none for, depth alone, nothing.
  const uint32_t valueSets[] = {FragmentValue::kAll,
                                FragmentValue::kColor | FragmentValue::kUV | FragmentValue::kNormal,
                                FragmentValue::kColor,
                                FragmentValue::kColor | FragmentValue::kUV,
                                FragmentValue::kUV | FragmentValue::kNormal,
                                FragmentValue::kDepth,
                                0u};
  ForEverySimdTarget([&] {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int compared = 0, resumed = 0;
    // Kept across every other trial, whose values differ from the last such trial's: what it
    // holds must follow them.
    NarrowArrays kept;
    for (int trial = 0; trial < 600; ++trial) {
      // Up to 16 pixels wide, anywhere on the target, the right edge included; some
      // reaching before the near plane or past the far one.
      const float width = 0.5f + (trial % 3 == 1 ? 3.0f : 15.0f) * unit(rng), height = 1.0f + 30.0f * unit(rng);
      const float x = (kW - width) * unit(rng), y = -4.0f + (kH + 4.0f) * unit(rng);
      const float cx[3] = {x, x + width * unit(rng), x + width}, cy[3] = {y, y + height, y + height * unit(rng)};
      VertexOutput v[3];
      for (int i = 0; i < 3; ++i) {
        v[i].clipPosition = {2.0f * cx[i] / kW - 1.0f, 2.0f * cy[i] / kH - 1.0f, 2.4f * unit(rng) - 1.2f, 1.0f};
        v[i].worldPosition = {unit(rng), unit(rng), unit(rng)};
        v[i].worldNormal = {unit(rng), unit(rng), unit(rng)};
        v[i].uv = {unit(rng), unit(rng)};
        v[i].color = {unit(rng), unit(rng), unit(rng), unit(rng)};
      }
      const uint32_t values = valueSets[trial % std::size(valueSets)];
      const bool varyings = values != FragmentValue::kDepth && values != 0;
      std::vector<SetupTriangle> tris;
      ClipAndSetUp(v[0], v[1], v[2], {{0, 0, kW, kH}, CullMode::Off, 0, varyings, values}, tris);
      std::vector<float> depthBefore(kW * kH);
      for (float& d : depthBefore) d = trial % 3 == 0 ? 1.0f : unit(rng);
      const DepthState state = states[(trial / 4) % 4];
      // Now and then the batch is nearly full before the triangle comes.
      const int pending = trial % 5 == 0 ? FragmentBatch::kCapacity - 2 - static_cast<int>(20 * unit(rng)) : 0;
      for (const SetupTriangle& t : tris) {
        if (t.maxX - t.minX >= 16) continue;
        ReferenceFill reference{t, {&t, nullptr, 0, kW, state.test, state.write, varyings, varyings, values}};
        const Filled expected = FillAll(depthBefore, pending, values, reference);
        int row = 0;
        bool narrow = true;
        const Filled actual = FillAll(depthBefore, pending, values, [&](FragmentBatch& batch, float* depth, int& n) {
          const NarrowSpans spans{&t,          EdgesOf(t, depth), kW,     state.test,
                                  state.write, varyings,          values, trial % 2 == 0 ? &kept : nullptr};
          const int next = AppendNarrowSpans(spans, row, batch, n);
          if (next < 0) return narrow = false;
          n = next;
          return row < spans.edges.rowCount;
        });
        if (!narrow) continue;  // vectors narrower than the box: the runs are found first
        ASSERT_EQ(actual.flushedAt, expected.flushedAt) << "trial " << trial;
        ASSERT_EQ(actual.depth, expected.depth) << "trial " << trial;
        for (size_t a = 0; a < expected.arrays.size(); ++a)
          ASSERT_EQ(actual.arrays[a], expected.arrays[a]) << "trial " << trial << ", array " << a;
        ++compared;
        resumed += actual.flushedAt.empty() ? 0 : 1;
      }
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(resumed, 0);
  });
}

}  // namespace
