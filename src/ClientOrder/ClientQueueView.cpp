/*
 * Paints the client queue, the lumberjack and the closed sign as flat shapes, reading world
 * objects and changing none of them. Update moves one shared value, m_AtCounter, between 0
 * (waiting below the lathe) and 1 (at the counter). Draw eases that value, and Place uses it to
 * blend two layouts into a foot point and a scale for each client. DrawClient builds the figure up
 * from that foot and hands the top of the head to DrawBubble. Y grows upwards, and later shapes
 * cover earlier ones, so the order of the calls is the layering.
 */
#include "ClientOrder/ClientQueueView.h"

#include <algorithm>
#include <cmath>

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientPanel.h"
#include "ClientOrder/ClientShape.h"
#include "ClientOrder/ClientVisual.h"
#include "ClientOrder/LumberJack.h"
#include "ClientOrder/SmileyFace.h"
#include "Game/GameManager.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace {
using engine::Color;
using engine::Rect;
using engine::Vector2;

// A square of side 2r whose corner radius is r is a circle, so no separate circle routine is
// needed.
void Disc(engine::Image& t, Vector2 c, float r, Color col) {
  engine::FillRoundedRect(t, {c.x - r, c.y - r, 2 * r, 2 * r}, r, col);
}
// cx is the horizontal centre but y0 is the bottom edge, so parts can be stacked upwards from the
// foot.
void Box(engine::Image& t, float cx, float y0, float w, float h, float radius, Color col) {
  engine::FillRoundedRect(t, {cx - w / 2, y0, w, h}, radius, col);
}
// Alpha stays as it is; a factor below 1 darkens without making the part see-through.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Size of the fixed array in Draw. MakeClientQueue allows 6 clients, so there is room to spare;
// clients past the sixteenth with a visual are left out of the frame.
constexpr int kMaxDrawn = 16;
}  // namespace

// Without a GameManager the queue is shown, and Update then treats it as ordering, so the view
// also works in a scene that has no level flow.
bool ClientQueueView::Showing() const {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return true;
  return gm->State() == GameState::START || gm->State() == GameState::CLIENT;
}

// Runs in every game state, even while Draw paints nothing, so the queue goes on stepping back
// after the order phase ends.
void ClientQueueView::Update() {
  // Asked for the order, the queue steps up to the counter; until then it waits below the lathe.
  const GameManager* gm = GameManager::Instance();
  const bool ordering = !gm || gm->State() == GameState::CLIENT;
  // Share of the whole move made in this frame: with a stepUpTime of 0.5 s, a frame of 0.1 s gives
  // 0.2. A time of zero or less gives 1, which jumps straight to the end and avoids the division.
  const float step = stepUpTime > 0 ? engine::Time::deltaTime() / stepUpTime : 1.0f;
  // The step is added to or taken from the current value, so a change of state halfway turns the
  // move round without a jump. The clamp keeps the blend in Place between its two layouts.
  m_AtCounter = std::clamp(m_AtCounter + (ordering ? step : -step), 0.0f, 1.0f);
}

