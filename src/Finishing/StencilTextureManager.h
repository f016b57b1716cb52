#pragma once
// Zone painting: the level's zone picture split into its red, green and blue zones; the
// wood material gets the current zone's mask and the baked paint of the finished zones,
// and the next-zone action bakes what was painted inside the zone, clears the canvas and
// moves on.
#include <memory>
#include <string>
#include <vector>

#include "Finishing/ZonePicture.h"
#include "Game/Singleton.h"
#include "engine/render/Texture.h"

struct StencilShaderTextures {
  std::shared_ptr<engine::Texture> stencilTexture, inverseStencilTexture, varnishMask;
};

class StencilTextureManager : public Singleton<StencilTextureManager> {
 public:
  static inline engine::Event<const StencilShaderTextures&> OnNextStencilStep;
  static inline engine::Event<> EventOnStepOver;
  static inline engine::Event<> EventOnNextStepClicked;

  // Canvas whose paint is baked (the painter's), and its size for the pictures.
  std::shared_ptr<engine::Texture> m_VarnishTexture;
  // Shown while painting with zones still to come.
  engine::GameObject* nextZoneButton = nullptr;

  // Starts the next zone: the wipe hides the piece, the zone is baked behind it and the
  // next one shown. Ignored on the last zone and while a step is under way; without a wipe
  // in the scene the zone changes at once.
  void OnNextStepClicked();
  bool Stepping() const { return m_Stepping; }
  // The wipe reports: false once the piece is hidden (bake and move on), true once the
  // next zone is shown.
  void CheckPaintThreshold(bool flag);
  // No zone with anything to paint comes after this one. A key colour missing from the
  // picture gives an empty zone: it is kept (baking it copies nothing) but never shown,
  // so it is no step of its own.
  bool IsOnLastStep() const { return NextPaintableZone(m_CurrentStencilIndex + 1) >= ZoneCount(); }
  // The first zone from `from` on with pixels to paint; ZoneCount() when there is none.
  int NextPaintableZone(int from) const;
  int CurrentStencilIndex() const { return m_CurrentStencilIndex; }
  int ZoneCount() const { return static_cast<int>(m_Zones.size()); }
  int ZonePixels(int zone) const;
  // Share of zone's pixels painted so far (baked, or on the canvas for the current zone).
  float ZoneCoverage(int zone) const;
  // The share of the piece's length (v range) the zone covers; false for an empty zone.
  bool ZoneSpan(int zone, float& vMin, float& vMax) const;
  const std::string& PictureName() const { return m_PictureName; }

  // Sets the zones up from a picture; one of the canvas's size without any key colour
  // is refused (logged) and the default bands are used.
  void SetUpZones(const engine::Image& picture, std::string name);
  void SendShaderTextures();
  void ApplyTextureMask();
  void LaunchNextStep();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;
  void ShowNextButton(bool show);

 private:
  struct Zone {
    std::shared_ptr<engine::Texture> texture, inverseTexture;
    std::vector<int> whitePixelIndexs;
  };
  std::vector<Zone> m_Zones;
  std::shared_ptr<engine::Texture> m_StencilMaskTexture;
  int m_CurrentStencilIndex = 0;
  std::string m_PictureName;
  bool m_Stepping = false;
  bool m_Painting = false;
};
