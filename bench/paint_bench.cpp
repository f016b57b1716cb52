// One paint stamp and one zone bake on the paint canvas, beside Cairo compositing the same
// soft, tinted stamp (the brush's alpha as a mask, OVER) onto a canvas of the same size.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

#include "Finishing/BrushDatas.h"
#include "Finishing/PaintStamp.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TexturePainter.h"
#include "Finishing/ZonePicture.h"

namespace {
constexpr int kCanvas = TexturePainter::kCanvasSize;
// The u extent is the v extent divided by pi, about 0.051 against 0.16.
constexpr float kStampV = 0.16f, kStampU = 0.16f / 3.14159f;  // the spray at full girth

void PaintStampOnCanvas(benchmark::State& state) {
  engine::Image canvas(kCanvas, kCanvas);
  const auto sprite = MakeSpraySprite(64);
  float u = 0;
  for (auto _ : state) {
    u += 0.013f;
    // The 77th step brings u to about 1.001, which wraps to 0.001, so stamps keep landing at new
    // places along u and also reach the canvas edge.
    if (u > 1) u -= 1;
    StampCanvas(canvas, *sprite, {u, 0.5f}, {kStampV, kStampU}, {220, 40, 30, 140});
    benchmark::DoNotOptimize(canvas.Row(kCanvas / 2));
  }
}

void CairoStampOnCanvas(benchmark::State& state) {
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvas, kCanvas);
  const auto sprite = MakeSpraySprite(64);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64);
  // Cairo needs a flush before its pixels are written directly and cairo_surface_mark_dirty after,
  // or it may draw from stale contents.
  cairo_surface_flush(mask);
  unsigned char* m = cairo_image_surface_get_data(mask);
  // Rows advance by Cairo's stride, which can be wider than the 64 bytes of pixels.
  const int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) m[y * stride + x] = sprite->GetPixel(x, y).a;
  cairo_surface_mark_dirty(mask);
  cairo_t* cr = cairo_create(canvas);
  const double w = kStampU * kCanvas, h = kStampV * kCanvas;
  float u = 0;
  for (auto _ : state) {
    u += 0.013f;
    if (u > 1) u -= 1;
    // Save and restore drop this stamp's translate and scale; without them the transforms would
    // pile up from one iteration to the next.
    cairo_save(cr);
    // Translating before scaling keeps the offset in canvas pixels; the scale then stretches the
    // 64 by 64 mask to w by h, centred on u.
    cairo_translate(cr, u * kCanvas - w / 2, 0.5 * kCanvas - h / 2);
    cairo_scale(cr, w / 64, h / 64);
    cairo_set_source_rgba(cr, 220 / 255.0, 40 / 255.0, 30 / 255.0, 140 / 255.0);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_flush(canvas);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(mask);
  cairo_surface_destroy(canvas);
}

void BakeOneZone(benchmark::State& state) {
  auto canvas = std::make_shared<engine::Texture>(engine::Image(kCanvas, kCanvas, {200, 30, 20, 255}));
  StencilTextureManager zones;
  zones.m_VarnishTexture = canvas;
  // Zone setup stays outside the loop, so the timing holds the mask step alone.
  zones.SetUpZones(MakeZonePicture({1.0f / 3, 2.0f / 3}, kCanvas), "bench");
  for (auto _ : state) zones.ApplyTextureMask();
}

BENCHMARK(PaintStampOnCanvas);
BENCHMARK(CairoStampOnCanvas);
BENCHMARK(BakeOneZone);
}  // namespace
