/*
 * Turns a wood type into a finished WoodMaterial. ValuesFor picks a set of constants, and
 * MakeWoodLook writes them into a new shader material and a gradient, then applies the look once
 * all its fields are set. MakeWoodLooks calls it for three types in a fixed order, which matters
 * to anyone who picks a look by position.
 */
#include "Scenes/WoodLooks.h"

#include "Lathe/WoodShader.h"

namespace Scenes {
namespace {
namespace P = WoodShaderProps;
using engine::Color;

// Filled by position in ValuesFor, so the field order is part of the data: swapping two floats
// here would still compile and silently mix up their values.
struct LookValues {
  const char* name;
  Color color, grain, spec;
  float ringFrequency, ringStrength, streak, lines, glossiness;
  bool useGradient;
  // Heartwood at the axis, sapwood toward the bark.
  Color axis, middle, outside;
};

LookValues ValuesFor(EWoodType type) {
  switch (type) {
    case EWoodType::FRUIT:  // warm cherry: reddish heartwood, pale sapwood, fine rings
      return {"Cherry",
              {0.70f, 0.40f, 0.24f, 1},
              {0.72f, 0.56f, 0.48f, 1},
              {0.16f, 0.14f, 0.12f, 1},
              36,
              0.5f,
              0.05f,
              0.0f,
              0.45f,
              true,
              {0.50f, 0.24f, 0.13f, 1},
              {0.68f, 0.38f, 0.22f, 1},
              {0.80f, 0.60f, 0.42f, 1}};
    // The three gradient colours are equal, so the steel would stay one even tone from axis to rim
    // even with the gradient switched on.
    case EWoodType::METAL:  // brushed steel: no rings, fine turning marks, a sharp highlight
      return {"Steel",
              {0.55f, 0.57f, 0.61f, 1},
              {1, 1, 1, 1},
              {0.75f, 0.76f, 0.80f, 1},
              0,
              0.0f,
              0.03f,
              0.22f,
              0.8f,
              false,
              {0.60f, 0.62f, 0.66f, 1},
              {0.60f, 0.62f, 0.66f, 1},
              {0.60f, 0.62f, 0.66f, 1}};
    // Shares its values with default, so a type without a case of its own still gets a complete
    // look. Unlike cherry, which lightens all the way out, ash is palest at the middle stop.
    case EWoodType::WOOD:
    default:  // pale ash: wide, clearly marked rings, long fibres
      return {"Ash",
              {0.80f, 0.70f, 0.54f, 1},
              {0.70f, 0.56f, 0.42f, 1},
              {0.10f, 0.10f, 0.09f, 1},
              26,
              0.6f,
              0.06f,
              0.0f,
              0.3f,
              true,
              {0.66f, 0.54f, 0.38f, 1},
              {0.82f, 0.73f, 0.58f, 1},
              {0.76f, 0.65f, 0.49f, 1}};
  }
}

}  // namespace

WoodMaterial MakeWoodLook(EWoodType type) {
  const LookValues v = ValuesFor(type);
  WoodMaterial look;
  look.name = v.name;
  look.type = type;
  look.baseMat = std::make_shared<engine::Material>(WoodShader::Get());
  look.baseMat->name = v.name;
  engine::Material& m = *look.baseMat;
  m.SetColor(P::Color, v.color);
  m.SetColor(P::GrainColor, v.grain);
  m.SetColor(P::SpecColor, v.spec);
  m.SetFloat(P::RingFrequency, v.ringFrequency);
  m.SetFloat(P::RingStrength, v.ringStrength);
  m.SetFloat(P::StreakStrength, v.streak);
  m.SetFloat(P::LineStrength, v.lines);
  m.SetFloat(P::Glossiness, v.glossiness);
  m.SetFloat(P::PaintTreshold, 0);
  m.SetFloat(P::PaintGlossiness, 0.2f);
  m.SetInt(P::UsePaint, 0);
  // The middle colour sits at 0.6, so the change from the axis colour takes up more than half of
  // the range. Alpha is 1 at both ends, which keeps the gradient opaque.
  look.woodGradient = engine::Gradient({{v.axis, 0.0f}, {v.middle, 0.6f}, {v.outside, 1.0f}}, {{1, 0}, {1, 1}});
  look.maxRadius = 0.5f;
  look.gradientWeight = 0.5f;
  look.UseGradient(v.useGradient);
  // Comes last so that it works with the final gradient, radius, weight and switch.
  look.ApplyToMaterial();
  return look;
}

std::vector<WoodMaterial> MakeWoodLooks() {
  return {MakeWoodLook(EWoodType::WOOD), MakeWoodLook(EWoodType::FRUIT), MakeWoodLook(EWoodType::METAL)};
}

}  // namespace Scenes
