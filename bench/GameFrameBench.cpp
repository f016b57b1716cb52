// The game's whole frame as the player sees it, per stage and screen size: the finger on
// the tool, the game loop, then the picture the window would show (the workshop picture
// copied in, every camera, the chips, the target outline, the interface). In the carving
// stage the chisel is kept cutting: a small driver pushes it into the spinning piece and
// sweeps it along, a little deeper each pass, and puts the piece back to its start (with
// the clock stopped) before it gets thin. In the painting stage the finger runs along the
// piece, spraying. The counters say what the frames really held.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BenchGame.h"
#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Game/GameManager.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Helper.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Wood.h"
#include "Scenes/Scenes.h"
#include "Scenes/SilhouetteRig.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"

namespace {

using namespace bench_game;

class GameFrame {
 public:
  // In the default cohort.
  GameFrame(int w, int h, GameState stage)
      : m_Game(w, h, Scenes::kGameplay, ""), m_W(static_cast<float>(w)), m_H(static_cast<float>(h)), m_Stage(stage) {
    m_Pointer = {0.5f * m_W, 0.5f * m_H};
    Frames(2);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PressPlay();
    Frames(30);
    if (stage != GameState::TURNING) {
      // Carved to the target, so the scoring on the way in passes and the stage plays on.
      Wood* wood = Wood::Instance();
      PerfectShapeController* perfect = PerfectShapeController::Instance();
      if (wood && wood->meshDef && perfect && !perfect->PerfectLoops.empty())
        Scenes::SetRingHalfWidths(*wood->meshDef, perfect->PerfectLoops);
      gm->SetState(GameState::SMOOTHING);
      Frames(120);  // the perfect-shape animation and the tool swap
      if (stage == GameState::PAINTING) {
        gm->SetState(GameState::PAINTING);
        Frames(60);
      }
    }
    Frames(60);  // buffers reach their working size
    m_CuttingFrames = m_Frames = 0;
  }
  bool Ready() const { return GameManager::Instance() && GameManager::Instance()->State() == m_Stage; }

  // One whole frame: input, simulation, picture.
  void Step() {
    const float before = ProfileSum();
    m_Game.Frame([this] { Drive(); });
    if (ProfileSum() < before) ++m_CuttingFrames;
    ++m_Frames;
  }
  // True when the piece is worn thin and should be put back (outside the timing).
  bool NeedsFreshPiece() const { return m_Depth > 0.2f; }
  void FreshPiece() {
    if (Wood* wood = Wood::Instance(); wood && wood->meshDef) wood->meshDef->ResetMesh();
    m_Depth = 0.03f;
  }
  double CuttingShare() const { return m_Frames ? static_cast<double>(m_CuttingFrames) / m_Frames : 0.0; }
  const engine::RenderTarget& Screen() const { return m_Game.Screen(); }

 private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  static float ProfileSum() {
    Wood* wood = Wood::Instance();
    float sum = 0;
    if (wood && wood->meshDef)
      for (const auto& l : wood->meshDef->Loops) sum += l.halfWidth;
    return sum;
  }

