/*
 * Finds and reads data files by relative path under two roots, the source one first and the
 * generated one second. A path is checked before it is joined to a root, and one that is absolute
 * or has a .. part is refused with a logged error. LoadText opens what Resolve picks, while List
 * merges the matching folders of both roots.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A variable that is set but empty counts as unset.
std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
  if (const char* env = std::getenv(name); env && *env) return std::filesystem::path(env);
  return std::filesystem::path(fallback);
}
std::filesystem::path& RootRef() {
  // The environment is read once, on the first call; after that the value changes through SetRoot
  // alone.
  static std::filesystem::path root = FromEnvironment("SPINDLE_ASSETS", SPINDLE_ASSETS_DIR);
  return root;
}
std::filesystem::path& GeneratedRootRef() {
  static std::filesystem::path root = FromEnvironment("SPINDLE_GENERATED_ASSETS", SPINDLE_GENERATED_ASSETS_DIR);
  return root;
}
std::array<const std::filesystem::path*, 2> Roots() { return {&RootRef(), &GeneratedRootRef()}; }

// The relative path itself when it stays inside a root; nothing (and a logged error) otherwise.
std::optional<std::filesystem::path> CheckedRelative(const std::string& relative) {
  std::filesystem::path rel(relative);
  // has_root_name also catches a Windows path such as C:data, which names a drive yet is not
  // absolute.
  if (rel.is_absolute() || rel.has_root_name()) {
    Log::Error("Resource paths are relative to the assets folder: " + relative);
    return std::nullopt;
  }
  // Whole parts are compared: a/../b is refused although it ends up inside, while a..b is an
  // ordinary name.
  for (auto& part : rel)
    if (part == "..") {
      Log::Error("Resource path leaves the assets folder: " + relative);
      return std::nullopt;
    }
  return rel;
}
}  // namespace

const std::filesystem::path& Resources::Root() { return RootRef(); }
void Resources::SetRoot(const std::filesystem::path& root) { RootRef() = root; }
const std::filesystem::path& Resources::GeneratedRoot() { return GeneratedRootRef(); }
void Resources::SetGeneratedRoot(const std::filesystem::path& root) { GeneratedRootRef() = root; }

std::optional<std::filesystem::path> Resources::Resolve(const std::string& relative) {
  auto rel = CheckedRelative(relative);
  if (!rel) return std::nullopt;
  std::error_code ec;
  for (const auto* root : Roots())
    if (std::filesystem::exists(*root / *rel, ec)) return *root / *rel;
  // With the file in neither root, LoadText fails to open this path and names it in its error.
  return RootRef() / *rel;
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
  auto rel = CheckedRelative(folder);
  if (!rel) return out;
  // With a.txt in both roots, the source root is walked first, so the second insert fails and the
  // generated a.txt is dropped.
  std::set<std::filesystem::path> names;
  for (const auto* root : Roots()) {
    const std::filesystem::path dir = *root / *rel;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == extension && names.insert(e.path().filename()).second)
        out.push_back(e.path());
  }
  // Directory order is unspecified; comparing file names, not whole paths, mixes both roots into
  // one order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  return out;
}

}  // namespace engine
