// Lays screenshots side by side on one picture, each with a caption above it, to compare
// two builds of the game by eye.
//
//   contact_sheet <out.png> <caption>=<picture.png> [<caption>=<picture.png> ...]
//
// Pictures keep their own size and are top-aligned in one row; a picture that cannot be
// read leaves a grey gap with its caption, so a missing screenshot is obvious.
#include <algorithm>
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
    if (!e.picture.LoadPng(arg.substr(eq + 1))) {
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
