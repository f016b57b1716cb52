#include "Finishing/ZonePicture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "Lathe/TurnedProfile.h"

std::vector<float> ZoneCuts(const TurnedProfile& profile) {
  constexpr int kSamples = 200;
  constexpr float kMargin = 0.15f;  // no zone thinner than this at either end
  std::vector<float> r(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) r[static_cast<size_t>(i)] = profile.RadiusAt(static_cast<float>(i) / kSamples);
  // Score every inner height by how sharply the outline bends there (where a handle meets
  // a body, a body a head), necks (local minima) first.
  struct Cand {
    float h, score;
  };
  std::vector<Cand> cands;
  for (int i = 2; i < kSamples - 1; ++i) {
    const float h = static_cast<float>(i) / kSamples;
    if (h < kMargin || h > 1 - kMargin) continue;
    const float a = r[static_cast<size_t>(i - 2)], b = r[static_cast<size_t>(i)], c = r[static_cast<size_t>(i + 2)];
    constexpr float kStep = 2.0f / kSamples;
    // A second difference over two samples either way: a straight outline scores about 0, while
    // radii 0.30, 0.29, 0.30 give 0.02 / 0.0001 = 200.
    float score = std::abs(a - 2 * b + c) / (kStep * kStep);
    if (b < a && b <= c) score += 1;
    cands.push_back({h, score});
  }
  std::sort(cands.begin(), cands.end(), [](const Cand& x, const Cand& y) { return x.score > y.score; });
  std::vector<float> cuts;
  for (const Cand& c : cands) {
    if (cuts.size() == 2) break;
    if (c.score < 0.5f) break;
    // Candidates come best first, so a lower-scoring height within 0.15 of a kept cut is skipped,
    // and a single cut may be all that remains.
    if (std::all_of(cuts.begin(), cuts.end(), [&](float h) { return std::abs(h - c.h) >= kMargin; }))
      cuts.push_back(c.h);
  }
  if (cuts.empty()) cuts = {1.0f / 3, 2.0f / 3};  // a plain cylinder: thirds
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

engine::Image MakeZonePicture(const std::vector<float>& cuts, int size) {
  engine::Image img(size, size, kZoneKeys[0]);
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    // The zone stops at the last key, so surplus cuts are ignored. With size 4 and cuts at 1/3 and
    // 2/3, the row centres 0.125, 0.375, 0.625 and 0.875 get zones 0, 1, 1 and 2.
    size_t zone = 0;
    while (zone < cuts.size() && zone + 1 < kZoneKeys.size() && v >= cuts[zone]) ++zone;
    engine::Color32* row = img.Row(y);
    std::fill(row, row + size, kZoneKeys[zone]);
  }
  return img;
}

std::array<ZoneMask, kZoneKeys.size()> MakeZoneMasks(const engine::Image& picture) {
  constexpr engine::Color32 kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};
  constexpr size_t kZones = kZoneKeys.size();
  const auto src = picture.GetPixels();
  const size_t n = src.size();
  const auto bits = [&](size_t i) { return std::bit_cast<uint32_t>(src[i]); };
  // The zone of a pixel, or kZones for one that has no key colour.
  const auto zoneOf = [](uint32_t u) {
    size_t z = 0;
    while (z < kZones && u != std::bit_cast<uint32_t>(kZoneKeys[z])) ++z;
    return z;
  };
  // Zone pictures are long runs of one colour (whole rows of a band): each run is sorted
  // into its zone once and written with fills, for all the zones in the same two passes.
  const auto forEachRun = [&](auto&& visit) {
    for (size_t i = 0; i < n;) {
      const uint32_t u = bits(i);
      size_t j = i + 1;
      while (j < n && bits(j) == u) ++j;
      visit(zoneOf(u), i, j);
      i = j;
    }
  };
  std::array<size_t, kZones + 1> counts{};
  forEachRun([&](size_t z, size_t first, size_t last) { counts[z] += last - first; });
  // Counted first, so each zone's list is made at its size at once; the two pictures start
  // as the outside of the zone and only its pixels are written again.
  std::array<ZoneMask, kZones> masks;
  std::array<engine::Color32*, kZones> tex{}, inv{};
  std::array<int*, kZones> idx{};
  for (size_t z = 0; z < kZones; ++z) {
    ZoneMask& m = masks[z];
    m.texture = engine::Image(picture.Width(), picture.Height(), kClear);
    m.inverseTexture = engine::Image(picture.Width(), picture.Height(), kWhite);
    m.whitePixelIndexs.resize(counts[z]);
    tex[z] = m.texture.Pixels().data();
    inv[z] = m.inverseTexture.Pixels().data();
    idx[z] = m.whitePixelIndexs.data();
  }
  forEachRun([&](size_t z, size_t first, size_t last) {
    if (z == kZones) return;
    std::fill(tex[z] + first, tex[z] + last, kWhite);
    std::fill(inv[z] + first, inv[z] + last, kClear);
    for (size_t i = first; i < last; ++i) *idx[z]++ = static_cast<int>(i);
  });
  return masks;
}

bool HasAnyZoneKey(const engine::Image& picture) {
  for (const engine::Color32& c : picture.GetPixels())
    if (std::find(kZoneKeys.begin(), kZoneKeys.end(), c) != kZoneKeys.end()) return true;
  return false;
}
