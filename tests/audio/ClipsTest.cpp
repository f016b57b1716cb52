// The synthesised sounds: usable samples, sensible lengths, seamless loops, and the same
// sound every run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Clips.h"

using namespace engine;

namespace {

struct ClipCase {
  const char* name;
  std::shared_ptr<const AudioClip> (*make)();
  float minSeconds, maxSeconds;
  bool loops;
};

const ClipCase kClips[] = {
    {"WoodCut", Clips::WoodCut, 0.5f, 2.0f, true}, {"MetalCut", Clips::MetalCut, 0.5f, 2.0f, true},
    {"Sponge", Clips::Sponge, 0.3f, 2.0f, true},   {"Click", Clips::Click, 0.005f, 0.1f, false},
    {"Coin", Clips::Coin, 0.2f, 1.0f, false},      {"Success", Clips::Success, 0.5f, 2.0f, false},
};

float Rms(std::span<const float> s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(GeneratedClips, AreAudibleFiniteWithinRangeAndOfSensibleLength) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    float peak = 0;
    for (float v : clip->samples()) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 0.8f);  // headroom for several at once
    EXPECT_GT(Rms(clip->samples()), 0.02f);
    EXPECT_EQ(clip, c.make());  // made once, shared
  }
}

TEST(GeneratedClips, LoopsJoinWithoutAClickAndOneShotsFadeOut) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    auto s = c.make()->samples();
    // The typical step between neighbouring samples inside the clip.
    double steps = 0;
    for (size_t i = 1; i < s.size(); ++i) steps += std::fabs(s[i] - s[i - 1]);
    const float typical = static_cast<float>(steps / static_cast<double>(s.size() - 1));
    if (c.loops) {
      EXPECT_LE(std::fabs(s.front() - s.back()), 6 * typical + 1e-3f);
      // And the loop's two ends sound alike: the level does not jump at the seam.
      const size_t w = 2205;
      EXPECT_NEAR(Rms(s.first(w)), Rms(s.last(w)), 0.5f * Rms(s));
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.05f);
    }
  }
}

}  // namespace
