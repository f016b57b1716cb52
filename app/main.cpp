// Spindle: reads the flags, sets the game up and runs it in a window or headless.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "GameRun.h"
#include "Options.h"
#include "Scenes/Scenes.h"
#include "WindowRun.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataFolder.h"

namespace {

// No window and no sound device: a fixed 1/60 s step, sounds still play out in game time.
class HeadlessBackend : public RunBackend {
 public:
  HeadlessBackend() : m_Sound(engine::OpenAudioDevice(engine::AudioMixer::Default(), false)) {}
  void PumpSound(double seconds) override { m_Sound->Pump(seconds); }

 private:
  std::unique_ptr<engine::AudioDevice> m_Sound;
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Every level frees and makes again the same megabytes of pictures, masks and meshes: the
  // allocator keeps them for the next level instead of handing them back to the system (and
  // mapping large blocks on their own), which had them faulted in page by page each time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const Options& o = *parsed.options;
  if (!o.dataDir.empty()) engine::DataFolder::Set(o.dataDir);
  engine::Random::Global().Seed(o.seed);
  engine::Sdk::SetCohortName(o.cohort);
  if (o.now) engine::WallClock::SetFixed(*o.now);
  // A file that cannot be used at all stops the run; a bad record in it is only left out.
  if (!o.remoteConfig.empty() && !engine::RemoteConfig::LoadFile(o.remoteConfig)) {
    std::fprintf(stderr, "spindle: --remote-config: %s is not a usable remote configuration file\n",
                 o.remoteConfig.c_str());
    return 2;
  }
  engine::Screen::SetSize(o.width, o.height);
  engine::Application::SetHeadless(o.headless);
  Scenes::RegisterAll();
  engine::SceneManager::LoadNow(Scenes::kBootstrap);
  if (!o.headless) return RunWindow(o);
  engine::Input::SetKeyboardAvailable(false);
  HeadlessBackend headless;
  return RunGame(o, headless);
}
