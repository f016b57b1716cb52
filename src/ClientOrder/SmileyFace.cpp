#include "ClientOrder/SmileyFace.h"

#include "engine/render/Draw2D.h"

namespace {
using engine::Color;
using engine::Vector2;

void Disc(engine::Image& t, Vector2 c, float r, Color col) {
  engine::FillRoundedRect(t, {c.x - r, c.y - r, 2 * r, 2 * r}, r, col);
}
}  // namespace

void DrawSmiley(engine::Image& t, Vector2 centre, float r, EClientReaction reaction, int face) {
  const Color yellow{1, 0.82f, 0.2f, 1}, ink{0.3f, 0.18f, 0.05f, 1};
  Disc(t, centre, r, Color{0.85f, 0.6f, 0.1f, 1});
  Disc(t, centre, r * 0.94f, yellow);
  for (int side = -1; side <= 1; side += 2) Disc(t, {centre.x + side * r * 0.34f, centre.y + r * 0.25f}, r * 0.11f, ink);
  if (reaction == EClientReaction::HAPPY) {  // a smile: a half disc below the eyes
    Disc(t, {centre.x, centre.y - r * 0.1f}, r * 0.5f, ink);
    engine::FillRect(t, {centre.x - r * 0.55f, centre.y - r * 0.12f, r * 1.1f, r * 0.65f}, yellow);
    if (face == 1) Disc(t, {centre.x, centre.y - r * 0.45f}, r * 0.16f, {0.9f, 0.35f, 0.35f, 1});
    return;
  }
  // A frown: the top of a disc. The disc and the yellow that hides the rest of it both lie
  // within the yellow face, so nothing spills over the rim.
  Disc(t, {centre.x, centre.y - r * 0.45f}, r * 0.32f, ink);
  engine::FillRect(t, {centre.x - r * 0.33f, centre.y - r * 0.78f, r * 0.66f, r * 0.48f}, yellow);
  if (face == 1) Disc(t, {centre.x + r * 0.36f, centre.y + r * 0.02f}, r * 0.09f, {0.3f, 0.6f, 0.95f, 1});
}
