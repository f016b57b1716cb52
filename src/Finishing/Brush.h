#pragma once
// The tool model of one brush: what the player sees hovering over the piece while
// painting. Its parts are optional: a colour mask tinted with the paint colour, a spray
// emitter, a little bounce on a colour change and a squashable part that gives way
// while paint flows.
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class ColorMask;
namespace engine {
class ParticleSystem;
class MeshRenderer;
}  // namespace engine

// A part squashed by one weight from 0 (at rest) to 100 (fully pressed): its local scale
// moves from its rest scale to rest × `pressedScale`. Stands in for a blend shape.
class BrushSquash : public engine::Component {
 public:
  engine::Vector3 pressedScale{1.15f, 1.15f, 0.7f};
  // Takes the paint colour ("_ColorTexture2") on a colour change, when set.
  engine::MeshRenderer* tinted = nullptr;

  float GetBlendShapeWeight() const { return m_Weight; }
  // Clamped to 0..100; non-finite values are ignored.
  void SetBlendShapeWeight(float w);

 protected:
  void Awake() override;

 private:
  engine::Vector3 m_RestScale{1, 1, 1};
  float m_Weight = 0;
};

class Brush : public engine::Component {
 public:
  ColorMask* _ColorMask = nullptr;
  engine::ParticleSystem* _ParticlesSystem = nullptr;
  // Bounced once on a colour change, when set.
  engine::Transform* _AnimChangeColor = nullptr;
  bool _IsUnlocked = true;
  BrushSquash* _SkinnedMeshRenderer = nullptr;

  void PlayChangeColor();

 private:
  engine::TweenPtr m_ColorTween;
  engine::Vector3 m_AnimRestScale{1, 1, 1};
  bool m_AnimRestTaken = false;
};
