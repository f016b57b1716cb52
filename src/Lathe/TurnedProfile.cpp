/*
 * Builds, reads, writes and looks up turned shapes. Parsed JSON goes through ParseProfiles, which
 * hands each entry to TurnedProfile::Make; Make checks the points and works out their slopes once,
 * and RadiusAt relies on both without checking again. Accepted shapes reach one shared list
 * through SetTargetProfiles, where FindTargetProfile searches them by name.
 */
#include "Lathe/TurnedProfile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Fritsch-Carlson slopes: zero at every local peak or valley and limited elsewhere, so
// the cubic between two points stays between their radii.
std::vector<float> MonotoneSlopes(const std::vector<ProfilePoint>& p) {
  // Needs two or more points with strictly rising heights: fewer would wrap n - 1 or leave d
  // empty, and equal heights would divide by zero. Make checks this first.
  const size_t n = p.size();
  std::vector<float> d(n - 1), m(n, 0.0f);
  for (size_t i = 0; i + 1 < n; ++i) d[i] = (p[i + 1].radius - p[i].radius) / (p[i + 1].height - p[i].height);
  m[0] = d[0];
  m[n - 1] = d[n - 2];
  for (size_t i = 1; i + 1 < n; ++i) m[i] = d[i - 1] * d[i] <= 0 ? 0.0f : (d[i - 1] + d[i]) / 2;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (d[i] == 0) {
      m[i] = m[i + 1] = 0;
      continue;
    }
    const float a = m[i] / d[i], b = m[i + 1] / d[i];
    const float s = a * a + b * b;
    // A slope pair outside a circle of radius 3, measured in units of the segment's own slope, is
    // pulled back onto it, or the cubic could overshoot. Points (0, 0.1), (0.5, 0.12), (1, 0.4)
    // have d 0.04 and 0.56, so m[1] starts at 0.3; the first segment sees a = 1, b = 7.5 and cuts
    // m[1] to about 0.119. Slopes only shrink here, so earlier segments keep their limit.
    if (s > 9) {
      const float t = 3 / std::sqrt(s);
      m[i] = t * a * d[i];
      m[i + 1] = t * b * d[i];
    }
  }
  return m;
}

}  // namespace

std::optional<TurnedProfile> TurnedProfile::Make(std::string name, std::vector<ProfilePoint> points,
                                                 std::string& error) {
  if (!IsSafeName(name)) {
    error = "name must be 1 to 40 characters of a-z, 0-9 and _";
    return std::nullopt;
  }
  if (points.size() < 2) {
    error = "needs at least two points";
    return std::nullopt;
  }
  if (points.front().height != 0 || points.back().height != 1) {
    error = "heights must start at 0 and end at 1";
    return std::nullopt;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const ProfilePoint& q = points[i];
    // Written as a negated range so that NaN fails too. The message spells the limits out as text
    // and has to follow the constants.
    if (!(q.radius >= kMinProfileRadius && q.radius <= kMaxProfileRadius)) {
      error = "radius " + std::to_string(q.radius) + " at point " + std::to_string(i) + " is outside [0.06, 0.48]";
      return std::nullopt;
    }
    if (i > 0 && !(q.height > points[i - 1].height)) {
      error = "heights must rise strictly (point " + std::to_string(i) + ")";
      return std::nullopt;
    }
  }
  TurnedProfile p;
  p.m_Name = std::move(name);
  p.m_Points = std::move(points);
  p.m_Slopes = MonotoneSlopes(p.m_Points);
  return p;
}

