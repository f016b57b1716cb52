/*
 * Emits, moves and expires particles held in one array, whose first m_Count entries are the live
 * ones. Each Update hands the frame time to Simulate, which advances the existing particles before
 * emitting, so a newborn stays at its birth position with age zero until the next step. EmitOne
 * relies on EnsureCapacity having sized the array and, in world space, on PrepareEmission having
 * cached the transform. Being enabled puts a system in the shared list that the renderer walks.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSprites.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Enough for any effect on a phone screen; a typo in the editor should not take memory.
constexpr int kMaxCapacity = 100000;
// A zero-length cycle would loop forever within one frame.
constexpr float kMinDuration = 0.01f;

// Uniform z and a uniform angle spread the directions evenly over the sphere. The max keeps
// rounding from handing sqrt a negative number.
Vector3 RandomUnitVector(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Value01() * 2 * kPi;
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

void ParticleSystem::Awake() {
  m_Random.Seed(randomSeed != 0 ? randomSeed : Random::Global().Next());
  EnsureCapacity();
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  if (m_Registered) return;
  List().push_back(this);
  m_Registered = true;
}

void ParticleSystem::OnDisable() { Unregister(); }
void ParticleSystem::OnDestroy() { Unregister(); }

void ParticleSystem::Unregister() {
  // Disabling and destroying both end up here, so the second call must do nothing.
  if (!m_Registered) return;
  auto it = std::find(List().begin(), List().end(), this);
  if (it != List().end()) List().erase(it);
  m_Registered = false;
}

void ParticleSystem::EnsureCapacity() {
  if (maxParticles < 0 || maxParticles > kMaxCapacity) {
    Log::Warning("particles: maxParticles " + std::to_string(maxParticles) + " on '" + gameObject().name() +
                 "' is out of range, using " + std::to_string(std::clamp(maxParticles, 0, kMaxCapacity)));
    maxParticles = std::clamp(maxParticles, 0, kMaxCapacity);
  }
  // The array grows but never shrinks; lowering maxParticles is enforced in EmitOne.
  if (maxParticles <= m_Capacity) return;
  auto grown = std::make_unique<Particle[]>(static_cast<size_t>(maxParticles));
  std::copy(m_Particles.get(), m_Particles.get() + m_Count, grown.get());
  m_Particles = std::move(grown);
  m_Capacity = maxParticles;
}

void ParticleSystem::Play() {
  EnsureCapacity();
  // Calling this while emitting does not restart the cycle. A one-shot effect that has finished
  // emitting does restart, and its remaining particles are kept.
  if (m_Playing && m_Emitting) return;
  if (randomSeed != 0) m_Random.Seed(randomSeed);
  m_Time = 0;
  m_EmitCarry = 0;
  m_Playing = m_Emitting = true;
}

void ParticleSystem::Stop(bool clear) {
  m_Playing = m_Emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { m_Count = 0; }

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  PrepareEmission();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::PrepareEmission() {
  if (simulationSpace != ParticleSimulationSpace::World) return;
  const Transform& t = transform();
  m_EmitToWorld = t.localToWorldMatrix();
  m_EmitRotation = t.rotation();
}

void ParticleSystem::EmitOne() {
  // Raising maxParticles takes effect only once EnsureCapacity has run; lowering it stops births
  // but removes nobody.
  if (m_Count >= std::min(maxParticles, m_Capacity)) return;
  Vector3 pos, dir;
  if (shape == ParticleShape::Sphere) {
    dir = RandomUnitVector(m_Random);
    // The cube root fills the ball evenly: a draw of 0.5 lands at about 0.79 of the radius, which
    // encloses half the volume.
    pos = dir * (shapeRadius * std::cbrt(m_Random.Value()));
  } else {
    const float theta = m_Random.Value01() * 2 * kPi;
    const float radial = std::sqrt(m_Random.Value());  // uniform over the disc
    // A point cone (radius 0) still needs spread; a wide disc spreads by where it starts.
    const float spread = shapeRadius > 0 ? radial : m_Random.Value();
    // With an angle of 30, a particle starting halfway out leans 15 degrees from the z axis.
    const float tilt = std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad * spread;
    const float c = std::cos(theta), s = std::sin(theta);
    pos = Vector3{c, s, 0} * (shapeRadius * radial);
    dir = {c * std::sin(tilt), s * std::sin(tilt), std::cos(tilt)};
  }
  Particle p;
  // The order of these samples is part of what a seed produces, so reordering them changes seeded
  // effects.
  p.lifetime = startLifetime.Sample(m_Random);
  const float speed = startSpeed.Sample(m_Random);
  p.size = startSize.Sample(m_Random);
  p.rotation = startRotation.Sample(m_Random);
  if (!(p.lifetime > 0)) return;  // would die before it was ever drawn
  if (simulationSpace == ParticleSimulationSpace::World) {
    pos = m_EmitToWorld.MultiplyPoint3x4(pos);
    dir = m_EmitRotation * dir;
  }
  p.position = pos;
  p.velocity = dir * speed;
  p.startColor = startColor;
  m_Particles[m_Count++] = p;
}

void ParticleSystem::EmitOverCycle(float from, float to) {
  if (rateOverTime > 0) {
    // The fraction carries over: at 10 per second, a 0.25 s step makes 2.5, emits 2 and keeps 0.5,
    // and the next step emits 3.
    m_EmitCarry += rateOverTime * (to - from);
    const int n = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne();
  }
  for (const ParticleBurst& b : bursts)
    for (int c = 0; c < std::max(b.cycles, 1); ++c) {
      const float at = b.time + static_cast<float>(c) * std::max(b.interval, 0.0f);
      // Half-open, so a burst on the boundary between two steps fires once. One timed at or past
      // the cycle's end does not fire.
      if (at >= from && at < to)
        for (int i = 0; i < b.count; ++i) EmitOne();
    }
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  Vector3 gravity = Rigidbody::kGravity * gravityModifier;
  // Gravity is given in world space, while local particles move in the object's own axes.
  if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0)
    gravity = transform().InverseTransformDirection(gravity);
  for (int i = 0; i < m_Count;) {
    Particle& p = m_Particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap, and i stays put so that it is advanced in this step
      // too. Array order is not preserved.
      p = m_Particles[--m_Count];
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (m_Playing && m_Emitting) {
    const float cycle = std::max(duration, kMinDuration);
    float from = m_Time, to = m_Time + dt;
    PrepareEmission();
    // With a cycle of 1 s, going from 0.75 by 0.5 emits over 0.75..1, then over 0..0.25, and
    // leaves m_Time at 0.25.
    while (to >= cycle) {
      EmitOverCycle(from, cycle);
      if (!looping) {
        m_Emitting = false;
        to = cycle;
        break;
      }
      from = 0;
      to -= cycle;
    }
    if (m_Emitting) EmitOverCycle(from, to);
    m_Time = to;
  }
  // A one-shot effect counts as playing until its last particle has died.
  if (m_Playing && !m_Emitting && m_Count == 0) m_Playing = false;
}

void ParticleSystem::Update() {
  if (m_Playing || m_Count > 0) Simulate(Time::deltaTime());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  return colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(p.NormalizedAge()) : p.startColor;
}

const Texture& ParticleSystem::SpriteTexture() const { return texture ? *texture : *ParticleSpriteTexture(sprite); }

}  // namespace engine
