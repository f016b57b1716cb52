#include "Scenes/WorkshopBackground.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "Scenes/SceneLayout.h"
#include "engine/core/Log.h"

namespace Scenes {
namespace {

// Deterministic variation for planks and shavings.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : m_State(seed) {}
  float Next() {
    m_State = m_State * 1664525u + 1013904223u;
    return static_cast<float>(m_State >> 8) * (1.0f / 16777216.0f);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t m_State;
};

void Rgb(cairo_t* cr, double r, double g, double b, double a = 1.0) { cairo_set_source_rgba(cr, r, g, b, a); }

void Bench(cairo_t* cr, double w, double h, Lcg& rnd) {
  // Planks run across the screen, like the lathe; grain lines follow them.
  const double plank = h / 9.0;
  for (int i = 0; i * plank < h; ++i) {
    const double y = i * plank;
    const double tone = rnd.Range(-0.05f, 0.05f);
    Rgb(cr, 0.55 + tone, 0.38 + tone * 0.8, 0.23 + tone * 0.5);
    cairo_rectangle(cr, 0, y, w, plank);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, h / 900.0));
    for (int g = 0; g < 9; ++g) {
      const double gy = y + plank * rnd.Range(0.08f, 0.92f);
      const double amp = plank * rnd.Range(0.01f, 0.05f);
      const double dark = rnd.Range(0.05f, 0.14f);
      Rgb(cr, 0.30, 0.19, 0.10, dark * 2.0);
      cairo_move_to(cr, 0, gy);
      for (int k = 1; k <= 8; ++k)
        cairo_curve_to(cr, w * (k - 0.66) / 8, gy - amp, w * (k - 0.33) / 8, gy + amp, w * k / 8,
                       gy + amp * rnd.Range(-1, 1));
      cairo_stroke(cr);
    }
    // The gap between planks.
    Rgb(cr, 0.22, 0.14, 0.08, 0.9);
    cairo_rectangle(cr, 0, y, w, std::max(1.5, h / 500.0));
    cairo_fill(cr);
  }
}

void Box(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Cast iron lit from the top of the screen: lighter at one edge, darker at the other.
void Iron(cairo_t* cr, double y0, double y1, double light) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.36 * light, 0.40 * light, 0.40 * light);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.20 * light, 0.23 * light, 0.24 * light);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Rgb(cr, 0.08, 0.09, 0.10, 0.8);
  cairo_stroke(cr);
}

}  // namespace

