/*
 * Turns live particles into a depth-sorted list of screen sprites, then blits that list band by
 * band. Collect fills m_Items by projecting particles through the camera and dropping those that
 * cannot show; DrawBand reads the list without changing it, which lets bands run side by side.
 * Collecting must therefore finish before a band starts, and the list must stay untouched until
 * the last band is done.
 */
#include "engine/particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleBlit.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RowBands.h"
#include "engine/scene/Camera.h"

namespace engine {

ParticleRenderer& ParticleRenderer::Get() {
  static ParticleRenderer r;
  return r;
}

void ParticleRenderer::DrawAll(RenderTarget& screen) {
  CollectAll();
  if (m_Items.empty()) return;
  Image& target = screen.ColorImage();
  RowBands(target.Height()).Draw(target, [this](Image& band, int) { DrawBand(band); });
}

void ParticleRenderer::Draw(const Camera& camera, RenderTarget& screen) {
  Collect(camera);
  if (m_Items.empty()) return;
  Image& target = screen.ColorImage();
  RowBands(target.Height()).Draw(target, [this](Image& band, int) { DrawBand(band); });
}

// Clears the list itself because Collect may not be reached: with no system or no main camera,
// DrawBand then finds nothing rather than the previous frame's sprites.
void ParticleRenderer::CollectAll() {
  m_LastDrawn = 0;
  m_Items.clear();
  if (ParticleSystem::Registered().empty()) return;
  if (const Camera* cam = Camera::main()) Collect(*cam);
}

void ParticleRenderer::DrawBand(Image& band) const {
  // A sprite reaches at most half its diagonal from its centre, turned or not; a pixel
  // more each way for the edge rounding.
  const float top = static_cast<float>(band.DrawRowEnd()), bottom = static_cast<float>(band.DrawRowBegin());
  for (const Item& it : m_Items) {
    // Half the diagonal is about 0.71 of the width, so the full width is a looser bound: a 100
    // pixel sprite reaches 70.7 and is tested with 102.
    const float reach = it.pixels + 2.0f;
    if (it.y - reach >= top || it.y + reach <= bottom) continue;
    BlitParticle(band, *it.texture, it.x, it.y, it.pixels, it.rotation, it.color, &it.shown);
  }
}

void ParticleRenderer::Collect(const Camera& camera) {
  m_LastDrawn = 0;
  m_Items.clear();
  const Scene* active = SceneManager::Active();
  const Scene* persistent = &SceneManager::Persistent();
  // Room for every system at its cap: the buffer grows when an effect is added, never
  // because an effect got busier.
  size_t alive = 0, room = 0;
  for (const ParticleSystem* ps : ParticleSystem::Registered()) {
    alive += static_cast<size_t>(ps->particleCount());
    room += static_cast<size_t>(ps->capacity());
  }
  if (alive == 0) return;
  m_Items.reserve(room);

  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 proj = camera.projectionMatrix();
  const float width = static_cast<float>(camera.pixelWidth()), height = static_cast<float>(camera.pixelHeight());
  // Pixels per world unit: fixed for orthographic, falling off with depth in perspective.
  const float orthoScale = height / (2 * std::max(camera.orthographicSize, 1e-6f));
  // With a 90 degree field of view and height 1000 this is 500 pixels per unit at depth 1;
  // dividing by c.z below gives 50 at depth 10.
  const float perspScale = height / (2 * std::tan(camera.fieldOfView * kDeg2Rad * 0.5f));

  for (const ParticleSystem* ps : ParticleSystem::Registered()) {
    if (ps->particleCount() == 0 || !ps->isActiveAndEnabled()) continue;
    const GameObject& obj = ps->gameObject();
    if (&obj.scene() != active && &obj.scene() != persistent) continue;
    // Layer 5 tests the mask value 32; the & 31 keeps the shift within the mask's width.
    if (!(camera.cullingMask & (1u << (obj.layer() & 31)))) continue;
    Matrix4x4 toCamera = view;
    // Local particles pass through the object's world matrix before the view. This affects their
    // positions; p.size is not scaled by it.
    if (ps->simulationSpace == ParticleSimulationSpace::Local) toCamera = view * obj.transform().localToWorldMatrix();
    const Texture* tex = &ps->SpriteTexture();
    // Small sprite pictures (a chip's crescent) are scanned once a frame for where they show.
    const int texels = tex->Width() * tex->Height();
    const TexelBox shown = texels <= kShownTexelsScanLimit ? ShownTexels(tex->GetImage())
                                                           : TexelBox{0, 0, tex->Width() - 1, tex->Height() - 1};
    for (const Particle& p : ps->particles()) {
      const Vector3 c = toCamera.MultiplyPoint3x4(p.position);
      if (c.z < camera.nearClipPlane || c.z > camera.farClipPlane) continue;
      const Vector4 clip = proj * Vector4(c, 1);
      if (clip.w == 0) continue;
      // Maps -1..1 to pixels: 0.5 across a width of 800 gives 1.5 * 0.5 * 800 = 600.
      const float sx = (clip.x / clip.w + 1) * 0.5f * width, sy = (clip.y / clip.w + 1) * 0.5f * height;
      const float pixels = p.size * (camera.orthographic ? orthoScale : perspScale / c.z);
      if (!(pixels > 0)) continue;
      const float reach = pixels * 0.75f;  // half a diagonal: rotated sprites stay in
      if (sx + reach < 0 || sx - reach > width || sy + reach < 0 || sy - reach > height) continue;
      const Color color = ps->CurrentColor(p);
      if (color.a <= 0) continue;
      // The item keeps a bare pointer to the texture, which must outlive the drawing of the bands.
      m_Items.push_back({c.z, sx, sy, pixels, p.rotation, color, tex, shown});
    }
  }
  // Sprites at equal depth have no guaranteed order among themselves, as std::sort is not stable.
  std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  m_LastDrawn = static_cast<int>(m_Items.size());
}

}  // namespace engine
