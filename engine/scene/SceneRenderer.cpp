#include "engine/scene/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/RowBands.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshComponents.h"
#include "engine/ui/UIRenderer.h"

namespace engine {
namespace {
void CollectFrom(Scene* scene, const Camera& camera, std::vector<DrawItem>& items) {
  if (!scene) return;
  for (auto& obj : scene->objects()) {
    if (obj->IsDestroyed() || !(camera.cullingMask & (1u << (obj->layer() & 31)))) continue;
    MeshRenderer* r = obj->GetComponent<MeshRenderer>();
    if (!r || !r->isActiveAndEnabled()) continue;
    MeshFilter* f = obj->GetComponent<MeshFilter>();
    if (!f || !f->mesh) continue;
    const Material* mat = camera.replacementMaterial ? camera.replacementMaterial.get() : r->material().get();
    if (!mat) continue;
    items.push_back({f->mesh.get(), mat, obj->transform().localToWorldMatrix(), obj->layer(), r->sortingOrder});
  }
}
}  // namespace

SceneRenderer& SceneRenderer::Get() {
  static SceneRenderer r;
  return r;
}

void SceneRenderer::Collect(const Camera& camera) {
  m_Items.clear();
  CollectFrom(SceneManager::Active(), camera, m_Items);
  CollectFrom(&SceneManager::Persistent(), camera, m_Items);
}

void SceneRenderer::RenderCamera(const Camera& camera, RenderTarget* screen) {
  RenderTarget* target = camera.targetTexture ? camera.targetTexture.get() : screen;
  if (!target) return;
  Collect(camera);
  m_Renderer.Render(ViewOf(camera, target), m_Items);
}

CameraView SceneRenderer::ViewOf(const Camera& camera, RenderTarget* target) const {
  CameraView view;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.clearFlags = camera.clearFlags == CameraClear::Color   ? ClearFlags::Color
                    : camera.clearFlags == CameraClear::Depth ? ClearFlags::Depth
                                                              : ClearFlags::Nothing;
  view.clearColor = camera.backgroundColor;
  view.cullingMask = camera.cullingMask;
  view.target = target;
  view.viewport = camera.viewport;
  view.lighting = lighting;
  view.edgeAntialiasing = camera.edgeAntialiasing && !camera.replacementMaterial;
  return view;
}

void SceneRenderer::RenderAll(RenderTarget& screen, const Image* underlay) {
  // Held awake from the underlay to the interface: see JobPool::KeepAwake.
  JobPool& pool = JobPool::Shared();
  JobPool::KeepAwake awake(pool);
  Image& image = screen.ColorImage();
  const RowBands bands = m_OverlayBands.Next(image.Height());
  if (underlay) {
    // Listing and laying out the overlays reads nothing of the picture, so it is done while
    // the underlay is copied in: one thread does it, the others copy rows meanwhile.
    constexpr int kRowsPerJob = 16;
    const int rows = std::min(image.Height(), underlay->Height());
    const size_t bytes = static_cast<size_t>(std::max(std::min(image.Width(), underlay->Width()), 0)) * sizeof(Color32);
    const int jobs = (rows + kRowsPerJob - 1) / kRowsPerJob;
    pool.ParallelFor(jobs + 1, [&](int j) {
      if (j == jobs) {
        PrepareOverlays(image, bands);
        return;
      }
      for (int y = j * kRowsPerJob, end = std::min(y + kRowsPerJob, rows); y < end; ++y)
        std::memcpy(image.Row(y), underlay->Row(y), bytes);
    });
  } else {
    PrepareOverlays(image, bands);
  }
  m_Cameras.clear();
  if (Scene* s = SceneManager::Active()) s->FindAll(m_Cameras);
  // Cameras into targets first, then by depth; an insertion sort keeps creation order for
  // ties without the temporary buffer a stable sort would allocate every frame.
  auto before = [](const Camera* a, const Camera* b) {
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  };
  for (size_t i = 1; i < m_Cameras.size(); ++i)
    for (size_t j = i; j > 0 && before(m_Cameras[j], m_Cameras[j - 1]); --j) std::swap(m_Cameras[j], m_Cameras[j - 1]);
  // The last camera's last pass is drawn band by band with the overlays when it draws
  // into the screen: each band's rows go from the 3D picture to the interface on one
  // thread, with no wait for every band of the pass in between.
  Camera* last = nullptr;
  for (Camera* c : m_Cameras)
    if (c->enabled()) last = c;
  bool pending = false;
  for (Camera* c : m_Cameras) {
    if (!c->enabled()) continue;
    if (c != last || c->targetTexture) {
      RenderCamera(*c, &screen);
      continue;
    }
    Collect(*c);
    // The view is read until the last pass is done.
    m_LastView = ViewOf(*c, &screen);
    pending = m_Renderer.RenderAllButLastPass(m_LastView, m_Items);
  }
  DrawPreparedOverlays(image, bands, &m_OverlayBands, pending ? &m_Renderer : nullptr);
  if (pending) m_Renderer.FinishRows();
  m_OverlayBands.EndFrame();
}

void SceneRenderer::DrawOverlays(Image& image, const RowBands& bands) {
  PrepareOverlays(image, bands);
  DrawPreparedOverlays(image, bands);
}

int SceneRenderer::DrawOverlays(Image& image, BandBalancer& balancer) {
  const RowBands bands = balancer.Next(image.Height());
  PrepareOverlays(image, bands);
  DrawPreparedOverlays(image, bands, &balancer);
  balancer.EndFrame();
  return bands.Count();
}

void SceneRenderer::PrepareOverlays(const Image& image, const RowBands& bands) {
  ParticleRenderer::Get().CollectAll();
  ui::UIRenderer::Get().Prepare(image, bands.Count());
}

void SceneRenderer::DrawPreparedOverlays(Image& image, const RowBands& bands, BandBalancer* balancer, Renderer* under) {
  // Particles go over the 3D picture and under the interface, drawn band by band on the
  // pool: a band's rows stay in the cache from the chips to the interface.
  ParticleRenderer& particles = ParticleRenderer::Get();
  ui::UIRenderer& ui = ui::UIRenderer::Get();
  bands.Draw(image, [&](Image& band, int index) {
    const auto start = std::chrono::steady_clock::now();
    if (under) under->FillRows(bands.Begin(index), bands.End(index));
    particles.DrawBand(band);
    ui.DrawBand(band, index);
    if (balancer)
      balancer->Report(index, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  });
}

}  // namespace engine
