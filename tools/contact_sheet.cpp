// Lays screenshots side by side on one picture, each with a caption above it, to compare
// two builds of the game by eye.
//
//   contact_sheet <out.png> <caption>=<picture.png>[@x,y,w,h[,zoom]] ...
//
// Pictures keep their own size and are top-aligned in one row; a picture that cannot be
// read leaves a grey gap with its caption, so a missing screenshot is obvious. @x,y,w,h
// shows only that rectangle (pixels, from the top left), enlarged `zoom` times.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

using engine::Log;

namespace {

constexpr int kGap = 16;
constexpr int kCaption = 44;
constexpr float kCaptionPixels = 28;
constexpr int kMissingSide = 256;

struct Entry {
  std::string caption;
  engine::Image picture;
};

// The rectangle (from the top left) of `src`, each pixel drawn zoom x zoom.
engine::Image Crop(const engine::Image& src, int x, int y, int w, int h, int zoom) {
  engine::Image out(w * zoom, h * zoom, {0, 0, 0, 255});
  for (int oy = 0; oy < out.Height(); ++oy)
    for (int ox = 0; ox < out.Width(); ++ox) {
      const int sx = x + ox / zoom, top = y + (out.Height() - 1 - oy) / zoom;
      out.SetPixel(ox, oy, src.GetPixel(sx, src.Height() - 1 - top));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    Log::Error("usage: contact_sheet <out.png> <caption>=<picture.png> [<caption>=<picture.png> ...]");
    return 2;
  }
  std::vector<Entry> entries;
  int width = kGap, tallest = 0;
  bool missing = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq + 1 >= arg.size()) {
      Log::Error("expected <caption>=<picture.png>, got: " + arg);
      return 2;
    }
    Entry e{arg.substr(0, eq), {}};
    std::string file = arg.substr(eq + 1);
    int cx = 0, cy = 0, cw = 0, ch = 0, zoom = 1;
    const size_t at = file.rfind('@');
    if (at != std::string::npos) {
      const int got = std::sscanf(file.c_str() + at + 1, "%d,%d,%d,%d,%d", &cx, &cy, &cw, &ch, &zoom);
      if (got < 4 || cx < 0 || cy < 0 || cw <= 0 || ch <= 0 || zoom <= 0 || zoom > 16 || cw > 4096 || ch > 4096) {
        Log::Error("expected @x,y,w,h[,zoom] after the picture, got: " + file.substr(at));
        return 2;
      }
      file.resize(at);
    }
    if (e.picture.LoadPng(file) && cw > 0) e.picture = Crop(e.picture, cx, cy, cw, ch, zoom);
    if (e.picture.Empty()) {
      missing = true;
      e.picture = engine::Image(kMissingSide, kMissingSide, {90, 90, 90, 255});
    }
    width += e.picture.Width() + kGap;
    tallest = std::max(tallest, e.picture.Height());
    entries.push_back(std::move(e));
  }
  const int height = kCaption + tallest + kGap;
  if (width > engine::Image::kMaxSide || height > engine::Image::kMaxSide) {
    Log::Error("the sheet would be too large");
    return 1;
  }
  engine::Image sheet(width, height, {32, 32, 36, 255});
  int x = kGap;
  for (const Entry& e : entries) {
    const engine::Image& p = e.picture;
    // Row 0 is the bottom: top-align by placing the picture's top row under the caption.
    const int oy = height - kCaption - p.Height();
    for (int y = 0; y < p.Height(); ++y) std::copy_n(p.Row(y), p.Width(), sheet.Row(oy + y) + x);
    engine::DrawText(sheet, engine::Font::Default(), e.caption,
                     {static_cast<float>(x), static_cast<float>(height - kCaption + 12)}, kCaptionPixels,
                     {0.95f, 0.93f, 0.88f, 1});
    x += p.Width() + kGap;
  }
  if (!sheet.SavePng(argv[1])) return 1;
  return missing ? 1 : 0;
}
