#pragma once
// Draws the scenes through their cameras: every enabled camera, lowest depth first,
// into its own target or into the screen. Cameras with a replacement material draw
// every visible mesh with it (the silhouette camera draws the piece as a flat shape).
#include <memory>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/RowBands.h"

namespace engine {

class Camera;

class SceneRenderer {
 public:
  static SceneRenderer& Get();
  // Draws one camera now.
  void RenderCamera(const Camera& camera, RenderTarget* screen);
  // Draws every camera of the loaded scenes; screen cameras draw into `screen`, over
  // `underlay` when given (a picture of the screen's size, copied in first).
  void RenderAll(RenderTarget& screen, const Image* underlay = nullptr);
  // What RenderAll draws over the cameras' picture: the particles, then the interface,
  // drawn in `bands`.
  void DrawOverlays(Image& screen, const RowBands& bands);
  // The same in the bands `balancer` places, told how long each took, as RenderAll does.
  // Returns how many bands there were.
  int DrawOverlays(Image& screen, BandBalancer& balancer);
  LightingEnvironment lighting;

 private:
  void Collect(const Camera& camera);
  CameraView ViewOf(const Camera& camera, RenderTarget* target) const;
  // DrawOverlays in two steps: the listing and laying out, which reads nothing of the
  // picture, then the drawing.
  void PrepareOverlays(const Image& screen, const RowBands& bands);
  // With a balancer, each band's time is reported to it; with `under`, its pending last
  // pass is drawn in each band first.
  void DrawPreparedOverlays(Image& screen, const RowBands& bands, BandBalancer* balancer = nullptr,
                            Renderer* under = nullptr);
  Renderer m_Renderer;
  // The overlays' bands from frame to frame: the chips and the interface bunch up in a
  // few rows, which get thinner bands.
  BandBalancer m_OverlayBands;
  std::vector<DrawItem> m_Items;
  CameraView m_LastView;
  std::vector<Camera*> m_Cameras;
};

}  // namespace engine
