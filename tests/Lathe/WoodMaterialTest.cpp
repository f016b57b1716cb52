/*
 * Checks how a wood look turns ring radii into an average colour and passes its settings to the
 * shader. The fixture pairs a white base material with a red-to-blue gradient and four bare rings,
 * so expected colours can be worked out by hand. The averaging tests pass ring indices into that
 * list; the last test reads the values back from the material.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Lathe/WoodMaterial.h"
#include "Lathe/WoodShader.h"
#include "engine/core/Log.h"

namespace {
using engine::Color;

class WoodMaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    look.baseMat = std::make_shared<engine::Material>(WoodShader::Get());
    look.baseMat->SetColor(WoodShaderProps::Color, {1, 1, 1, 1});
    // Red at the axis to blue at the bark.
    look.woodGradient = engine::Gradient({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {1, 1}});
    // Against the bark radius of 0.5 these sit at 1, 0.5, 0 and 1 along the gradient: blue,
    // purple, red, blue.
    for (float hw : {0.5f, 0.25f, 0.0f, 0.5f}) {
      loops.emplace_back(0.0f, nullptr, nullptr);
      loops.back().halfWidth = hw;
    }
  }
  static void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
  }
  WoodMaterial look;
  std::vector<MeshDeform::Loop> loops;
};

TEST_F(WoodMaterialTest, AverageLoopColorWeighsLaterRingsMore) {
  ExpectColor(look.EvaluateAverageLoopColor({}, loops), Color::Clear());
  // One ring at the bark: blue, moved halfway from white.
  const std::vector<int> one{0};
  ExpectColor(look.EvaluateAverageLoopColor(one, loops), {0.5f, 0.5f, 1, 1});
  // Rings 0 (blue), 1 (half: purple), 2 (axis: red): ((blue + purple) / 2 + red) / 2.
  const std::vector<int> three{0, 1, 2};
  // Folding pairwise weighs the rings 1/4, 1/4 and 1/2. Red is 0.25 * 0.5 + 0.5 = 0.625 and blue
  // 0.375, so the blend with white gives (0.8125, 0.5, 0.6875).
  const Color c{0.25f * 0.5f + 0.5f, 0, 0.75f * 0.5f, 1};  // before the blend toward white
  ExpectColor(look.EvaluateAverageLoopColor(three, loops), {0.5f + c.r * 0.5f, 0.5f, 0.5f + c.b * 0.5f, 1});
  // At weight 0 the gradient drops out and the white base colour remains.
  look.gradientWeight = 0;
  ExpectColor(look.EvaluateAverageLoopColor(three, loops), {1, 1, 1, 1});
}

TEST_F(WoodMaterialTest, RingsOffThePieceAreSkippedAndLogged) {
  std::vector<std::string> warnings;
  // The sink refers to the local list, so it must be removed before the test returns.
  const int sink = engine::Log::AddSink([&](const engine::LogLine& l) {
    if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
  });
  // Four rings exist, so -1 and 99 are off the piece, and so is 7 below: three warnings in all.
  const std::vector<int> rings{-1, 0, 99};
  const Color got = look.EvaluateAverageLoopColor(rings, loops);
  const std::vector<int> onlyBad{7};
  const Color none = look.EvaluateAverageLoopColor(onlyBad, loops);
  engine::Log::RemoveSink(sink);
  // Same as ring 0 alone: a skipped ring takes no share of the average.
  ExpectColor(got, {0.5f, 0.5f, 1, 1});
  ExpectColor(none, Color::Clear());
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(WoodMaterialTest, LookSettingsReachTheShader) {
  look.UseGradient(true);
  EXPECT_EQ(look.baseMat->GetInt(WoodShaderProps::UseGradient), 1);
  look.UseGradient(false);
  EXPECT_EQ(look.baseMat->GetInt(WoodShaderProps::UseGradient), 0);
  look.maxRadius = 0.4f;
  look.gradientWeight = 0.3f;
  look.ApplyToMaterial();
  EXPECT_FLOAT_EQ(look.baseMat->GetFloat(WoodShaderProps::MaxRadius), 0.4f);
  EXPECT_FLOAT_EQ(look.baseMat->GetFloat(WoodShaderProps::GradientWeight), 0.3f);
  // The shader's samples read the gradient: red at the axis, purple halfway, blue at the bark.
  const auto& ids = WoodShaderProps::GradientSamples;
  EXPECT_FLOAT_EQ(look.baseMat->GetVector(ids.front()).x, 1.0f);
  // The middle index is the exact centre only for an odd sample count: of 5 samples, index 2 lies
  // at 2/4.
  EXPECT_FLOAT_EQ(look.baseMat->GetVector(ids[ids.size() / 2]).x, 0.5f);
  EXPECT_FLOAT_EQ(look.baseMat->GetVector(ids[ids.size() / 2]).z, 0.5f);
  EXPECT_FLOAT_EQ(look.baseMat->GetVector(ids.back()).z, 1.0f);
  // No material: a warning, no crash.
  WoodMaterial bare;
  bare.ApplyToMaterial();
  bare.UseGradient(true);
  // The switch is remembered even with no material to receive it.
  EXPECT_TRUE(bare.UseGradient());
}

}  // namespace
