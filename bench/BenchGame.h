#pragma once
// A fresh run of the game for a benchmark of whole frames: its own data folder (removed
// afterwards), the screen size, the scenes registered and one loaded in the given cohort,
// and the picture the window would show. Each benchmark sets its cohort, so one run of
// the benchmarks does not carry the previous one's flags into the next.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "Game/GameManager.h"
#include "Scenes/Scenes.h"
#include "UI/LevelScreens.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "support/HeapCounter.h"

namespace bench_game {

constexpr float kDt = 1.0f / 60.0f;

class BenchGame {
 public:
  BenchGame(int w, int h, int scene, const char* cohort) {
    engine::Log::SetConsole(false);
    char tmpl[] = "/tmp/spindle-bench-XXXXXX";
    if (const char* d = mkdtemp(tmpl)) m_Dir = d;
    engine::DataFolder::Set(m_Dir);
    engine::Settings::Reload();
    engine::Screen::SetSize(w, h);
    engine::SceneManager::Shutdown();
    Scenes::RegisterAll();
    engine::Sdk::SetCohortName(cohort);
    engine::SceneManager::LoadNow(scene);
    m_Screen = engine::RenderTarget::Create(w, h);
  }
  ~BenchGame() {
    engine::SceneManager::Shutdown();
    std::error_code ec;
    if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, ec);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // One whole frame: input (`input` sets the finger after the frame's input begins), the
  // game loop, the picture.
  template <class Input>
  void Frame(Input&& input) {
    engine::Input::BeginFrame();
    input();
    engine::GameLoop::RunFrame(kDt, kDt);
    engine::SceneRenderer::Get().RenderAll(*m_Screen, engine::ScreenBackground::ActivePicture(*m_Screen));
  }
  void Frame() {
    Frame([] {});
  }
  const engine::RenderTarget& Screen() const { return *m_Screen; }

 private:
  std::filesystem::path m_Dir;
  std::shared_ptr<engine::RenderTarget> m_Screen;
};

// Heap allocations counted over the timed frames, reported as allocs_per_frame.
class AllocationTally {
 public:
  void Start() { heap_counter::Start(); }
  void Stop() {
    m_Allocs += heap_counter::Stop();
    ++m_Frames;
  }
  long Frames() const { return m_Frames; }
  void Report(benchmark::State& state) const {
    if (heap_counter::Available() && m_Frames > 0)
      state.counters["allocs_per_frame"] = static_cast<double>(m_Allocs) / static_cast<double>(m_Frames);
  }

 private:
  long m_Allocs = 0, m_Frames = 0;
};

// Starts the level as a tap on PLAY does, so the menu's button goes with it and the frames
// measured are the ones a player sees.
inline void PressPlay() {
  if (PlayButton* play = engine::SceneManager::FindFirstActive<PlayButton>()) play->OnPressed();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->State() != GameState::TURNING) gm->SetState(GameState::TURNING);
}

}  // namespace bench_game
