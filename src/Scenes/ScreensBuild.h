#pragma once
// The camera rigs of the screens and the screens over the level: the start overlay and
// play button, the in-level buttons, the end screen, the idle upgrade tabs and the
// offline-earnings pop-up, the black fade.
#include "engine/core/Scene.h"

class VirtualCamerasManager;

namespace Scenes {

VirtualCamerasManager* MakeCameraRigs(engine::Scene& s);
void BuildScreens(engine::Scene& s, VirtualCamerasManager* cams);

}  // namespace Scenes
