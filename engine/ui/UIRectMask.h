#pragma once
// Limits its children's touches and drawing to this element's rect: the viewport of a
// scroll or paged view, so content scrolled out of it can be neither seen nor tapped.
#include "engine/core/GameObject.h"

namespace engine::ui {

class UIRectMask : public Component {};

}  // namespace engine::ui
