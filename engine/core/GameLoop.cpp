/*
 * Fixes the order of work in a frame and at quit, holding no state of its own.
 */
#include "engine/core/GameLoop.h"

#include "engine/animation/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/Settings.h"

namespace engine {

void GameLoop::RunFrame(float unscaledDelta, double realDelta) {
  Time::BeginFrame(unscaledDelta, realDelta);
  SceneManager::Tick();
  Tweens::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
  Sdk::Tick();
  SceneManager::EndOfFrame();
  Settings::FlushInBackground();
}

void GameLoop::Shutdown() {
  // Handlers run while the scenes still exist.
  Application::Quitting().Fire();
  SceneManager::Shutdown();
  Tweens::KillAll();
  Settings::Flush(/*force=*/true);
  // Last, so saves handed over by quit handlers or during scene destruction are waited for too.
  SaveWriter::WaitAll();
}

}  // namespace engine
