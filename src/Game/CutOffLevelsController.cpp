/*
 * Rebuilds the game manager's shape list on Awake with the extra sprites spliced in, keeping the
 * order within both lists.
 */
#include "Game/CutOffLevelsController.h"

#include "Game/GameManager.h"
#include "engine/core/Log.h"

std::vector<engine::SpriteRef> CutOffLevelsController::Merge(const std::vector<engine::SpriteRef>& shapes,
                                                             const std::vector<engine::SpriteRef>& extra,
                                                             int startLevel, int levelStep) {
  std::vector<engine::SpriteRef> out;
  out.reserve(shapes.size() + extra.size());
  size_t r = 0, e = 0;
  for (size_t j = 0; j < shapes.size() + extra.size(); ++j) {
    const long k = static_cast<long>(j) - startLevel;
    // The step is tested before the modulo, which would otherwise divide by zero. With shapes A B
    // C D, extras X Y, start 2 and step 3, slots fall at 2 and 5, giving A B X C D Y.
    const bool slot = k >= 0 && levelStep > 0 && k % levelStep == 0;
    if (slot && e < extra.size())
      out.push_back(extra[e++]);
    else if (r < shapes.size())
      out.push_back(shapes[r++]);
    else
      out.push_back(extra[e++]);
  }
  return out;
}

void CutOffLevelsController::ImplementCutOffLevels() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (levelStep <= 0) engine::Log::Warning("CutOffLevelsController: levelStep must be positive; extra levels go last");
  gm->shapes = Merge(gm->shapes, cutOffShapes, startLevel, levelStep);
}
