/*
 * Hooks BinaryPrefs up to the engine's focus, quit and scene-unload events; the static flag makes
 * repeated calls harmless, so no handler is subscribed twice.
 */
#include "Scenes/SaveWiring.h"

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

namespace Scenes {

void WireSaveWriteBack() {
  using TandryPackages::Tech::BinaryPrefs;
  static bool wired = false;
  if (wired) return;
  wired = true;
  engine::Application::FocusChanged().Subscribe([](bool focus) { BinaryPrefs::OnFocusChanged(focus); });
  // Quitting is passed on as a loss of focus, so both take the same path.
  engine::Application::Quitting().Subscribe([] { BinaryPrefs::OnFocusChanged(false); });
  engine::SceneManager::SceneUnloading().Subscribe([] { BinaryPrefs::OnSceneUnloading(); });
}

}  // namespace Scenes
