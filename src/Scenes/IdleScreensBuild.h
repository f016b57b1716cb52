#pragma once
// The upgrade panel on the start screen and the offline-earnings pop-up over it.
#include "engine/core/Scene.h"

namespace Scenes {
void BuildIdleScreens(engine::Scene& s, engine::Transform* menu);
}
