/*
 * Splits the piece's painting into zones and leads the player through them one after another.
 * Start turns a zone picture, or three plain bands, into masks and pixel lists, and the painting
 * event sends the current zone's textures to the listeners. A press on the next button copies the
 * zone's paint from the canvas into the stencil mask and moves on to the next zone that has
 * pixels. With an active StencilQuad that step waits for its animation events; without one it
 * happens within the press.
 */
#include "Finishing/StencilTextureManager.h"

#include <algorithm>

#include "Finishing/StencilQuad.h"
#include "Game/GameEvents.h"
#include "Game/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace {
// Only the width is read, so the canvas is taken to be square; 512 stands in when there is none.
int CanvasSize(const std::shared_ptr<engine::Texture>& canvas) { return canvas ? canvas->Width() : 512; }
}  // namespace

// m_Painting lets a step that finishes after painting has ended leave the next button hidden.
void StencilTextureManager::OnSingletonAwake() {
  Track(GameEvents::EventOnPainting.Subscribe([this] {
    m_Painting = true;
    SendShaderTextures();
    ShowNextButton(!IsOnLastStep());
  }));
  Track(GameEvents::EventOnPaintingEnd.Subscribe([this] {
    m_Painting = false;
    ShowNextButton(false);
  }));
  Track(StencilQuad::OnAnimationFinished.Subscribe([this](bool flag) { CheckPaintThreshold(flag); }));
}

void StencilTextureManager::OnDestroy() {
  OnNextStencilStep.Clear();
  EventOnStepOver.Clear();
  EventOnNextStepClicked.Clear();
}

void StencilTextureManager::Start() {
  std::string name;
  if (GameManager* gm = GameManager::Instance())
    if (auto sprite = gm->CurrentSprite()) name = sprite->name;
  engine::Image picture;
  bool loaded = false;
  if (!name.empty())
    if (auto path = engine::Resources::Resolve("Sprites/Stencils/" + name + ".png"))
      loaded = std::filesystem::exists(*path) && picture.LoadPng(path->string());
  // Reached for an empty sprite name, a missing file or a failed load; only a named picture is
  // worth a warning.
  if (!loaded) {
    if (!name.empty()) engine::Log::Warning("No zone picture for " + name + ": the piece is painted in three bands");
    picture = MakeZonePicture({1.0f / 3, 2.0f / 3}, CanvasSize(m_VarnishTexture));
    name = "default";
  }
  SetUpZones(picture, name);
  ShowNextButton(false);
}

void StencilTextureManager::ShowNextButton(bool show) {
  if (nextZoneButton) nextZoneButton->SetActive(show);
}

void StencilTextureManager::SetUpZones(const engine::Image& given, std::string name) {
  const int size = CanvasSize(m_VarnishTexture);
  const engine::Image* picture = &given;
  engine::Image fallback;
  // The zone pixel lists are used directly as indexes into the canvas, so a picture of another
  // size would point at the wrong pixels.
  if (given.Width() != size || given.Height() != size || !HasAnyZoneKey(given)) {
    engine::Log::Error("Zone picture " + name + " (" + std::to_string(given.Width()) + "x" +
                       std::to_string(given.Height()) + ") is not " + std::to_string(size) + "x" +
                       std::to_string(size) + " with red, green or blue zones: the piece is painted in three bands");
    fallback = MakeZonePicture({1.0f / 3, 2.0f / 3}, size);
    picture = &fallback;
    name = "default";
  }
  m_PictureName = std::move(name);
  m_Zones.clear();
  for (ZoneMask& m : MakeZoneMasks(*picture)) {
    // Point filtering keeps the zone borders hard instead of blending neighbouring texels.
    m_Zones.push_back({std::make_shared<engine::Texture>(std::move(m.texture), engine::FilterMode::Point),
                       std::make_shared<engine::Texture>(std::move(m.inverseTexture), engine::FilterMode::Point),
                       std::move(m.whitePixelIndexs)});
  }
  m_StencilMaskTexture = std::make_shared<engine::Texture>(engine::Image(size, size), engine::FilterMode::Bilinear);
  // The picture has at least one key colour, so some zone has pixels: painting starts there.
  const int first = NextPaintableZone(0);
  m_CurrentStencilIndex = first < ZoneCount() ? first : 0;
}

// The search includes `from` itself, and a negative start counts as 0. ZoneCount() means none was
// found, so callers must check before using the result as an index.
int StencilTextureManager::NextPaintableZone(int from) const {
  for (int z = std::max(from, 0); z < ZoneCount(); ++z)
    if (!m_Zones[static_cast<size_t>(z)].whitePixelIndexs.empty()) return z;
  return ZoneCount();
}

