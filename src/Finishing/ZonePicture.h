#pragma once
// Zone pictures: the piece's texture split into up to three bands along its axis, marked in
// pure red, green and blue (no blending between them). The bands follow the shape: the cuts
// sit at the profile's narrowest necks, or at its sharpest change of girth, so a bat gets
// its handle, body and head.
#include <array>
#include <vector>

#include "engine/render/Image.h"

class TurnedProfile;

inline constexpr std::array<engine::Color32, 3> kZoneKeys = {
    engine::Color32{255, 0, 0, 255}, engine::Color32{0, 255, 0, 255}, engine::Color32{0, 0, 255, 255}};

// Heights (0 at the base, 1 at the top) where one zone ends and the next begins, rising.
std::vector<float> ZoneCuts(const TurnedProfile& profile);
// A size x size picture, row 0 at the base, one band per zone.
engine::Image MakeZonePicture(const std::vector<float>& cuts, int size);

// One zone of a picture: white where the picture has the key, clear elsewhere, and the
// indices of its white pixels.
struct ZoneMask {
  engine::Image texture, inverseTexture;
  std::vector<int> whitePixelIndexs;
};
// The zones of every key colour, in the order of kZoneKeys.
std::array<ZoneMask, kZoneKeys.size()> MakeZoneMasks(const engine::Image& picture);
// Whether any pixel of the picture is one of the key colours.
bool HasAnyZoneKey(const engine::Image& picture);
