// A busy shower of chips: simulating and drawing 1000 particles a frame into a phone
// screen, and mixing a frame of sound with a cutting loop and overlapping one-shots.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"

namespace {

// Shutdown and ClearRegistry come first so that no scene or registration from an earlier benchmark
// shares the run; index 0 is then free for a scene whose builder adds nothing.
void LoadEmptyScene() {
  engine::SceneManager::Shutdown();
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register(0, "bench", [](engine::Scene&) {});
  engine::SceneManager::LoadNow(0);
}

// The returned system belongs to the active scene, so callers must finish with the pointer before
// they call SceneManager::Shutdown.
engine::ParticleSystem* MakeShower() {
  LoadEmptyScene();
  engine::Scene& scene = *engine::SceneManager::Active();
  scene.BeginBuild();
  auto* cam = scene.CreateObject("camera")->AddComponent<engine::Camera>();
  cam->transform().setPosition({0, 0, -10});
  cam->orthographicSize = 5;
  auto* ps = scene.CreateObject("chips")->AddComponent<engine::ParticleSystem>();
  ps->maxParticles = 1000;
  // 1000 births a second with lifetimes averaging one second hold about 1000 chips alive, right at
  // the maxParticles cap.
  ps->rateOverTime = 1000;
  ps->startLifetime = {0.8f, 1.2f};
  ps->startSpeed = {1, 4};
  ps->startSize = {0.1f, 0.3f};
  ps->startRotation = {0, 360};
  ps->gravityModifier = 1;
  ps->simulationSpace = engine::ParticleSimulationSpace::World;
  ps->sprite = engine::ParticleSprite::Chip;
  // A fixed seed gives each run the same shower, so timings can be compared.
  ps->randomSeed = 3;
  scene.EndBuild();
  ps->Play();
  // 90 steps make 1.5 seconds, longer than the longest lifetime of 1.2, so deaths already balance
  // births when timing starts.
  for (int i = 0; i < 90; ++i) ps->Simulate(1.0f / 60.0f);
  return ps;
}

void BM_ParticleSimulate(benchmark::State& state) {
  engine::ParticleSystem* ps = MakeShower();
  for (auto _ : state) ps->Simulate(1.0f / 60.0f);
  // The count is read before Shutdown, while the system still exists.
  state.SetLabel(std::to_string(ps->particleCount()) + " particles");
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw(benchmark::State& state) {
  engine::Screen::SetSize(540, 960);
  engine::ParticleSystem* ps = MakeShower();
  auto screen = engine::RenderTarget::Create(540, 960);
  for (auto _ : state) {
    // Simulating inside the loop keeps the chips moving between draws, so the reported time covers
    // both steps.
    ps->Simulate(1.0f / 60.0f);
    engine::ParticleRenderer::Get().DrawAll(*screen);
  }
  state.SetLabel(std::to_string(engine::ParticleRenderer::Get().lastDrawCount()) + " sprites");
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);

// One 60 fps frame of sound (735 stereo frames).
void BM_MixFrame(benchmark::State& state) {
  // The scene has to be loaded before the sources are created, since CreateObject is given no
  // scene of its own.
  LoadEmptyScene();
  auto* cut = engine::CreateObject("cut")->AddComponent<engine::AudioSource>();
  cut->clip = engine::Clips::WoodCut();
  cut->loop = true;
  cut->pitch = 1.07f;
  cut->Play();
  auto* ui = engine::CreateObject("ui")->AddComponent<engine::AudioSource>();
  // 44100 / 60 = 735 frames, each with a left and a right sample, so 1470 floats.
  std::vector<float> out(735 * 2);
  engine::AudioMixer& mixer = engine::AudioMixer::Default();
  mixer.SetFormat(44100, 2);
  int frame = 0;
  for (auto _ : state) {
    // A coin starts on frame 0 and every tenth frame after, six per second of sound, on top of the
    // loop.
    if (frame++ % 10 == 0) ui->PlayOneShot(engine::Clips::Coin());
    mixer.Mix(out.data(), 735);
    benchmark::DoNotOptimize(out.data());
  }
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_MixFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
