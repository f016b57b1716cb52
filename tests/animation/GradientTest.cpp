/*
 * Checks that a Gradient blends colour and alpha separately, each between its own time-sorted
 * keys, and holds the end keys outside them.
 */
#include <gtest/gtest.h>

#include "engine/animation/Gradient.h"

namespace {

using engine::Color;
using engine::Gradient;

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(GradientTest, DefaultIsOpaqueWhite) { ExpectColor(Gradient().Evaluate(0.4f), Color::White()); }

TEST(GradientTest, ColourAndAlphaBlendOnTheirOwnKeys) {
  // Keys given out of order; alpha keys at other times than the colour keys.
  Gradient g({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
  // Colour is a quarter of the way from red to blue, while alpha, falling from 1 at time 0 to 0 at
  // 0.5, is already halfway.
  ExpectColor(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
  ExpectColor(g.Evaluate(0.75f), Color(0.25f, 0, 0.75f, 0.0f));
  ExpectColor(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
  ExpectColor(g.Evaluate(2.0f), Color(0, 0, 1, 0));
}

TEST(GradientTest, ThreeKeysBlendWithinTheirSegment) {
  // The empty alpha list reads as opaque. Time 0.6 is halfway between the keys at 0.2 and 1.
  Gradient g({{Color(0, 0, 0), 0.0f}, {Color(1, 1, 1), 0.2f}, {Color(0, 1, 0), 1.0f}}, {});
  ExpectColor(g.Evaluate(0.1f), Color(0.5f, 0.5f, 0.5f, 1));
  ExpectColor(g.Evaluate(0.6f), Color(0.5f, 1.0f, 0.5f, 1));
}

}  // namespace