void ClientQueueView::Draw(engine::Image& target, const engine::ui::UIDrawArgs& args) {
  const ClientManager* manager = ClientManager::Instance();
  if (!manager || !Showing()) return;
  const float now = engine::Time::time();
  // The sign and the lumberjack come before the dimming and the clients, so both lie behind them.
  // Each is reached through a handle and skipped when that yields null or its object is inactive.
  if (const ClientPanel* panel = clientPanel.Get(); panel && panel->gameObject().activeInHierarchy())
    DrawPanel(target, *panel, args);
  if (const LumberJack* jack = lumberJack.Get(); jack && jack->gameObject().activeInHierarchy())
    DrawLumberJack(target, *jack, args, now);
  // Back to front: the deepest client first. A fixed array: nothing allocated per frame.
  const Client* order[kMaxDrawn];
  int n = 0;
  // Clients without a visual are dropped here, which lets DrawClient dereference m_ClientVisual
  // unchecked.
  for (const Client* c : manager->Clients())
    if (n < kMaxDrawn && c->m_ClientVisual) order[n++] = c;
  std::sort(order, order + n,
            [](const Client* a, const Client* b) { return a->transform().position().z > b->transform().position().z; });
  // Linear progress of 0.25 becomes 0.0625 * 2.5, about 0.16; 0, 0.5 and 1 map to themselves.
  const float atCounter = m_AtCounter * m_AtCounter * (3 - 2 * m_AtCounter);  // smooth in and out
  // Taking the order: the workshop dims behind the client and the card.
  if (atCounter > 0) engine::FillRect(target, args.rect, {0.05f, 0.03f, 0.02f, 0.45f * atCounter});
  const float time = engine::Time::time();
  const engine::Vector3 base = manager->m_BaseClientPos;
  for (int i = 0; i < n; ++i) {
    Vector2 foot;
    float scale = 1;
    Place(order[i]->transform().position(), base, args, atCounter, foot, scale);
    DrawClient(target, *order[i], foot, scale, time);
  }
}

// Works out the client's spot in both layouts in the canvas's design units, blends them, and
// converts to target pixels last through args.rect and args.scale.
void ClientQueueView::Place(engine::Vector3 p, engine::Vector3 base, const engine::ui::UIDrawArgs& args,
                            float atCounter, Vector2& foot, float& scale) const {
  // Clients walking off after a win stand in front of the head (negative depth).
  const float depth = p.z - base.z;
  // Clamped so that a client in front of the head keeps the head's size and floor height: z -0.6
  // with the base at 0 gives behind 0 and a shrink of exactly 1. It also keeps the divisors below
  // from falling under 1 for non-negative shrink settings.
  const float behind = std::max(0.0f, depth);
  const float counterShrink = 1.0f / (1.0f + depthShrink * behind);
  const Vector2 counter{headFoot.x + (p.x - base.x) * unitsPerWorldX * counterShrink,
                        headFoot.y + behind * unitsPerWorldZ};
  const float waitingShrink = waitingScale / (1.0f + waitingDepthShrink * behind);
  // The sideways part takes the unclamped depth, so a client passing in front of the head moves on
  // to the opposite side from the queue. The height uses the clamped value and stays level.
  const Vector2 waiting{waitingHeadFoot.x + depth * waitingUnitsPerDepth.x + (p.x - base.x) * waitingUnitsPerWorldX,
                        waitingHeadFoot.y + behind * waitingUnitsPerDepth.y};
  const Vector2 at{waiting.x + (counter.x - waiting.x) * atCounter, waiting.y + (counter.y - waiting.y) * atCounter};
  foot = {args.rect.x + at.x * args.scale, args.rect.y + at.y * args.scale};
  // The size is blended with the same weight as the position, so a client grows steadily while
  // stepping up.
  scale = (waitingShrink + (counterShrink - waitingShrink) * atCounter) * args.scale;
}

