/*
 * Simulates a pool of paper pieces in layout units and paints them in pixels. Play calls Emit in
 * mirrored pairs, Emit gets its slot from Take, Simulate ages and moves the pieces, and Draw fills
 * each visible one as a turned rectangle. They all rely on the live pieces occupying the first
 * m_Live slots. Prepare stores the rect's size, from which Play places its cannons.
 */
#include "UI/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/render/PixelBlend.h"

ConfettiBurst::ConfettiBurst() { raycastTarget = false; }

ConfettiBurst::Piece& ConfettiBurst::Take() {
  if (m_Live < c_CAPACITY) return m_Pieces[static_cast<size_t>(m_Live++)];
  // Every slot is alive: the piece nearest the end of its life makes room.
  size_t oldest = 0;
  float most = -1;
  for (size_t i = 0; i < m_Pieces.size(); ++i) {
    // The share of life used decides, not the age: 2.7 of 3.0 s (0.9) gives way before 2.8 of 3.4
    // s (0.82).
    const float used = m_Pieces[i].age / m_Pieces[i].life;
    if (used > most) {
      most = used;
      oldest = i;
    }
  }
  return m_Pieces[oldest];
}

void ConfettiBurst::Emit(float x, float y, float towardsX) {
  Piece& p = Take();
  // Up and inwards, between 55 and 86 degrees from the ground.
  const float a = m_Random.Range(55.0f, 86.0f) * engine::kDeg2Rad;
  const float speed = m_Random.Range(speedMin, speedMax);
  p.x = x;
  p.y = y;
  // towardsX is 1 or -1 and mirrors only the sideways part, so both cannons throw upwards.
  p.vx = std::cos(a) * speed * towardsX;
  p.vy = std::sin(a) * speed;
  p.angle = m_Random.Range(0.0f, 360.0f);
  p.spin = m_Random.Range(-540.0f, 540.0f);
  p.flip = m_Random.Range(0.0f, 6.2832f);
  p.flipSpeed = m_Random.Range(6.0f, 14.0f);
  p.w = m_Random.Range(18.0f, 30.0f);
  p.h = m_Random.Range(10.0f, 16.0f);
  p.age = 0;
  // The floor keeps life above zero, because Take divides by it.
  p.life = std::max(0.1f, m_Random.Range(lifetimeMin, lifetimeMax));
  p.color = palette[static_cast<size_t>(m_Random.Range(0, static_cast<int>(palette.size())))];
}

void ConfettiBurst::Play() {
  // Each step emits two pieces, so half the capacity per side keeps one burst within the 160
  // slots.
  const int n = std::clamp(piecesPerCannon, 0, c_CAPACITY / 2);
  for (int i = 0; i < n; ++i) {
    Emit(m_Width * 0.04f, m_Height * 0.22f, 1);
    Emit(m_Width * 0.96f, m_Height * 0.22f, -1);
  }
}

void ConfettiBurst::Update() { Simulate(engine::Time::deltaTime()); }

void ConfettiBurst::Simulate(float dt) {
  // Written as a negated test so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  // With drag 2.5 and dt 0.02, 0.95 of the velocity is kept; the floor stops a long frame from
  // reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (int i = 0; i < m_Live;) {
    Piece& p = m_Pieces[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live piece fills the hole: the live ones stay packed at the front.
      p = m_Pieces[static_cast<size_t>(--m_Live)];
      // No increment here: the piece just moved into slot i has not been aged in this step.
      continue;
    }
    p.vy -= gravity * dt;
    p.vx *= keep;
    p.vy *= keep;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.angle += p.spin * dt;
    p.flip += p.flipSpeed * dt;
    ++i;
  }
}

namespace {

// A flat rectangle of half-size (hw, hh) turned by `degrees` about its centre (cx, cy), in
// pixels; one colour, so an opaque piece is a plain store per pixel.
void FillTurnedRect(engine::Image& target, float cx, float cy, float hw, float hh, float degrees, engine::Color c) {
  const float rad = degrees * engine::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  // Half extents of the turned rectangle's bounding box; at 90 degrees hw and hh swap.
  const float ex = std::fabs(cs) * hw + std::fabs(sn) * hh, ey = std::fabs(sn) * hw + std::fabs(cs) * hh;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex)));
  const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(cx + ex)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - ey)));
  int y1 = std::min(target.Height(), static_cast<int>(std::ceil(cy + ey)));
  target.ClampToDrawRows(y0, y1);
  const bool opaque = c.a >= 1.0f;
  const engine::Color32 packed = engine::PackColor(c);
  for (int y = y0; y < y1; ++y) {
    engine::Color32* row = target.Row(y);
    const float py = static_cast<float>(y) + 0.5f - cy;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - cx;
      // Turns the pixel centre back into the rectangle's own axes, where the test is against its
      // half sizes.
      if (std::fabs(px * cs + py * sn) > hw || std::fabs(py * cs - px * sn) > hh) continue;
      if (opaque)
        row[x] = packed;
      else
        engine::BlendOver(row[x], c);
    }
  }
}

}  // namespace

void ConfettiBurst::Prepare(const engine::ui::UIDrawArgs& args) {
  const float scale = args.scale > 0 ? args.scale : 1.0f;
  m_Width = args.rect.width / scale;
  m_Height = args.rect.height / scale;
}

void ConfettiBurst::Draw(engine::Image& target, const engine::ui::UIDrawArgs& args) {
  const float scale = args.scale > 0 ? args.scale : 1.0f;
  if (m_Live == 0) return;
  for (int i = 0; i < m_Live; ++i) {
    const Piece& p = m_Pieces[static_cast<size_t>(i)];
    // Fluttering: the piece turns edge-on and back as it falls.
    const float hw = 0.5f * p.w * std::max(0.15f, std::fabs(std::cos(p.flip))) * scale, hh = 0.5f * p.h * scale;
    // Full strength until the last 0.4 s; with 0.1 s left the fade is 0.25.
    const float fade = std::clamp((p.life - p.age) / 0.4f, 0.0f, 1.0f);
    engine::Color c = p.color * color;
    c.a *= fade * args.alpha;
    if (c.a <= 0) continue;
    FillTurnedRect(target, args.rect.x + p.x * scale, args.rect.y + p.y * scale, hw, hh, p.angle, c);
  }
}
