// Draws the stencil designs the picker offers into the generated assets.
//
//   make_stencil_art <output folder>
//
// Writes <name>.png for every design and leaves a file alone when it would not change.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Finishing/StencilDesigns.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace fs = std::filesystem;
using engine::Log;

int main(int argc, char** argv) {
  if (argc != 2) {
    Log::Error("usage: make_stencil_art <output folder>");
    return 2;
  }
  const fs::path outDir = argv[1];
  std::error_code ec;
  if (!fs::is_directory(outDir, ec) && !fs::create_directories(outDir, ec)) {
    Log::Error("Cannot create the output folder " + outDir.string());
    return 1;
  }
  int written = 0, failed = 0;
  for (const StencilDesign& design : StencilDesigns()) {
    const engine::Image img = MakeStencilDesign(design);
    const fs::path path = outDir / (design.name + ".png");
    engine::Image old;
    if (fs::exists(path, ec) && old.LoadPng(path.string()) && old == img) continue;
    const std::vector<uint8_t> bytes = img.EncodePng();
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!bytes.empty() && engine::WriteFileAtomic(path, view)) {
      ++written;
    } else {
      Log::Error("Could not write " + path.string());
      ++failed;
    }
  }
  Log::Info("Stencil designs: " + std::to_string(StencilDesigns().size()) + " designs, " + std::to_string(written) +
            " written, " + std::to_string(failed) + " failed");
  return failed ? 1 : 0;
}