// Every length is a multiple of s, and the look's height and width stretch only legs, body, arms
// and shadow; the head keeps one size for all builds.
void ClientQueueView::DrawClient(engine::Image& t, const Client& c, Vector2 foot, float s, float time) const {
  const ClientVisual& v = *c.m_ClientVisual;
  const ClientCharacterTemplate& look = v.Look();
  const Color shirt = v.MaterialColor(kShirt), trousers = v.MaterialColor(kTrousers);
  const Color skin = v.MaterialColor(kSkin), hair = v.MaterialColor(kHair);
  const Color ink{0.16f, 0.11f, 0.08f, 1};
  // The Id shifts the phase so that clients walking together do not step in unison.
  const float phase = time * 9.0f + static_cast<float>(c.Id) * 1.7f;
  float lift = 0, swing = 0;
  if (v.Walk()) {
    lift = std::fabs(std::sin(phase)) * 10;
    swing = std::sin(phase) * 16;
  } else {
    // Idle breathing: sin + 1 runs from 0 to 2, so the figure rises by 0 to 6 units and never
    // sinks below the floor.
    lift = (std::sin(time * 2.2f + static_cast<float>(v.IdleIndex()) * 2.1f) + 1) * 3;
  }
  const float age = v.ReactionAge();
  bool sad = false;
  // A negative age counts as no reaction, and one of 1.4 s or more is over. A happy client hops up
  // to 70 units, on top of any walking lift: two hops of 0.7 s, or just over three of 0.45 s,
  // depending on HappyIndex.
  if (age >= 0 && age < 1.4f) {
    if (v.LastReactionHappy())
      lift += std::fabs(std::sin(age * 3.14159f / (v.HappyIndex() ? 0.45f : 0.7f))) * 70;
    else
      sad = true;
  }
  const float x = foot.x, y0 = foot.y;
  const float w = look.width, h = look.height;
  // Shadow on the floor, not lifted.
  engine::FillRoundedRect(t, {x - 100 * s * w, y0 - 22 * s, 200 * s * w, 44 * s}, 22 * s, {0, 0, 0, 0.22f});
  const float y = y0 + lift * s;
  // Legs and shoes, swinging when walking.
  for (int side = -1; side <= 1; side += 2) {
    // The sign of side makes the legs alternate. With swing at 16 the right foot rises 16 units,
    // while the left gets -16, which the max below turns into 0 so that it stays on the ground.
    const float sw = side * swing * s;
    Box(t, x + side * 30 * s * w, y + 14 * s + std::max(0.0f, sw), 46 * s, 150 * s * h, 18 * s, trousers);
    Box(t, x + side * 34 * s * w, y + std::max(0.0f, sw), 60 * s, 26 * s, 12 * s, Shade(trousers, 0.45f));
  }
  const float bodyY = y + 140 * s * h, bodyH = 215 * s * h, bodyW = 176 * s * w;
  // Arms behind the body's edges, hands at their ends.
  for (int side = -1; side <= 1; side += 2) {
    const float ax = x + side * (bodyW / 2 + 10 * s);
    // The arm moves against the leg of its own side at 0.6 of the swing: when the right foot is up
    // 16 units, the right arm is 9.6 lower.
    const float armY = bodyY + 30 * s - (side * swing * 0.6f) * s;
    Box(t, ax, armY, 44 * s, 170 * s * h, 22 * s, Shade(shirt, 0.82f));
    Disc(t, {ax, armY + 6 * s}, 24 * s, skin);
  }
  Box(t, x, bodyY, bodyW, bodyH, 64 * s, shirt);
  if (c.Type == EClientType::VIP) {  // a gold tie on the suit
    Box(t, x, bodyY + bodyH - 120 * s, 26 * s, 110 * s, 8 * s, {0.95f, 0.75f, 0.2f, 1});
  }
  // Head: hair behind as a slightly higher disc, then the face.
  const float headR = 72 * s;
  // The face sinks 16 units into the shoulders so no gap shows at the neck. A sad client's head
  // hangs 10 lower and 6 to the side.
  const Vector2 head{x + (sad ? 6 * s : 0), bodyY + bodyH + headR - 16 * s - (sad ? 10 * s : 0)};
  Disc(t, {head.x, head.y + 14 * s}, headR + 4 * s, hair);
  Disc(t, head, headR, skin);
  // The beard goes on before the eyes and mouth, since it reaches high enough to cover the mouth.
  if (v.BeardShown()) Box(t, head.x, head.y - headR + 2 * s, 118 * s, 78 * s, 38 * s, hair);
  for (int side = -1; side <= 1; side += 2) Disc(t, {head.x + side * 24 * s, head.y + 10 * s}, 8 * s, ink);
  const float mouthW = (age >= 0 && age < 1.4f && !sad) ? 46 * s : 30 * s;
  Box(t, head.x, head.y - (sad ? 36 : 30) * s, mouthW, 9 * s, 4 * s, ink);
  if (look.hasHat) {
    const Color hat = c.Type == EClientType::VIP ? Color{0.08f, 0.08f, 0.1f, 1} : Shade(shirt, 0.6f);
    Box(t, head.x, head.y + headR - 14 * s, 200 * s, 22 * s, 11 * s, hat);
    Box(t, head.x, head.y + headR - 4 * s, 124 * s, 96 * s, 14 * s, hat);
    if (c.Type == EClientType::VIP)
      Box(t, head.x, head.y + headR + 4 * s, 124 * s, 16 * s, 2 * s, {0.95f, 0.75f, 0.2f, 1});
  }
  const ClientShape* shape = v.m_ClientShape;
  // Drawn with its own client inside the back-to-front loop, so a nearer client can cover the
  // bubble of one further back.
  if (shape && shape->Visible() && shape->Scale() > 0.01f) DrawBubble(t, c, {head.x, head.y + headR}, s);
}

