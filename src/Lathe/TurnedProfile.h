#pragma once
// A target shape as a designer writes it: a few (height, radius) points along the axis,
// joined by a smooth curve that never swings past its points, so a radius between the
// carvable limits at every point stays between them everywhere.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a chisel can leave: thinner breaks off, wider is not wood the blank has.
constexpr float kMinProfileRadius = 0.06f;
constexpr float kMaxProfileRadius = 0.48f;

struct ProfilePoint {
  float height = 0;  // 0 at the piece's base, 1 at its top
  float radius = 0;  // 0.5 is the uncut blank
};

class TurnedProfile {
 public:
  // Null (with the reason in `error`) unless there are two or more points, heights rise
  // strictly from 0 to 1 and every radius is carvable.
  static std::optional<TurnedProfile> Make(std::string name, std::vector<ProfilePoint> points, std::string& error);

  const std::string& Name() const { return m_Name; }
  const std::vector<ProfilePoint>& Points() const { return m_Points; }
  // The radius at a height; heights outside [0, 1] take the nearest end's radius.
  float RadiusAt(float height) const;

 private:
  std::string m_Name;
  std::vector<ProfilePoint> m_Points;
  std::vector<float> m_Slopes;  // dr/dh at each point
};

// The level list: [{"name": "vase", "points": [[h, r], ...]}, ...] in level order. Names
// become file names, so only lower-case letters, digits and '_' are accepted. Null (with
// every problem logged) when any entry is bad: a half-shipped list would reorder levels.
std::optional<std::vector<TurnedProfile>> ParseProfiles(const nlohmann::json& doc);
// The same list as text, for the game to read back with ParseProfiles.
nlohmann::json ProfilesToJson(const std::vector<TurnedProfile>& profiles);

// The profiles the shipped target silhouettes were turned from, by picture name, so the
// game can draw a target's outline from its curve rather than from its picture.
// Loading replaces the known list; a file that does not parse leaves none (logged).
bool LoadTargetProfiles(const std::string& relativePath);
void SetTargetProfiles(std::vector<TurnedProfile> profiles);
// Null when the picture has no known profile.
const TurnedProfile* FindTargetProfile(std::string_view pictureName);
