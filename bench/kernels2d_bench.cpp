// The 2D pixel kernels on their own, at a phone screen's scale: a shower of turned chip
// sprites (large ones through DrawSprite, small ones through BlitParticle), upright icons,
// rounded panels in both the opaque and the translucent form, a button border, and soft
// shadows under faces, and lines of interface text (with and without an outline).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/particles/ParticleBlit.h"
#include "engine/particles/ParticleSprites.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "engine/ui/SoftShadow.h"

namespace {

using namespace engine;

constexpr int kW = 1080, kH = 1920;
constexpr int kSprites = 96;

// Places spread over the screen and sizes around `size`, the same every run.
Vector2 Place(int i) {
  return {static_cast<float>((i * 379) % (kW - 100)) + 50.3f, static_cast<float>((i * 613) % (kH - 100)) + 50.7f};
}

// range(0): the chips' size in pixels; above one and a half texture sizes they go through
// DrawSprite, below through BlitParticle's nearest-texel path.
void BM_ChipShower(benchmark::State& state) {
  const Texture& chip = *ParticleSpriteTexture(ParticleSprite::Chip);
  Image screen(kW, kH, {90, 70, 50, 255});
  const float size = static_cast<float>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      const Vector2 p = Place(i);
      BlitParticle(screen, chip, p.x, p.y, size * (0.8f + 0.004f * static_cast<float>(i)),
                   static_cast<float>(i) * 37.7f, {0.85f, 0.6f, 0.35f, 1});
    }
    benchmark::DoNotOptimize(screen.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_UprightSprites(benchmark::State& state) {
  const Texture& chip = *ParticleSpriteTexture(ParticleSprite::Chip);
  Image screen(kW, kH, {90, 70, 50, 255});
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      const Vector2 p = Place(i);
      DrawSprite(screen, chip, {p.x, p.y, 96.5f, 96.5f}, {0, 0, 1, 1}, {1, 1, 1, 0.9f});
    }
    benchmark::DoNotOptimize(screen.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}

// range(0): the fill's alpha in percent.
void BM_RoundedPanels(benchmark::State& state) {
  Image screen(kW, kH, {90, 70, 50, 255});
  const float alpha = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    for (int i = 0; i < 12; ++i) {
      const float y = 100.0f + 150.0f * static_cast<float>(i);
      FillRoundedRect(screen, {120.4f, y + 0.3f, 840, 130}, 40, {0.3f, 0.78f, 0.38f, alpha});
    }
    StrokeRoundedRect(screen, {60.5f, 60.5f, 960, 1800}, 60, 6, {1, 1, 1, 0.8f});
    benchmark::DoNotOptimize(screen.Row(0));
  }
}

void BM_SoftShadows(benchmark::State& state) {
  Image screen(kW, kH, {90, 70, 50, 255});
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      const float y = 150.0f + 220.0f * static_cast<float>(i);
      const Rect face{220, y, 640, 170};
      ui::DrawSoftShadow(screen, {face.x + 6, face.y - 10, face.width, face.height}, 40, 28, {0, 0, 0, 0.35f}, face,
                         40);
    }
    benchmark::DoNotOptimize(screen.Row(0));
  }
}

// range(0): 1 draws each line with an outline first, as the game's headings are drawn.
void BM_TextLines(benchmark::State& state) {
  Image screen(kW, kH, {90, 70, 50, 255});
  Font& font = Font::DefaultBold();
  const TextOutline outline{{0.1f, 0.05f, 0.0f, 1}, 5.0f};
  const bool outlined = state.range(0) != 0;
  const char* lines[] = {"Carve to the outline", "LEVEL 12", "$1,250", "DONE", "RETRY"};
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i)
      DrawText(screen, font, lines[i % 5], {540.3f, 200.0f + 210.0f * static_cast<float>(i)}, 58.0f,
               {1, 1, 1, i % 2 ? 0.8f : 1.0f}, TextAlign::Center, outlined ? &outline : nullptr);
    benchmark::DoNotOptimize(screen.Row(0));
  }
}

}  // namespace

BENCHMARK(BM_TextLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChipShower)->Arg(30)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UprightSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundedPanels)->Arg(100)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftShadows)->Unit(benchmark::kMicrosecond);