  // Carving: steer the tool's head to a point m_Depth inside the uncut surface, sweeping
  // along the piece and going deeper at each end. Other stages: the finger rubs across
  // the middle of the screen.
  void Drive() {
    if (m_Stage == GameState::PAINTING) {
      // Along the piece's axis, over it, and lifted for a frame now and then so each
      // stroke starts with a fresh press (as a player's would).
      m_Phase += kDt;
      const bool down = std::fmod(m_Phase, 2.0f) > kDt * 1.5f;
      engine::Vector2 at{m_W * (0.5f + 0.25f * std::sin(m_Phase * 3.0f)), m_H * 0.45f};
      Wood* wood = Wood::Instance();
      engine::Camera* cam = Helper::MainCamera();
      if (wood && wood->mRenderer && cam) {
        const float v = 0.5f + 0.35f * std::sin(m_Phase * 3.0f);
        const engine::Vector3 p = cam->WorldToScreenPoint(wood->mRenderer->transform().TransformPoint({0, v, 0}));
        if (std::isfinite(p.x) && std::isfinite(p.y)) at = {p.x, p.y};
      }
      engine::Input::SetPointer(at, down);
      return;
    }
    if (m_Stage != GameState::TURNING) {
      m_Phase += kDt;
      engine::Input::SetPointer({m_W * (0.5f + 0.25f * std::sin(m_Phase * 3.0f)), m_H * 0.45f}, true);
      return;
    }
    AvatarManagersControl* control = AvatarManagersControl::Instance();
    AvatarManager* manager = control ? control->ActiveManager() : nullptr;
    Avatar* look = manager ? manager->GetAvatar() : nullptr;
    Wood* wood = Wood::Instance();
    engine::Camera* cam = Helper::MainCamera();
    if (!look || !look->movement || !wood || !wood->meshDef || !cam) return;
    const engine::Vector3 head = look->movement->HeadPosition();
    const float pieceZ = wood->meshDef->transform().position().z;
    const engine::Vector3 desired{m_SweepX, head.y, pieceZ - (0.5f - m_Depth)};
    engine::Vector3 err = desired - head;
    err.y = 0;
    if (std::fabs(err.x) < 0.02f) {
      m_SweepX += m_Left ? -0.01f : 0.01f;
      if (m_SweepX < -0.4f || m_SweepX > 0.4f) {
        m_Left = !m_Left;
        m_Depth += 0.03f;
      }
    }
    err = engine::Vector3::ClampMagnitude(err, 0.03f);
    const float pxPerUnit = m_H / (2.0f * cam->orthographicSize);
    const engine::Vector2 next = m_Pointer + engine::Vector2(err.x, err.z) * pxPerUnit;
    if (next.x < 0.05f * m_W || next.x > 0.95f * m_W || next.y < 0.05f * m_H || next.y > 0.95f * m_H) {
      // Lift the finger and put it down in the middle again.
      m_Pointer = {0.5f * m_W, 0.5f * m_H};
      engine::Input::SetPointer(m_Pointer, false);
      return;
    }
    m_Pointer = next;
    engine::Input::SetPointer(m_Pointer, true);
  }

  BenchGame m_Game;
  float m_W, m_H;
  GameState m_Stage;
  engine::Vector2 m_Pointer;
  float m_SweepX = 0.0f, m_Depth = 0.03f, m_Phase = 0;
  bool m_Left = false;
  long m_CuttingFrames = 0, m_Frames = 0;
};

int Stamps() {
  PaintingManager* painting = PaintingManager::Instance();
  return painting && painting->painter ? painting->painter->StampsLaid() : 0;
}

void RunStage(benchmark::State& state, GameState stage) {
  GameFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), stage);
  if (!frame.Ready()) {
    state.SkipWithError("the game did not reach the stage");
    return;
  }
  AllocationTally allocs;
  const int stampsBefore = Stamps();
  for (auto _ : state) {
    allocs.Start();
    frame.Step();
    allocs.Stop();
    if (frame.NeedsFreshPiece()) {
      state.PauseTiming();
      frame.FreshPiece();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(frame.Screen().ColorImage().Row(0));
  }
  state.counters["cutting_share"] = frame.CuttingShare();
  state.counters["particles"] = static_cast<double>(engine::ParticleRenderer::Get().lastDrawCount());
  allocs.Report(state);
  const long frames = allocs.Frames();
  // While painting: the share of frames that laid a stamp on the piece.
  if (stage == GameState::PAINTING && frames > 0)
    state.counters["stamp_share"] = static_cast<double>(Stamps() - stampsBefore) / static_cast<double>(frames);
}

void BM_GameFrameCarving(benchmark::State& s) { RunStage(s, GameState::TURNING); }
void BM_GameFrameSmoothing(benchmark::State& s) { RunStage(s, GameState::SMOOTHING); }
void BM_GameFramePainting(benchmark::State& s) { RunStage(s, GameState::PAINTING); }

}  // namespace

BENCHMARK(BM_GameFrameCarving)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameFrameSmoothing)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameFramePainting)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
