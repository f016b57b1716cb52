// A see-through draw of tinted vertex colour composited as its runs are found must give the
// very bytes of the long way round: the runs' fragments into a batch, the shader's tint
// products, then BlendColors. Whatever the runs' lengths and how they pair up, a run at the
// row's end, the depth already there, and an orthographic or a perspective camera, on
// every instruction set. Where only some columns hold this frame's depth, the others read
// as cleared whatever they hold.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <vector>

#include "EverySimdTarget.h"
#include "engine/render/RasterSpan.h"

namespace {
using namespace engine;

constexpr int kW = 48, kH = 20;
constexpr int kRed = 2 + 8;  // the colour's first plane

SetupTriangle RandomPlanes(std::mt19937& rng, bool orthographic) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  SetupTriangle t;
  t.originX = 3.25f + unit(rng) * 8, t.originY = 1.5f + unit(rng) * 4;
  for (int k = 0; k < kPlaneStride; ++k) t.base[k] = t.ddx[k] = t.ddy[k] = 0.0f;
  // Depth from a little in front of the near plane to a little past the far one.
  t.base[0] = -0.1f + unit(rng) * 0.6f, t.ddx[0] = 0.03f * unit(rng), t.ddy[0] = 0.04f * unit(rng);
  t.base[1] = 1.0f;
  if (!orthographic) t.base[1] = 0.5f + unit(rng), t.ddx[1] = 0.02f * unit(rng), t.ddy[1] = -0.01f * unit(rng);
  for (int k = kRed; k < kRed + 4; ++k) {
    // Colours and coverage past both ends of [0, 1] too.
    t.base[k] = (-0.2f + 1.4f * unit(rng)) * t.base[1];
    t.ddx[k] = 0.1f * (unit(rng) - 0.5f), t.ddy[k] = 0.1f * (unit(rng) - 0.5f);
  }
  return t;
}

TEST(TintedSpans, MatchBatchedShadingAndBlending) {
  struct Case {
    const char* name;
    std::vector<int> counts;  // each row's run length, one row after another
    bool atRowEnd;            // every run ends at the row's last pixel
  };
  const Case cases[] = {
      {"short runs two by two", {1, 8, 3, 5, 7, 2, 8, 8}, false},
      {"a short run left over", {4, 6, 2}, false},
      {"long runs", {9, 16, 17, 31, 40, 33}, false},
      {"short and long mixed", {3, 20, 5, 6, 12, 1, 9, 2, 16}, false},
      {"at the row's end", {2, 7, 13, 1, 30, 8, 5}, true},
  };
  // The columns [x0, x1) whose depth is this frame's.
  struct Columns {
    int x0, x1;
  };
  const Columns columnCases[] = {{INT_MIN, INT_MAX}, {9, 30}, {0, 21}, {17, kW}, {kW, 0}};
  const float tint[4] = {0.9f, 0.6f, 0.3f, 0.8f};
  std::mt19937 rng(6);
  for (const Case& c : cases) {
    for (const bool orthographic : {true, false}) {
      for (const bool depthTest : {true, false}) {
        for (const Columns columns : columnCases) {
          SCOPED_TRACE(testing::Message() << c.name << (orthographic ? ", orthographic" : ", perspective")
                                          << (depthTest ? ", depth tested" : "") << ", depth in columns " << columns.x0
                                          << " to " << columns.x1);
          const SetupTriangle t = RandomPlanes(rng, orthographic);
          // What the columns without this frame's depth hold (in front of everything), and
          // what they read as: cleared.
          std::vector<float> depth(kW * kH), cleared(kW * kH);
          for (int i = 0; i < kW * kH; ++i) {
            const int x = i % kW;
            const bool kept = x >= columns.x0 && x < columns.x1;
            depth[i] = kept ? std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) : -1.0f;
            cleared[i] = kept ? depth[i] : 1.0f;
          }
          Image background(kW, kH);
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
              background.Row(y)[x] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                      static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
          std::vector<SpanRow> rows;
          for (size_t i = 0; i < c.counts.size(); ++i) {
            const int count = c.counts[i], y = static_cast<int>(i) + 2;
            const int x = c.atRowEnd ? kW - count : static_cast<int>(rng() % static_cast<unsigned>(kW - count));
            rows.push_back({y, x, count, cleared.data() + y * kW});
          }
          const int rowCount = static_cast<int>(rows.size());

          // The long way round.
          Image expected = background;
          auto batch = std::make_unique<FragmentBatch>();
          auto colors = std::make_unique<ColorBatch>();
          SpanInput span{};
          span.triangle = &t;
          span.rows = rows.data();
          span.rowCount = rowCount;
          span.rowWidth = kW;
          span.depthTest = depthTest;
          span.varyings = true;
          span.orthographic = orthographic;
          span.values = FragmentValue::kColor;
          SpanCursor at;
          const int passed = AppendSpans(span, at, *batch, 0);
          ASSERT_EQ(at.row, rowCount);
          ASSERT_GT(passed, 0);
          for (int i = 0; i < passed; ++i) {
            colors->r[i] = batch->r[i] * tint[0], colors->g[i] = batch->g[i] * tint[1];
            colors->b[i] = batch->b[i] * tint[2], colors->a[i] = batch->a[i] * tint[3];
          }
          BlendColors(*batch, *colors, passed, expected);

          for (SpanRow& row : rows) row.depthRow = depth.data() + row.y * kW;
          const TintedSpans tinted{
              &t,         rows.data(), rowCount, kW, depthTest, orthographic, {tint[0], tint[1], tint[2], tint[3]},
              columns.x0, columns.x1};
          ForEverySimdTarget([&] {
            Image actual = background;
            EXPECT_EQ(BlendTintedSpans(tinted, actual), passed);
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kW; ++x) ASSERT_EQ(expected.Row(y)[x], actual.Row(y)[x]) << x << "," << y;
          });
        }
      }
    }
  }
}

}  // namespace