engine::Image PaintWorkshopBackground(int width, int height, const WorkshopFrame& f) {
  engine::Image out;
  if (width <= 0 || height <= 0 || width > engine::Image::kMaxSide || height > engine::Image::kMaxSide) {
    engine::Log::Error("PaintWorkshopBackground: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return out;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    engine::Log::Error("PaintWorkshopBackground: no drawing surface");
    cairo_surface_destroy(surface);
    return out;
  }
  cairo_t* cr = cairo_create(surface);
  const double w = width, h = height;
  // Cairo counts rows from the top; the frame counts from the bottom.
  auto Y = [&](float fromBottom) { return h * (1.0 - fromBottom); };
  Lcg rnd(20240611u);
  Bench(cr, w, h, rnd);
  cairo_set_line_width(cr, std::max(1.0, w / 400.0));

  const double top = Y(f.pieceTop), bottom = Y(f.pieceBottom), diameter = bottom - top;
  const double left = w * f.pieceLeft, right = w * f.pieceRight;
  const double mid = 0.5 * (top + bottom);

  // Shadow of the machine on the bench.
  Rgb(cr, 0, 0, 0, 0.25);
  Box(cr, -w * 0.05, top - diameter * 0.05 + diameter * 0.08, w * 1.1, diameter * 1.1, diameter * 0.08);
  cairo_fill(cr);
  // The bed: two ways with a slot between them, under the whole piece.
  Box(cr, -w * 0.05, top - diameter * 0.05, w * 1.1, diameter * 1.1, diameter * 0.06);
  Iron(cr, top, bottom, 1.0);
  Rgb(cr, 0.07, 0.08, 0.09);
  cairo_rectangle(cr, -w * 0.05, mid - diameter * 0.09, w * 1.1, diameter * 0.18);
  cairo_fill(cr);
  Rgb(cr, 0.75, 0.78, 0.80, 0.35);  // polished edges of the ways
  cairo_rectangle(cr, -w * 0.05, top + diameter * 0.03, w * 1.1, diameter * 0.02);
  cairo_rectangle(cr, -w * 0.05, mid + diameter * 0.11, w * 1.1, diameter * 0.02);
  cairo_fill(cr);

  // Headstock (left) with its spur drive, tailstock (right) with its centre.
  const double stockW = std::max(left * 0.72, w * 0.04);
  Box(cr, left - stockW - w * 0.015, top - diameter * 0.25, stockW, diameter * 1.5, diameter * 0.08);
  Iron(cr, top, bottom, 1.15);
  Rgb(cr, 0.55, 0.57, 0.58);
  cairo_rectangle(cr, left - w * 0.02, mid - diameter * 0.14, w * 0.02, diameter * 0.28);
  cairo_fill(cr);
  Box(cr, right + w * 0.015, top - diameter * 0.12, w - right, diameter * 1.24, diameter * 0.08);
  Iron(cr, top, bottom, 1.1);
  Rgb(cr, 0.62, 0.64, 0.66);
  cairo_move_to(cr, right + w * 0.016, mid - diameter * 0.09);
  cairo_line_to(cr, right - w * 0.004, mid);
  cairo_line_to(cr, right + w * 0.016, mid + diameter * 0.09);
  cairo_close_path(cr);
  cairo_fill(cr);

  // The tool rest the chisel slides on, in front of the piece.
  const double rest = Y(f.toolRest), restH = diameter * 0.05;
  Box(cr, left - w * 0.03, rest - restH * 0.5, (right - left) + w * 0.06, restH, restH * 0.4);
  Iron(cr, rest - restH * 0.5, rest + restH * 0.5, 1.3);

  // Shavings on the bench below the lathe.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 14; ++i) {
    const double cx = w * rnd.Range(0.05f, 0.95f);
    const double yy = rest + diameter * 0.15 + (h - rest - diameter * 0.15) * rnd.Range(0.05f, 0.95f);
    const double r = w * rnd.Range(0.012f, 0.03f);
    const double a0 = rnd.Range(0, 6.28f);
    cairo_set_line_width(cr, r * 0.45);
    Rgb(cr, 0.88, 0.76, 0.55, 0.85);
    cairo_arc(cr, cx, yy, r, a0, a0 + rnd.Range(2.5f, 4.5f));
    cairo_stroke(cr);
  }

  // Soft vignette keeps the eye on the lathe.
  cairo_pattern_t* v = cairo_pattern_create_radial(w * 0.5, mid, h * 0.2, w * 0.5, mid, h * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  out.Resize(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(height - 1 - y) * stride);
    engine::Color32* dst = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = src[x];  // premultiplied ARGB; everything drawn is opaque over the bench
      dst[x] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

std::shared_ptr<engine::Texture> WorkshopBackground(int width, int height) {
  static std::shared_ptr<engine::Texture> cached;
  if (cached && cached->Width() == width && cached->Height() == height) return cached;
  namespace L = Layout;
  // The main camera's view, in world units: orthographic, looking straight down, screen
  // up along world +z.
  const float halfH = L::kMainCameraSize,
              halfW = halfH * static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  auto fx = [&](float x) { return (x - (L::kMainCameraPosition.x - halfW)) / (2 * halfW); };
  auto fy = [&](float z) { return (z - (L::kMainCameraPosition.z - halfH)) / (2 * halfH); };
  const float centre = L::kPiecePosition.x - 0.5f;  // the piece runs one unit down from its origin
  WorkshopFrame frame{fx(centre - 0.5f), fx(centre + 0.5f), fy(-0.5f), fy(0.5f), fy(L::kChiselStart.z + 0.35f)};
  engine::Image picture = PaintWorkshopBackground(width, height, frame);
  if (picture.Empty()) return nullptr;
  cached = std::make_shared<engine::Texture>(std::move(picture), engine::FilterMode::Point);
  return cached;
}

}  // namespace Scenes
