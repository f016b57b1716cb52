/*
 * Drives a session from option checks to exit code. A drag script that does not parse or a report
 * that cannot be opened ends it with code 2 before the first frame. In the loop the backend's
 * input is polled before the script and the bot act, and all of them come before the game steps.
 * Rendering follows the step, so a screenshot of frame f shows the result of that frame's input.
 * Every way out goes through EndRun.
 */
#include "GameRun.h"

#include <memory>
#include <optional>

#include "Autoplay.h"
#include "CarvingLog.h"
#include "ScreenMap.h"
#include "ScriptedInput.h"
#include "engine/core/Application.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"

namespace {
// Cleared at the start of RunGame, so a second run in the same process can be ended too.
bool g_Ended = false;
}  // namespace

void EndRun(RunBackend& backend) {
  if (g_Ended) return;
  // Set before the teardown, so a call made while stopping returns at once.
  g_Ended = true;
  backend.Stop();
  engine::GameLoop::Shutdown();
}

int RunGame(const Options& o, RunBackend& backend) {
  g_Ended = false;
  std::optional<ScriptedInput> script;
  if (o.scriptedDrag) {
    std::string error;
    script = o.dragScript.empty() ? ScriptedInput::DefaultCarving() : ScriptedInput::Parse(o.dragScript, &error);
    if (!script) {
      engine::Log::Error("--drag: " + error);
      EndRun(backend);
      return 2;
    }
  }
  std::unique_ptr<Autoplay> bot;
  if (o.autoplay > 0) {
    bot = std::make_unique<Autoplay>(o.autoplay, o.report);
    if (!bot->ReportWritable()) {
      EndRun(backend);
      return 2;
    }
  }
  if (script || bot) engine::Input::SetKeyboardAvailable(true);
  // Headless runs end on their own; a window runs until it is closed.
  const long frames = o.frames >= 0 ? o.frames : bot ? 8000L * o.autoplay : o.headless ? 600 : -1;
  std::vector<bool> taken(o.screenshots.size(), false);
  int unwritten = 0;
  CarvingLog log;
  std::optional<ScreenMap> map;
  if (!o.screenMap.empty()) map.emplace(o.screenMap);
  std::shared_ptr<engine::RenderTarget> screen;
  float step = kFixedStep;
  double real = kFixedStep;
  long f = 0;
  for (; (frames < 0 || f < frames) && !engine::Application::QuitRequested(); ++f) {
    engine::Input::BeginFrame();
    backend.PollInput();
    if (script) script->Apply(f, o.width, o.height);
    if (bot) {
      // Tested before driving, so the frame that finished the last level has already been rendered
      // and captured in full.
      if (bot->Done()) break;
      bot->Drive(f);
    }
    engine::GameLoop::RunFrame(step, real);
    // Escape that no screen took (a pop-up closed, a side screen left) ends the run.
    if (engine::Input::GetKeyDown(engine::Key::Escape)) engine::Application::RequestQuit();
    backend.PumpSound(real);
    log.Watch();
    if (map) map->Update(f);
    bool shotNow = false;
    for (const ScreenshotRequest& shot : o.screenshots) shotNow = shotNow || shot.frame == f;
    if (backend.ShowsEveryFrame() || shotNow) {
      // Created on first need and then reused; a headless run without screenshots allocates none.
      if (!screen) screen = engine::RenderTarget::Create(o.width, o.height);
      engine::SceneRenderer::Get().RenderAll(*screen, engine::ScreenBackground::ActivePicture(*screen));
    }
    for (size_t i = 0; i < o.screenshots.size(); ++i) {
      const ScreenshotRequest& shot = o.screenshots[i];
      if (shot.frame != f) continue;
      // Marked even if the save fails: that failure is counted in unwritten and not reported again
      // below as a missed frame.
      taken[i] = true;
      if (screen->ColorImage().SavePng(shot.file))
        engine::Log::Info("screenshot " + shot.file);
      else
        engine::Log::Error("could not write screenshot " + shot.file), ++unwritten;
    }
    if (backend.ShowsEveryFrame()) backend.Present(screen->ColorImage());
    // Overwrites step and real for the next frame; the first one uses kFixedStep.
    backend.EndFrame(step, real);
  }
  log.Report();
  EndRun(backend);
  int code = unwritten > 0 ? 1 : 0;
  for (size_t i = 0; i < o.screenshots.size(); ++i)
    if (!taken[i]) {
      // Frames count from 0: a run of 600 covers 0 to 599, so a shot asked for at 600 ends up
      // here.
      engine::Log::Error("screenshot " + o.screenshots[i].file + " at frame " + std::to_string(o.screenshots[i].frame) +
                         " was not taken: the run ended after " + std::to_string(f) + " frames");
      code = 1;
    }
  if (bot && (!bot->Done() || bot->Failures() > 0 || !bot->ReportWritable())) {
    engine::Log::Error("autoplay: " + std::to_string(bot->LevelsDone()) + " levels played, " +
                       std::to_string(bot->Failures()) + " failed");
    code = 1;
  }
  return code;
}