// All offsets from headTop are multiples of k, which includes the shape's own scale, so the whole
// bubble shrinks towards that point. At k = 1 its bottom edge is 110 above the head and its centre
// 270 above.
void ClientQueueView::DrawBubble(engine::Image& t, const Client& c, Vector2 headTop, float s) const {
  const ClientShape& shape = *c.m_ClientVisual->m_ClientShape;
  const float k = s * shape.Scale();
  const Color paper{1, 0.98f, 0.94f, 1}, line{0.35f, 0.24f, 0.15f, 1};
  const float bw = 360 * k, bh = 320 * k;
  // The bubble grows out of the client's head and shrinks back into it.
  const Vector2 centre{headTop.x - 60 * k, headTop.y + 110 * k + bh / 2};
  const Rect box{centre.x - bw / 2, centre.y - bh / 2, bw, bh};
  // A thought trail from the head up to the bubble.
  Disc(t, {headTop.x + 40 * k, headTop.y + 28 * k}, 18 * k + 4 * k, line);
  Disc(t, {headTop.x + 40 * k, headTop.y + 28 * k}, 18 * k, paper);
  Disc(t, {headTop.x + 20 * k, headTop.y + 78 * k}, 26 * k + 4 * k, line);
  Disc(t, {headTop.x + 20 * k, headTop.y + 78 * k}, 26 * k, paper);
  engine::FillRoundedRect(t, box, 70 * k, line);
  // Inset by 6 on each side with the radius cut from 70 to 64, which leaves a border of even width
  // round the corners too.
  engine::FillRoundedRect(t, {box.x + 6 * k, box.y + 6 * k, bw - 12 * k, bh - 12 * k}, 64 * k, paper);
  // A smiley takes the place of the order: the return skips silhouette and question mark, even
  // when the face is still under a pixel in radius and not drawn.
  if (shape.ShowsSmiley()) {
    const float r = 110 * k * shape.SmileyScale();
    if (r < 1) return;
    DrawSmiley(t, centre, r, shape.SmileyReaction(), shape.SmileyFace());
    return;
  }
  if (shape.ShowsSilhouette() && shape.OrderSprite() && shape.OrderSprite()->texture) {
    const engine::Sprite& sp = *shape.OrderSprite();
    const engine::Texture& tex = *sp.texture;
    const float tw = static_cast<float>(std::max(1, tex.Width())), th = static_cast<float>(std::max(1, tex.Height()));
    // A sprite without a size of its own uses the whole texture. The floor of 1 on the texture's
    // size guards the divisions below.
    const float sw = sp.width > 0 ? static_cast<float>(sp.width) : tw,
                sh = sp.height > 0 ? static_cast<float>(sp.height) : th;
    // The smaller ratio keeps the proportions within 250 by 230: a 100 by 200 sprite gets min(2.5,
    // 1.15) * k and is drawn 115 by 230. The shift of 20 to the left leaves room for the question
    // mark.
    const float fit = std::min(250 * k / sw, 230 * k / sh);
    const Rect dest{centre.x - sw * fit / 2 - 20 * k, centre.y - sh * fit / 2, sw * fit, sh * fit};
    // The source rectangle is in fractions of the texture, so pixel 256 of a 1024 wide texture
    // becomes 0.25.
    engine::DrawSprite(t, tex, dest, {static_cast<float>(sp.x) / tw, static_cast<float>(sp.y) / th, sw / tw, sh / th},
                       {0.45f, 0.27f, 0.13f, 1});
  }
  if (shape.ShowsQuestionMark()) {
    const engine::TextOutline outline{{1, 1, 1, 1}, 3 * k};
    engine::DrawText(t, engine::Font::DefaultBold(), "?", {box.x + bw - 70 * k, centre.y + 40 * k}, 110 * k,
                     {0.85f, 0.3f, 0.15f, 1}, engine::TextAlign::Center, &outline);
  }
}