void StencilTextureManager::SendShaderTextures() {
  // Fires nothing before the zones are built or once the index has run past the last one.
  if (m_Zones.empty() || m_CurrentStencilIndex >= ZoneCount()) return;
  const Zone& z = m_Zones[static_cast<size_t>(m_CurrentStencilIndex)];
  OnNextStencilStep.Fire(StencilShaderTextures{z.texture, z.inverseTexture, m_StencilMaskTexture});
}

void StencilTextureManager::OnNextStepClicked() {
  if (IsOnLastStep() || m_Stepping) return;
  // Set before the event fires, because CheckPaintThreshold ignores wipe events outside a step. It
  // also makes further presses do nothing until the step is over.
  m_Stepping = true;
  ShowNextButton(false);
  const bool wiped = engine::SceneManager::FindFirstActive<StencilQuad>() != nullptr;
  EventOnNextStepClicked.Fire();
  if (wiped) return;
  LaunchNextStep();
  m_Stepping = false;
  ShowNextButton(m_Painting && !IsOnLastStep());
}

void StencilTextureManager::CheckPaintThreshold(bool flag) {
  // The sheet also plays a reveal on its own when the piece reaches its painting pose; that one
  // belongs to no step and must not touch the button.
  if (!m_Stepping) return;
  // False comes when the sheet has finished hiding, the moment to bake and switch zones; true
  // comes after the reveal and ends the step.
  if (!flag) {
    LaunchNextStep();
    return;
  }
  m_Stepping = false;
  ShowNextButton(m_Painting && !IsOnLastStep());
}

void StencilTextureManager::ApplyTextureMask() {
  if (!m_VarnishTexture || !m_StencilMaskTexture || m_CurrentStencilIndex >= ZoneCount()) return;
  const auto canvas = m_VarnishTexture->GetImage().GetPixels();
  auto mask = m_StencilMaskTexture->GetImage().Pixels();
  // Both images are addressed with the same indexes, so unequal sizes leave the mask as it was.
  if (canvas.size() != mask.size()) return;
  // Writes only this zone's pixels, so paint on pixels outside it does not reach the mask and what
  // was baked there before stays.
  for (int i : m_Zones[static_cast<size_t>(m_CurrentStencilIndex)].whitePixelIndexs)
    mask[static_cast<size_t>(i)] = canvas[static_cast<size_t>(i)];
}

void StencilTextureManager::LaunchNextStep() {
  // Must come before the index moves, or the next zone's pixels would be baked instead of the
  // finished one's.
  ApplyTextureMask();
  // Past the empty zones to the next one with something to paint.
  const int next = NextPaintableZone(m_CurrentStencilIndex + 1);
  // With three zones and zone 1 empty, the index goes from 0 to 2. When no later zone has pixels
  // it still rises by one, so from 2 it becomes 3, past the end, and no textures are sent.
  m_CurrentStencilIndex = next < ZoneCount() ? next : m_CurrentStencilIndex + 1;
  SendShaderTextures();
  EventOnStepOver.Fire();
}

int StencilTextureManager::ZonePixels(int zone) const {
  if (zone < 0 || zone >= ZoneCount()) return 0;
  return static_cast<int>(m_Zones[static_cast<size_t>(zone)].whitePixelIndexs.size());
}

float StencilTextureManager::ZoneCoverage(int zone) const {
  if (zone < 0 || zone >= ZoneCount() || !m_StencilMaskTexture) return 0;
  const auto& idx = m_Zones[static_cast<size_t>(zone)].whitePixelIndexs;
  if (idx.empty()) return 0;
  // The current zone's paint is still only on the canvas; other zones are read from the mask,
  // where the steps baked them.
  const bool live = zone == m_CurrentStencilIndex && m_VarnishTexture;
  const auto px = live ? m_VarnishTexture->GetImage().GetPixels() : m_StencilMaskTexture->GetImage().GetPixels();
  int painted = 0;
  // Any alpha above 0 counts as painted, and an index outside the image counts as bare. With 50 of
  // 200 pixels painted the result is 0.25.
  for (int i : idx) painted += static_cast<size_t>(i) < px.size() && px[static_cast<size_t>(i)].a > 0;
  return static_cast<float>(painted) / static_cast<float>(idx.size());
}

bool StencilTextureManager::ZoneSpan(int zone, float& vMin, float& vMax) const {
  if (zone < 0 || zone >= ZoneCount()) return false;
  const Zone& z = m_Zones[static_cast<size_t>(zone)];
  if (z.whitePixelIndexs.empty() || !z.texture) return false;
  const int w = z.texture->Width(), h = z.texture->Height();
  // Relies on the indexes ascending row by row, so the first and last give the lowest and highest
  // rows. The 1 added below takes in the whole last row: at 512x512, indexes 0 to 87551 cover rows
  // 0 to 170, so the span is 0 to 171/512, about 0.334.
  vMin = static_cast<float>(z.whitePixelIndexs.front() / w) / static_cast<float>(h);
  vMax = static_cast<float>(z.whitePixelIndexs.back() / w + 1) / static_cast<float>(h);
  return true;
}
