// Spindle: picks the backend from the flags and runs the game loop.
#include <cstdio>
#include <set>
#include <string>

#include "Autoplay.h"
#include "Game/GameManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Wood.h"
#include "Options.h"
#include "Scenes/Scenes.h"
#include "ScriptedInput.h"
#include "WindowRun.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataFolder.h"

namespace {

// Collects which rings the chisel cut, for the headless log.
class CarvingLog {
 public:
  void Watch() {
    engine::Scene* scene = engine::SceneManager::Active();
    if (!scene || scene == m_Watched) return;
    m_Watched = scene;
    std::vector<AvatarMovement*> tools;
    scene->FindAll(tools, true);
    for (AvatarMovement* t : tools)
      m_Subs.emplace_back(t->EventOnCut.Subscribe([this](const std::vector<int>& rings, engine::Vector3) {
        ++m_CutSteps;
        m_Rings.insert(rings.begin(), rings.end());
      }));
  }
  void Report() const {
    std::string rings;
    for (int r : m_Rings) {
      if (!rings.empty()) rings += ' ';
      rings += std::to_string(r);
    }
    engine::Log::Info("cut steps: " + std::to_string(m_CutSteps) + ", rings cut: " + (rings.empty() ? "none" : rings));
    if (Wood* w = Wood::Instance(); w && w->meshDef) {
      std::string profile;
      char buf[16];
      for (auto& l : w->meshDef->Loops) {
        std::snprintf(buf, sizeof buf, "%.3f ", l.halfWidth);
        profile += buf;
      }
      engine::Log::Info("profile: " + profile);
    }
  }

 private:
  engine::Scene* m_Watched = nullptr;
  std::vector<engine::ScopedSubscription> m_Subs;
  std::set<int> m_Rings;
  int m_CutSteps = 0;
};

int RunHeadless(const Options& o) {
  std::optional<ScriptedInput> script;
  if (o.scriptedDrag)
    script = o.dragScript.empty() ? ScriptedInput::DefaultCarving() : ScriptedInput::Parse(o.dragScript);
  if (o.scriptedDrag && !script) return 2;
  std::unique_ptr<Autoplay> bot;
  if (o.autoplay > 0) bot = std::make_unique<Autoplay>(o.autoplay, o.report);
  engine::Input::SetKeyboardAvailable(script.has_value() || bot);
  const long frames = o.frames >= 0 ? o.frames : (bot ? 8000L * o.autoplay : 600);
  CarvingLog log;
  std::shared_ptr<engine::RenderTarget> screen;
  // No sound device headless: sounds still play out in game time.
  auto sound = engine::OpenAudioDevice(engine::AudioMixer::Default(), false);
  const float dt = 1.0f / 60.0f;
  for (long f = 0; f < frames && !engine::Application::QuitRequested(); ++f) {
    engine::Input::BeginFrame();
    if (script) script->Apply(f, o.width, o.height);
    if (bot) {
      if (bot->Done()) break;
      bot->Drive(f);
    }
    engine::GameLoop::RunFrame(dt, dt);
    sound->Pump(dt);
    log.Watch();
    // Headless frames are drawn only when someone looks at them.
    for (const ScreenshotRequest& shot : o.screenshots)
      if (shot.frame == f) {
        if (!screen) screen = engine::RenderTarget::Create(o.width, o.height);
        engine::ScreenBackground::DrawActive(*screen);
        engine::SceneRenderer::Get().RenderAll(*screen);
        if (screen->ColorImage().SavePng(shot.file))
          engine::Log::Info("screenshot " + shot.file);
        else
          engine::Log::Error("could not write screenshot " + shot.file);
      }
  }
  log.Report();
  engine::GameLoop::Shutdown();
  if (bot && (!bot->Done() || bot->Failures() > 0)) {
    engine::Log::Error("autoplay: " + std::to_string(bot->LevelsDone()) + " levels played, " +
                       std::to_string(bot->Failures()) + " failed");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  const Options& o = *options;
  if (!o.dataDir.empty()) engine::DataFolder::Set(o.dataDir);
  engine::Random::Global().Seed(o.seed);
  engine::Sdk::SetCohortName(o.cohort);
  engine::Screen::SetSize(o.width, o.height);
  engine::Application::SetHeadless(o.headless);
  Scenes::RegisterAll();
  engine::SceneManager::LoadNow(Scenes::kBootstrap);
  if (!o.headless) return RunWindow(o);
  return RunHeadless(o);
}