void ClientQueueView::DrawLumberJack(engine::Image& t, const LumberJack& jack, const engine::ui::UIDrawArgs& args,
                                     float time) const {
  // The size of a waiting client at the head of the queue; unlike the clients, he does not grow
  // when the order is taken.
  const float s = waitingScale * args.scale;
  const float worldX = jack.transform().position().x;
  // At kShownX he stands exactly on lumberJackFoot; any other world x shifts him sideways from
  // there.
  const float x = args.rect.x + (lumberJackFoot.x + (worldX - LumberJack::kShownX) * unitsPerWorldX) * args.scale;
  const float y0 = args.rect.y + lumberJackFoot.y * args.scale;
  // The margin of 300 exceeds his widest reach, the axe head's edge at 190, so he is not dropped
  // while part of him is in view.
  if (x < args.rect.x - 300 * s || x > args.rect.XMax() + 300 * s) return;  // still off stage
  const Color plaid{0.78f, 0.16f, 0.14f, 1}, dark{0.22f, 0.08f, 0.07f, 1}, jeans{0.2f, 0.3f, 0.52f, 1};
  const Color skin{0.93f, 0.74f, 0.58f, 1}, beard{0.45f, 0.24f, 0.1f, 1}, ink{0.16f, 0.11f, 0.08f, 1};
  const bool walking = jack.Walking();
  const float phase = time * 9.0f;
  const float lift = walking ? std::fabs(std::sin(phase)) * 10 : (std::sin(time * 2.0f) + 1) * 3;
  const float swing = walking ? std::sin(phase) * 16 : 0;
  engine::FillRoundedRect(t, {x - 110 * s, y0 - 22 * s, 220 * s, 44 * s}, 22 * s, {0, 0, 0, 0.22f});
  const float y = y0 + lift * s;
  for (int side = -1; side <= 1; side += 2) {
    const float sw = side * swing * s;
    Box(t, x + side * 32 * s, y + 14 * s + std::max(0.0f, sw), 50 * s, 160 * s, 18 * s, jeans);
    Box(t, x + side * 36 * s, y + std::max(0.0f, sw), 66 * s, 28 * s, 12 * s, {0.3f, 0.18f, 0.08f, 1});
  }
  const float bodyY = y + 150 * s, bodyH = 230 * s, bodyW = 200 * s;
  // The axe over his right shoulder, behind the arm: a long handle and a grey head.
  Box(t, x + 122 * s, bodyY + 40 * s, 22 * s, 300 * s, 8 * s, {0.55f, 0.36f, 0.16f, 1});
  engine::FillRoundedRect(t, {x + 100 * s, bodyY + 280 * s, 90 * s, 62 * s}, 10 * s, {0.62f, 0.64f, 0.68f, 1});
  for (int side = -1; side <= 1; side += 2) {
    const float ax = x + side * (bodyW / 2 + 10 * s);
    const float armY = bodyY + 30 * s - (side * swing * 0.6f) * s;
    Box(t, ax, armY, 48 * s, 180 * s, 22 * s, Shade(plaid, 0.85f));
    Disc(t, {ax, armY + 6 * s}, 26 * s, skin);
  }
  Box(t, x, bodyY, bodyW, bodyH, 60 * s, plaid);
  // The check of the shirt: dark bands across and down.
  for (int i = 1; i <= 3; ++i)
    engine::FillRect(t, {x - bodyW / 2 + 14 * s, bodyY + i * bodyH / 4 - 6 * s, bodyW - 28 * s, 12 * s},
                     {dark.r, dark.g, dark.b, 0.55f});
  // Two bands down, a fifth of the body's width either side of the middle. Both sets are
  // translucent, so the plaid shows through and the crossings come out darker.
  for (int i = -1; i <= 1; i += 2)
    engine::FillRect(t, {x + i * bodyW / 5 - 6 * s, bodyY + 10 * s, 12 * s, bodyH - 20 * s},
                     {dark.r, dark.g, dark.b, 0.55f});
  const float headR = 74 * s;
  const Vector2 head{x, bodyY + bodyH + headR - 16 * s};
  Disc(t, head, headR, skin);
  // Covers the lower face, so the eyes and mouth have to follow it.
  Box(t, head.x, head.y - headR - 6 * s, 140 * s, 96 * s, 44 * s, beard);  // the big beard
  for (int side = -1; side <= 1; side += 2) Disc(t, {head.x + side * 24 * s, head.y + 14 * s}, 8 * s, ink);
  Box(t, head.x, head.y - 22 * s, 34 * s, 9 * s, 4 * s, ink);
  // A woolly hat with its bobble.
  Box(t, head.x, head.y + headR - 40 * s, 160 * s, 80 * s, 36 * s, {0.2f, 0.45f, 0.3f, 1});
  Disc(t, {head.x, head.y + headR + 40 * s}, 22 * s, {0.92f, 0.9f, 0.85f, 1});
}

