#pragma once
// A particle emitter with the usual editor settings. Particles live in one array sized
// once from maxParticles, so emitting and simulating never touch the heap; the shared
// ParticleRenderer draws every system over the 3D picture.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/Gradient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // Main settings.
  float duration = 5;  // seconds per emission cycle
  bool looping = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{5};
  ParticleRange startSpeed{5};
  ParticleRange startSize{1};
  ParticleRange startRotation{0};  // degrees
  // Copied into each particle as it is born: changing it recolours the next ones only.
  Color startColor = Color::White();
  // Multiplies the start colour over each particle's life when enabled.
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  float gravityModifier = 0;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  // The array is sized from this when the system wakes (and again on Play if it grew).
  int maxParticles = 1000;
  // Zero: drawn from the game's shared random source at wake-up. Otherwise every Play
  // from a stop repeats the same particles.
  uint64_t randomSeed = 0;

  // Emission.
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;

  // Shape: a cone opening along local +z from a disc of `shapeRadius`, its sides
  // `shapeAngle` degrees out from the axis; or a sphere, particles flying outwards.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;

  // Drawing: the texture if set, otherwise the procedural sprite.
  std::shared_ptr<Texture> texture;
  ParticleSprite sprite = ParticleSprite::Round;

  void Play();
  // Ends emission; live particles fly on unless `clear` is set.
  void Stop(bool clear = false);
  void Clear();
  // Emits now, playing or not; as many as there is room for.
  void Emit(int count);
  // Advances the system by `dt` seconds (Update does this with the frame's time).
  void Simulate(float dt);

  // Playing from Play until Stop, or until a non-looping system has finished emitting
  // and its last particle has died.
  bool isPlaying() const { return m_Playing; }
  bool isEmitting() const { return m_Playing && m_Emitting; }
  int particleCount() const { return m_Count; }
  std::span<const Particle> particles() const { return {m_Particles.get(), static_cast<size_t>(m_Count)}; }
  int capacity() const { return m_Capacity; }
  // Seconds into the current emission cycle.
  float time() const { return m_Time; }
  // The colour a particle is drawn with now.
  Color CurrentColor(const Particle& p) const;
  const Texture& SpriteTexture() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  ~ParticleSystem() override { Unregister(); }

  // Every enabled system on an active object, in any scene.
  static std::span<ParticleSystem* const> Registered() { return List(); }

 private:
  void EnsureCapacity();
  void PrepareEmission();
  void EmitOne();
  void EmitOverCycle(float from, float to);
  void Unregister();

  std::unique_ptr<Particle[]> m_Particles;
  int m_Capacity = 0;
  int m_Count = 0;
  Random m_Random;
  Matrix4x4 m_EmitToWorld;  // where new world-space particles start, this frame
  Quaternion m_EmitRotation;
  float m_Time = 0;
  float m_EmitCarry = 0;
  bool m_Playing = false;
  bool m_Emitting = false;
  bool m_Registered = false;
  // Never destroyed, so systems freed during exit can still leave it.
  static std::vector<ParticleSystem*>& List() {
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
  }
};

}  // namespace engine
