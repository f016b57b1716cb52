#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path& RootRef() {
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("SPINDLE_ASSETS"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(SPINDLE_ASSETS_DIR);
  }();
  return root;
}
}  // namespace

const std::filesystem::path& Resources::Root() { return RootRef(); }
void Resources::SetRoot(const std::filesystem::path& root) { RootRef() = root; }

std::optional<std::filesystem::path> Resources::Resolve(const std::string& relative) {
  std::filesystem::path rel(relative);
  if (rel.is_absolute()) {
    Log::Error("Resource paths are relative to the assets folder: " + relative);
    return std::nullopt;
  }
  for (auto& part : rel)
    if (part == "..") {
      Log::Error("Resource path leaves the assets folder: " + relative);
      return std::nullopt;
    }
  return Root() / rel;
}

std::optional<std::string> Resources::LoadText(const std::string& relative) {
  auto path = Resolve(relative);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Error("Missing resource: " + path->string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::filesystem::path> Resources::List(const std::string& folder, const std::string& extension) {
  std::vector<std::filesystem::path> out;
  auto dir = Resolve(folder);
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return out;
  for (auto& e : std::filesystem::directory_iterator(*dir, ec))
    if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