void ClientQueueView::DrawPanel(engine::Image& t, const ClientPanel& panel, const engine::ui::UIDrawArgs& args) const {
  const float s = args.scale;
  // The sign's world height becomes an offset from its resting place: 0 at kShownHeight, and 3 -
  // (-0.4) = 3.4 times panelUnitsPerHeight when hidden.
  const float cy =
      args.rect.y + (panelCentre.y + (panel.Height() - ClientPanel::kShownHeight) * panelUnitsPerHeight) * s;
  const float cx = args.rect.x + panelCentre.x * s;
  const float w = 420 * s, h = 150 * s;
  if (cy - h / 2 > args.rect.YMax()) return;  // still above the screen
  // Two ropes from above, then the board with its frame and its word.
  const Color rope{0.42f, 0.3f, 0.16f, 1};
  // The ropes start 10 units inside the board's top edge, and the board painted next hides their
  // lower ends.
  for (int side = -1; side <= 1; side += 2)
    engine::FillRect(t, {cx + side * w * 0.32f - 4 * s, cy + h / 2 - 10 * s, 8 * s, args.rect.YMax() - cy}, rope);
  engine::FillRoundedRect(t, {cx - w / 2, cy - h / 2, w, h}, 18 * s, {0.36f, 0.22f, 0.1f, 1});
  engine::FillRoundedRect(t, {cx - w / 2 + 10 * s, cy - h / 2 + 10 * s, w - 20 * s, h - 20 * s}, 12 * s,
                          {0.72f, 0.5f, 0.28f, 1});
  const engine::TextOutline outline{{0.3f, 0.15f, 0.05f, 1}, 4 * s};
  engine::DrawText(t, engine::Font::DefaultBold(), "CLOSED", {cx, cy - 24 * s}, 68 * s, {0.98f, 0.94f, 0.86f, 1},
                   engine::TextAlign::Center, &outline);
}
