/*
 * Builds and samples a colour ramp from two independent key lists. SetKeys, which both
 * constructors end up in, drops keys with a non-finite time and sorts the rest. Evaluate relies on
 * that order: Bracket finds the two keys around a time by binary search and gives the blend factor
 * between them.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class Key>
void SortAndDropBad(std::vector<Key>& keys, const char* what) {
  // Must run before the sort: NaN breaks the ordering that both the sort and the later search
  // depend on.
  auto bad = std::remove_if(keys.begin(), keys.end(), [](const Key& k) { return !std::isfinite(k.time); });
  if (bad != keys.end()) {
    Log::Warning(std::string("Gradient: dropped ") + what + " keys whose time is not finite");
    keys.erase(bad, keys.end());
  }
  // Stable, so two keys at one time inside the ramp make a hard step from the first given to the
  // last given.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Finds the pair of keys around `time` and the blend factor between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& lo, const Key*& hi, float& f) {
  lo = hi = &keys.front();
  f = 0.0f;
  // Negated so that NaN also reads the first key.
  if (!(time > keys.front().time)) return;
  if (time >= keys.back().time) {
    lo = hi = &keys.back();
    return;
  }
  // The time is now strictly inside the range, so the key found has one before it. Keys at 0.2 and
  // 0.6 read at 0.3 give f = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  hi = &*next;
  lo = &*(next - 1);
  float span = hi->time - lo->time;
  f = span > 0.0f ? (time - lo->time) / span : 0.0f;
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SortAndDropBad(colorKeys, "colour");
  SortAndDropBad(alphaKeys, "alpha");
  m_ColorKeys = std::move(colorKeys);
  m_AlphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  Color out = Color::White();
  if (!m_ColorKeys.empty()) {
    const GradientColorKey *lo, *hi;
    float f;
    Bracket(m_ColorKeys, time, lo, hi, f);
    out.r = lo->color.r + (hi->color.r - lo->color.r) * f;
    out.g = lo->color.g + (hi->color.g - lo->color.g) * f;
    out.b = lo->color.b + (hi->color.b - lo->color.b) * f;
  }
  if (!m_AlphaKeys.empty()) {
    const GradientAlphaKey *lo, *hi;
    float f;
    Bracket(m_AlphaKeys, time, lo, hi, f);
    out.a = lo->alpha + (hi->alpha - lo->alpha) * f;
  }
  return out;
}

}  // namespace engine