float TurnedProfile::RadiusAt(float h) const {
  // Negated so that NaN also takes the base radius.
  if (!(h > m_Points.front().height)) return m_Points.front().radius;
  if (h >= m_Points.back().height) return m_Points.back().radius;
  // Finds the first point above h; the two returns above guarantee that one exists and has a
  // neighbour below. With heights 0, 0.5 and 1, h = 0.5 gives k = 1 and t = 0, which is that
  // point's own radius.
  const auto hi = std::upper_bound(m_Points.begin(), m_Points.end(), h,
                                   [](float v, const ProfilePoint& q) { return v < q.height; });
  const size_t k = static_cast<size_t>(hi - m_Points.begin()) - 1;
  const ProfilePoint &a = m_Points[k], &b = m_Points[k + 1];
  const float w = b.height - a.height, t = (h - a.height) / w;
  const float t2 = t * t, t3 = t2 * t;
  // Slopes are per unit of height while t runs from 0 to 1, hence the factor w.
  const float r = (2 * t3 - 3 * t2 + 1) * a.radius + (t3 - 2 * t2 + t) * w * m_Slopes[k] +
                  (-2 * t3 + 3 * t2) * b.radius + (t3 - t2) * w * m_Slopes[k + 1];
  // Rounding can still nudge a flat run a hair past its points.
  return std::clamp(r, std::min(a.radius, b.radius), std::max(a.radius, b.radius));
}

std::optional<std::vector<TurnedProfile>> ParseProfiles(const nlohmann::json& doc) {
  if (!doc.is_array() || doc.empty()) {
    engine::Log::Error("The profile list must be a non-empty JSON array");
    return std::nullopt;
  }
  std::vector<TurnedProfile> out;
  std::set<std::string> names;
  // A bad entry clears ok and the loop goes on, so one run reports every faulty entry, though only
  // the first fault in each.
  bool ok = true;
  for (size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& e = doc[i];
    const std::string where = "Profile " + std::to_string(i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("points") ||
        !e["points"].is_array()) {
      engine::Log::Error(where + " needs a string \"name\" and a \"points\" array");
      ok = false;
      continue;
    }
    const std::string name = e["name"].get<std::string>();
    std::vector<ProfilePoint> pts;
    bool shapeOk = true;
    for (const nlohmann::json& q : e["points"]) {
      if (!q.is_array() || q.size() != 2 || !q[0].is_number() || !q[1].is_number()) {
        shapeOk = false;
        break;
      }
      pts.push_back({q[0].get<float>(), q[1].get<float>()});
    }
    if (!shapeOk) {
      engine::Log::Error(where + " (" + name + "): every point must be [height, radius]");
      ok = false;
      continue;
    }
    std::string why;
    auto p = TurnedProfile::Make(name, std::move(pts), why);
    if (!p) {
      engine::Log::Error(where + " (" + name + "): " + why);
      ok = false;
      continue;
    }
    if (!names.insert(name).second) {
      engine::Log::Error(where + ": the name " + name + " is used twice");
      ok = false;
      continue;
    }
    out.push_back(std::move(*p));
  }
  if (!ok) return std::nullopt;
  return out;
}

nlohmann::json ProfilesToJson(const std::vector<TurnedProfile>& profiles) {
  nlohmann::json doc = nlohmann::json::array();
  for (const TurnedProfile& p : profiles) {
    nlohmann::json points = nlohmann::json::array();
    // Six decimals give back the very floats that were read from the designer's text.
    auto tidy = [](float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; };
    // 0.3f widens to about 0.30000001 as a double; tidy writes it as 0.3.
    for (const ProfilePoint& q : p.Points()) points.push_back({tidy(q.height), tidy(q.radius)});
    doc.push_back({{"name", p.Name()}, {"points", std::move(points)}});
  }
  return doc;
}

namespace {
std::vector<TurnedProfile>& KnownTargets() {
  static std::vector<TurnedProfile> known;
  return known;
}
}  // namespace

void SetTargetProfiles(std::vector<TurnedProfile> profiles) { KnownTargets() = std::move(profiles); }

bool LoadTargetProfiles(const std::string& relativePath) {
  // Cleared first, so a failure at any later step leaves the list empty rather than stale.
  KnownTargets().clear();
  const auto text = engine::Resources::LoadText(relativePath);
  if (!text) return false;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error(relativePath + " is not valid JSON");
    return false;
  }
  auto profiles = ParseProfiles(doc);
  if (!profiles) return false;
  SetTargetProfiles(std::move(*profiles));
  return true;
}

// The pointer leads into the shared list, so it holds only until the next SetTargetProfiles or
// LoadTargetProfiles.
const TurnedProfile* FindTargetProfile(std::string_view pictureName) {
  for (const TurnedProfile& p : KnownTargets())
    if (p.Name() == pictureName) return &p;
  return nullptr;
}
