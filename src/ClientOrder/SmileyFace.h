#pragma once
// The reaction smiley of the order bubble, drawn from discs: a yellow face with its rim,
// two eyes and a mouth, a tongue or a tear for some variants. Everything stays inside the
// face's circle, so the bubble's paper shows all round it.
#include "ClientOrder/ClientData.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

// `centre` and `radius` in the target's pixels, y pointing up the face; `face` picks the
// variant of the reaction (1: the happy one shows its tongue, the sad one a tear).
void DrawSmiley(engine::Image& target, engine::Vector2 centre, float radius, EClientReaction reaction, int face);
