// Renders the level list's target silhouettes through the game's own silhouette camera:
// each profile is turned onto the piece exactly as the level scene holds it, so the
// pictures line up with the rings the way the scoring and the perfect profile read them.
//
//   make_silhouettes <profiles.json> <output folder> [--sheet <contact sheet.png>]
//
// Writes NN_name.png (NN the level index), the same name under ../Stencils for the piece's
// paint zones (bands in the key colours that follow the profile), and profiles.json (each picture's profile under
// the picture's name, for the game to draw outlines from), and leaves a file alone when
// it would not change. Nothing is written unless every profile is valid.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Finishing/TexturePainter.h"
#include "Finishing/ZonePicture.h"
#include "Lathe/CylinderMesh.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/RingSilhouette.h"
#include "Lathe/TurnedProfile.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/SilhouetteRig.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/AtomicFile.h"
#include "silhouettes/ContactSheet.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr int kMaxLevels = 100;  // two digits of level index in the file names

std::string FileName(int index, const std::string& name) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02d_", index);
  return prefix + name + ".png";
}

// 0 unchanged, 1 written, -1 failed.
int WriteIfChanged(const fs::path& path, const engine::Image& img) {
  std::error_code ec;
  if (fs::exists(path, ec)) {
    engine::Image old;
    if (old.LoadPng(path.string()) && old == img) return 0;
  }
  const std::vector<uint8_t> bytes = img.EncodePng();
  if (bytes.empty()) {
    Log::Error("Could not encode " + path.string());
    return -1;
  }
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return engine::WriteFileAtomic(path, view) ? 1 : -1;
}

int WriteIfChanged(const fs::path& path, const std::string& text) {
  if (const auto old = engine::ReadFile(path); old && *old == text) return 0;
  return engine::WriteFileAtomic(path, text) ? 1 : -1;
}

void WarnAboutStrays(const fs::path& dir, const std::set<std::string>& produced) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".png" && !produced.count(e.path().filename().string()))
      Log::Warning(e.path().string() + " is not in the profile list but will still be loaded as a level");
}

std::optional<std::vector<TurnedProfile>> LoadProfiles(const fs::path& file) {
  const auto text = engine::ReadFile(file);
  if (!text) {
    Log::Error("Cannot read the profile list " + file.string());
    return std::nullopt;
  }
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error(file.string() + " is not valid JSON");
    return std::nullopt;
  }
  auto profiles = ParseProfiles(doc);
  if (profiles && profiles->size() > kMaxLevels) {
    Log::Error("At most " + std::to_string(kMaxLevels) + " profiles fit the level file names");
    return std::nullopt;
  }
  return profiles;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--sheet")) {
    Log::Error("usage: make_silhouettes <profiles.json> <output folder> [--sheet <contact sheet.png>]");
    return 2;
  }
  const fs::path outDir = argv[2];
  std::error_code ec;
  if (!fs::is_directory(outDir, ec) && !fs::create_directories(outDir, ec)) {
    Log::Error("Cannot create the output folder " + outDir.string());
    return 1;
  }
  const auto profiles = LoadProfiles(argv[1]);
  if (!profiles) return 1;
  const fs::path zoneDir = outDir.parent_path() / "Stencils";
  if (!fs::is_directory(zoneDir, ec) && !fs::create_directories(zoneDir, ec)) {
    Log::Error("Cannot create the zone picture folder " + zoneDir.string());
    return 1;
  }

  engine::Camera* camera = nullptr;
  MeshDeform* piece = nullptr;
  engine::SceneManager::Register(0, "Silhouettes", [&](engine::Scene& s) {
    camera = Scenes::MakeSilhouetteCamera(s);
    piece = Scenes::MakePieceForSilhouette(s);
  });
  engine::SceneManager::LoadNow(0);
  if (!camera || !piece || piece->LoopCount() != Scenes::Layout::kPieceRings) {
    Log::Error("The silhouette scene did not come up with its camera and a full piece");
    return 1;
  }

  const int rings = piece->LoopCount();
  std::vector<float> widths(static_cast<size_t>(rings));
  std::vector<engine::Image> pictures;
  std::set<std::string> produced;
  std::vector<TurnedProfile> byPicture;
  int written = 0, failed = 0;
  for (size_t k = 0; k < profiles->size(); ++k) {
    const auto& profile = (*profiles)[k];
    for (int i = 0; i < rings; ++i) widths[static_cast<size_t>(i)] = profile.RadiusAt(CylinderRingHeight(i, rings));
    Scenes::SetRingHalfWidths(*piece, widths);
    engine::Image img;
    if (!DrawSilhouette(*camera, *piece, img)) return 1;
    const std::string name = FileName(static_cast<int>(k), profile.Name());
    produced.insert(name);
    std::string why;
    if (auto named = TurnedProfile::Make(fs::path(name).stem().string(), profile.Points(), why))
      byPicture.push_back(std::move(*named));
    const int r = WriteIfChanged(outDir / name, img);
    written += r > 0;
    failed += r < 0;
    const int z = WriteIfChanged(zoneDir / name, MakeZonePicture(ZoneCuts(profile), TexturePainter::kCanvasSize));
    written += z > 0;
    failed += z < 0;
    pictures.push_back(std::move(img));
  }
  std::string listText = "[\n";
  for (const nlohmann::json& e : ProfilesToJson(byPicture)) listText += (listText.size() > 2 ? ",\n" : "") + e.dump();
  const int r = WriteIfChanged(outDir / "profiles.json", listText + "\n]\n");
  written += r > 0;
  failed += r < 0;
  WarnAboutStrays(outDir, produced);
  if (argc == 5 && !silhouettes::MakeContactSheet(pictures, 6).SavePng(argv[4])) ++failed;
  engine::SceneManager::Shutdown();
  Log::Info("Silhouettes: " + std::to_string(profiles->size()) + " profiles, " + std::to_string(written) +
            " written, " + std::to_string(failed) + " failed");
  return failed ? 1 : 0;
}
