#include "engine/core/EngineState.h"

#include "engine/animation/Tween.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

void ResetEngineState() {
  // Scenes first: their objects unsubscribe and unregister as they are destroyed.
  SceneManager::Shutdown();
  SceneManager::ClearRegistry();
  SceneManager::SceneUnloading().Clear();
  SceneManager::SceneLoaded().Clear();
  Tweens::KillAll();

  Time::Reset();
  WallClock::UseSystemClock();

  Input::Reset();
  Input::SetKeyboardAvailable(false);

  Application::ResetQuit();
  Application::SetHeadless(true);
  Application::FocusChanged().Clear();
  Application::Quitting().Clear();

  ui::UIEventSystem::Reset();
  Screen::SetSize(540, 960);

  Sdk::Reset();
  RemoteConfig::Clear();

  AudioMixer& mixer = AudioMixer::Default();
  mixer.SetFormat(44100, 2);
  mixer.masterVolume = 1;

  SceneRenderer::Get().lighting = LightingEnvironment{};

  Settings::Reload();
  SaveWriter::WaitAll();  // nothing of this run is still to land in a folder the next one may reuse
}

}  // namespace engine
