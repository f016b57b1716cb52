#pragma once
// Confetti over the interface: two cannons at the lower corners of its rect throw bright
// paper pieces up and inwards; they tumble, flutter and fall under gravity, fading at the
// end of their lives. The pieces live in a fixed pool sized at construction: a burst reuses
// dead pieces first and then the oldest live ones, so playing allocates nothing.
#include <array>

#include "engine/core/Random.h"
#include "engine/ui/UIGraphic.h"

class ConfettiBurst : public engine::ui::UIGraphic {
 public:
  static constexpr int c_CAPACITY = 160;

  int piecesPerCannon = 70;
  float lifetimeMin = 2.6f, lifetimeMax = 3.4f;  // seconds
  float speedMin = 2600, speedMax = 4000;        // layout units per second
  float gravity = 1000;                          // layout units per second squared
  float drag = 2.5f;                             // share of the speed lost per second: paper floats down
  std::array<engine::Color, 6> palette{{{0.98f, 0.36f, 0.36f, 1},
                                        {0.99f, 0.78f, 0.22f, 1},
                                        {0.36f, 0.82f, 0.44f, 1},
                                        {0.30f, 0.62f, 0.98f, 1},
                                        {0.78f, 0.46f, 0.96f, 1},
                                        {1.00f, 0.56f, 0.82f, 1}}};

  ConfettiBurst();
  void Play();
  void Clear() { m_Live = 0; }
  // Pieces alive now (for tests and the bench).
  int LiveCount() const { return m_Live; }
  bool IsPlaying() const { return m_Live > 0; }
  // Advances the pieces by dt seconds (Update does this with the frame's time).
  void Simulate(float dt);

  // Keeps the rect's size in layout units for the next bursts.
  void Prepare(const engine::ui::UIDrawArgs& args) override;
  void Draw(engine::Image& target, const engine::ui::UIDrawArgs& args) override;
  engine::Rect DrawBounds(const engine::ui::UIDrawArgs& args) override { return args.rect; }

 protected:
  void Update() override;

 private:
  struct Piece {
    float x = 0, y = 0, vx = 0, vy = 0;  // layout units from the rect's bottom-left
    float angle = 0, spin = 0;           // degrees, degrees per second
    float flip = 0, flipSpeed = 0;       // radians, radians per second
    float w = 0, h = 0;                  // layout units
    float age = 0, life = 1;
    engine::Color color;
  };
  // A slot for a new piece: a dead one, else the oldest.
  Piece& Take();
  void Emit(float x, float y, float towardsX);

  std::array<Piece, c_CAPACITY> m_Pieces;
  int m_Live = 0;  // pieces [0, m_Live) are alive
  engine::Random m_Random{0x5eedc0f7u};
  float m_Width = 1080, m_Height = 1920;  // the rect's size in layout units at the last draw
};
