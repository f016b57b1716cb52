#include "engine/render/Renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterSpan.h"

namespace engine {
namespace {

constexpr int kVertexChunk = 512;
constexpr int kTriangleChunk = 512;

// Rounds the edges, not the size, so neighbouring viewports meet. At width 101, a left and a right
// half both get their common edge from 50.5, which leaves neither a gap nor an overlap. Edges
// outside the target are clamped to it.
PixelRect ViewportPixels(const Rect& r, int width, int height) {
  auto px = [](float v, int size) { return std::clamp(RoundToEven(v * static_cast<float>(size)), 0, size); };
  PixelRect p{px(r.x, width), px(r.y, height), px(r.x + r.width, width), px(r.y + r.height, height)};
  return p;
}

}  // namespace

Renderer::Renderer(JobPool& pool) : m_Pool(pool) {}

void Renderer::Render(const CameraView& camera, std::span<const DrawItem> items) {
  JobPool::KeepAwake awake(m_Pool);
  if (!RenderAllButLastPass(camera, items)) return;
  const int bands = static_cast<int>(m_BandPixels.size());
  m_Pool.ParallelFor(
      bands, [this](int b) { m_BandPixels[static_cast<size_t>(b)] += FillBand(b, m_PendingFirst, m_PendingEnd); });
  m_Pending = false;
  Finish();
}

bool Renderer::RenderAllButLastPass(const CameraView& camera, std::span<const DrawItem> items) {
  m_Stats = {};
  m_Pending = false;
  m_Stats.drawsSubmitted = static_cast<int>(items.size());
  if (!camera.target) {
    Log::Error("Renderer: the camera has no render target");
    return false;
  }
  RenderTarget& target = *camera.target;
  if (target.SyncDepth()) Log::Warning("Renderer: the target's colour image was resized behind its back; depth reset");
  m_Viewport = ViewportPixels(camera.viewport, target.Width(), target.Height());
  if (m_Viewport.Empty()) return false;
  m_Camera = &camera;
  JobPool::KeepAwake awake(m_Pool);

  m_Lighting = camera.lighting;
  const Matrix4x4 cameraToWorld = camera.view.Inverse();
  m_Lighting.cameraPosition = cameraToWorld.MultiplyPoint3x4({0, 0, 0});
  m_Lighting.cameraForward = cameraToWorld.MultiplyVector({0, 0, 1}).Normalized();
  m_Lighting.orthographic = camera.projection.At(3, 3) != 0.0f;
  m_ViewProjection = camera.projection * camera.view;

  Prepare(camera, items);
  m_Pool.ParallelFor(static_cast<int>(m_VertexJobs.size()), [this](int i) { ShadeVertices(i); });
  GatherDepthReach();
  m_Pool.ParallelFor(static_cast<int>(m_SetupJobs.size()), [this](int i) { SetUpTriangles(i); });

  const int bands = (m_Viewport.y1 - m_Viewport.y0 + kBandRows - 1) / kBandRows;
  m_BandPixels.assign(static_cast<size_t>(bands), 0);
  const int drawCount = static_cast<int>(m_Draws.size());
  m_PendingFirst = 0;
  m_PendingEnd = drawCount;
  if (camera.edgeAntialiasing) {
    // The opaque draws first, then their outlines are smoothed over what lies behind them,
    // then everything see-through is drawn over that.
    int split = 0;
    while (split < drawCount && !m_Draws[static_cast<size_t>(split)].raster.state.transparent) ++split;
    m_Pool.ParallelFor(bands, [this, split](int b) { m_BandPixels[static_cast<size_t>(b)] += FillBand(b, 0, split); });
    m_EdgeSources.clear();
    for (int i = 0; i < split; ++i) {
      const PreparedDraw& d = m_Draws[static_cast<size_t>(i)];
      if (d.raster.state.depthWrite)
        m_EdgeSources.push_back({d.item->mesh, m_Vertices.data() + d.vertexBase, d.raster.state.cull});
    }
    m_EdgeAA.Apply(m_EdgeSources, m_Viewport, target, m_Pool);
    m_Stats.edgePixels = m_EdgeAA.LastPixels();
    m_PendingFirst = split;
  }
  m_Pending = true;
  m_PendingPixels.store(0, std::memory_order_relaxed);
  return true;
}

void Renderer::FillRows(int y0, int y1) {
  if (!m_Pending) return;
  y0 = std::max(y0, m_Viewport.y0), y1 = std::min(y1, m_Viewport.y1);
  if (y0 >= y1) return;
  int64_t pixels = 0;
  for (int b = (y0 - m_Viewport.y0) / kBandRows, last = (y1 - 1 - m_Viewport.y0) / kBandRows; b <= last; ++b)
    pixels += FillBand(b, m_PendingFirst, m_PendingEnd, y0, y1);
  m_PendingPixels.fetch_add(pixels, std::memory_order_relaxed);
}

void Renderer::FinishRows() {
  if (!m_Pending) return;
  m_Pending = false;
  m_Stats.pixelsShaded += m_PendingPixels.load(std::memory_order_relaxed);
  Finish();
}

void Renderer::Finish() {
  size_t most = 0;
  for (size_t i = 0; i < m_SetupJobs.size(); ++i) {
    m_Stats.trianglesSetUp += static_cast<int>(m_Chunks[i].triangles.size());
    most = std::max(most, m_Chunks[i].order.size());
  }
  if (most > m_OrderRoom) m_OrderRoom = most + most / 2;
  for (int64_t p : m_BandPixels) m_Stats.pixelsShaded += p;
  m_Camera = nullptr;
}

void Renderer::Prepare(const CameraView& camera, std::span<const DrawItem> items) {
  m_Draws.clear();
  const char* firstProblem = nullptr;
  auto reject = [&](const char* why) {
    ++m_Stats.drawsRejected;
    if (!firstProblem) firstProblem = why;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!item.mesh || !item.material) {
      reject("no mesh or no material");
      continue;
    }
    if (item.layer < 0 || item.layer > 31) {
      reject("layer outside 0..31");
      continue;
    }
    if (!(camera.cullingMask & (1u << item.layer))) continue;
    if (!item.mesh->IndicesInRange()) {
      reject("mesh triangles reference missing vertices");
      continue;
    }
    if (item.mesh->TriangleCount() == 0) continue;
    PreparedDraw d;
    d.item = &item;
    const Shader& shader = item.material->GetShader();
    d.raster = {&shader, item.material, item.material->state, shader.UsesVaryings(),
                shader.ValuesRead(*item.material, m_Lighting)};
    d.transforms = {item.model, item.model.Inverse().Transposed(), m_ViewProjection};
    Vector3 center = (camera.view * item.model).MultiplyPoint3x4(item.mesh->GetBounds().center);
    d.sortDepth = std::isfinite(center.z) ? center.z : 0.0f;
    d.originalIndex = static_cast<int>(i);
    d.vertexBase = 0;
    m_Draws.push_back(d);
  }
  // Bad items are reported when their number changes, not on every frame.
  if (m_Stats.drawsRejected != m_LastRejected && firstProblem)
    Log::Error("Renderer: skipped " + std::to_string(m_Stats.drawsRejected) + " draw item(s), first: " + firstProblem);
  m_LastRejected = m_Stats.drawsRejected;

  std::sort(m_Draws.begin(), m_Draws.end(), [](const PreparedDraw& a, const PreparedDraw& b) {
    const RenderState &sa = a.raster.state, &sb = b.raster.state;
    if (sa.renderQueue != sb.renderQueue) return sa.renderQueue < sb.renderQueue;
    if (sa.transparent != sb.transparent) return !sa.transparent;
    if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
    if (a.sortDepth != b.sortDepth) return sa.transparent ? a.sortDepth > b.sortDepth : a.sortDepth < b.sortDepth;
    return a.originalIndex < b.originalIndex;
  });

  m_VertexJobs.clear();
  m_SetupJobs.clear();
  m_ShaderStates.resize(m_Draws.size());
  int totalVertices = 0;
  for (size_t di = 0; di < m_Draws.size(); ++di) {
    PreparedDraw& d = m_Draws[di];
    ShaderDrawState& state = m_ShaderStates[di];
    state.material = d.raster.material, state.lighting = &m_Lighting;
    d.raster.prepared = d.raster.shader->PrepareDraw(*state.material, m_Lighting, state) ? &state : nullptr;
    const Mesh& mesh = *d.item->mesh;
    d.vertexBase = totalVertices;
    totalVertices += mesh.VertexCount();
    for (int first = 0; first < mesh.VertexCount(); first += kVertexChunk)
      m_VertexJobs.push_back({static_cast<int>(di), first, std::min(kVertexChunk, mesh.VertexCount() - first)});
    for (int first = 0; first < mesh.TriangleCount(); first += kTriangleChunk)
      m_SetupJobs.push_back({static_cast<int>(di), first, std::min(kTriangleChunk, mesh.TriangleCount() - first)});
  }
  m_VertexJobBoxes.resize(m_VertexJobs.size());
  m_Vertices.resize(static_cast<size_t>(totalVertices));
  m_Prepared.resize(static_cast<size_t>(totalVertices));
  if (m_Chunks.size() < m_SetupJobs.size()) m_Chunks.resize(m_SetupJobs.size());
  m_Stats.drawsRendered = static_cast<int>(m_Draws.size());
}

void Renderer::ShadeVertices(int jobIndex) {
  const RangeJob& job = m_VertexJobs[static_cast<size_t>(jobIndex)];
  const PreparedDraw& d = m_Draws[job.draw];
  const Mesh& mesh = *d.item->mesh;
  // Arrays that do not match the positions are left out: their vertices read the defaults.
  const VertexStreams streams{mesh.Vertices(), mesh.HasNormals() ? mesh.Normals() : std::span<const Vector3>{},
                              mesh.HasUVs() ? mesh.UVs() : std::span<const Vector2>{},
                              mesh.HasColors() ? mesh.Colors() : std::span<const Color>{}};
  VertexOutput* out = m_Vertices.data() + d.vertexBase;
  PreparedVertex* prepared = m_Prepared.data() + d.vertexBase;
  d.raster.shader->Vertices(streams, job.first, job.count, d.transforms, *d.raster.material, out);
  PrepareVertices(out + job.first, job.count, m_Viewport, prepared + job.first);
  // The pixels the job's vertices span; one that is clipped or cannot be placed could
  // reach anywhere.
  constexpr uint32_t kUnplaced =
      PreparedVertex::kNeedsClipping | PreparedVertex::kUnprojectable | PreparedVertex::kBroken;
  int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  bool anywhere = false;
  for (int i = job.first; i < job.first + job.count; ++i) {
    const PreparedVertex& p = prepared[i];
    anywhere = anywhere || (p.flags & kUnplaced) != 0;
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  }
  PixelRect& box = m_VertexJobBoxes[static_cast<size_t>(jobIndex)];
  if (anywhere) {
    box = m_Viewport;
  } else {
    // Fixed point to whole pixels, floor and ceiling.
    auto pixel = [](int64_t v) {
      return static_cast<int>(std::clamp<int64_t>(v >> kSubPixelBits, -(1 << 24), 1 << 24));
    };
    box = {pixel(x0), pixel(y0), pixel(x1) + 1, pixel(y1) + 1};
  }
}

void Renderer::GatherDepthReach() {
  // Beyond a draw's vertices by two pixels: its triangles' boxes lie inside their vertices',
  // and the outline smoothing reads a pixel on either side of an edge.
  constexpr int kMargin = 2;
  for (PreparedDraw& d : m_Draws) d.depthReach = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (size_t j = 0; j < m_VertexJobs.size(); ++j) {
    PixelRect& r = m_Draws[static_cast<size_t>(m_VertexJobs[j].draw)].depthReach;
    const PixelRect& b = m_VertexJobBoxes[j];
    r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
  }
  // A draw with a vertex that could reach anywhere whose vertices all lie beyond one side of
  // the screen reaches nothing: its triangles are all dropped whole, and its edges never
  // cross the screen for the outline smoothing to read.
  constexpr uint32_t kBeyondSide = 0x0f;  // the outcodes of +x, -x, +y, -y
  for (PreparedDraw& d : m_Draws) {
    PixelRect& r = d.depthReach;
    r = {std::max(r.x0 - kMargin, m_Viewport.x0), std::max(r.y0 - kMargin, m_Viewport.y0),
         std::min(r.x1 + kMargin, m_Viewport.x1), std::min(r.y1 + kMargin, m_Viewport.y1)};
    if (r.x0 != m_Viewport.x0 || r.y0 != m_Viewport.y0 || r.x1 != m_Viewport.x1 || r.y1 != m_Viewport.y1) continue;
    uint32_t shared = kBeyondSide;
    const PreparedVertex* v = m_Prepared.data() + d.vertexBase;
    for (int i = 0, n = d.item->mesh->VertexCount(); i < n && shared != 0; ++i) shared &= v[i].flags;
    if (shared != 0) r = {m_Viewport.x0, m_Viewport.y0, m_Viewport.x0, m_Viewport.y0};
  }
}

void Renderer::SetUpTriangles(int chunkIndex) {
  const RangeJob& job = m_SetupJobs[chunkIndex];
  SetupChunk& chunk = m_Chunks[chunkIndex];
  chunk.triangles.clear();
  // A chunk serves whichever draw lands on it this frame; sized once for the most it can
  // emit (clipping at the near plane splits a triangle in two at most), it never grows.
  chunk.triangles.reserve(2 * kTriangleChunk);
  const PreparedDraw& d = m_Draws[job.draw];
  const auto indices = d.item->mesh->Triangles();
  const VertexOutput* v = m_Vertices.data() + d.vertexBase;
  const PreparedVertex* pv = m_Prepared.data() + d.vertexBase;
  SetupParams params{m_Viewport, d.raster.state.cull, job.draw, d.raster.varyings, d.raster.values};
  SetUpPrepared(indices.data(), job.first, job.first + job.count, pv, v, params, chunk.triangles);
  BinChunk(chunk);
}

void Renderer::BinChunk(SetupChunk& chunk) const {
  // Counting sort by band, keeping the set-up order within each band, so every band fills
  // its triangles chunk by chunk, triangle by triangle.
  chunk.firstBand = chunk.endBand = 0;
  if (chunk.triangles.empty()) return;
  auto bandOf = [this](int y) { return (y - m_Viewport.y0) / kBandRows; };
  int first = INT_MAX, last = INT_MIN;
  for (const SetupTriangle& t : chunk.triangles)
    first = std::min(first, bandOf(t.minY)), last = std::max(last, bandOf(t.maxY));
  chunk.firstBand = first;
  chunk.endBand = last + 1;
  const size_t span = static_cast<size_t>(last - first + 1);
  // Room for every band at once: the lists keep their buffers while the chunk's triangles
  // move about the screen from frame to frame.
  const size_t bands = static_cast<size_t>((m_Viewport.y1 - m_Viewport.y0 + kBandRows - 1) / kBandRows);
  chunk.bandStart.reserve(bands + 1);
  chunk.bandFill.reserve(bands + 1);
  chunk.bandStart.assign(span + 1, 0);
  for (const SetupTriangle& t : chunk.triangles)
    for (int b = bandOf(t.minY); b <= bandOf(t.maxY); ++b) ++chunk.bandStart[static_cast<size_t>(b - first) + 1];
  for (size_t k = 0; k < span; ++k) chunk.bandStart[k + 1] += chunk.bandStart[k];
  const size_t entries = static_cast<size_t>(chunk.bandStart[span]);
  // Which chunk gets the piece's crowded rows changes as draws come and go: every chunk keeps
  // room for the most entries any chunk has listed, so none grows in the middle of a frame.
  if (chunk.order.capacity() < std::max(entries, m_OrderRoom))
    chunk.order.reserve(std::max(entries + entries / 2, m_OrderRoom));
  chunk.order.resize(entries);
  chunk.bandFill.assign(chunk.bandStart.begin(), chunk.bandStart.end() - 1);
  for (size_t i = 0; i < chunk.triangles.size(); ++i) {
    const SetupTriangle& t = chunk.triangles[i];
    for (int b = bandOf(t.minY); b <= bandOf(t.maxY); ++b)
      chunk.order[static_cast<size_t>(chunk.bandFill[static_cast<size_t>(b - first)]++)] = static_cast<int>(i);
  }
}

int64_t Renderer::FillBand(int band, int firstDraw, int endDraw, int rowBegin, int rowEnd) {
  RenderTarget& target = *m_Camera->target;
  const int y0 = std::max(m_Viewport.y0 + band * kBandRows, rowBegin);
  const int y1 = std::min({m_Viewport.y0 + (band + 1) * kBandRows, m_Viewport.y1, rowEnd});
  const ClearFlags clear = m_Camera->clearFlags;
  // A camera that clears colour clears all of its depth too. One that clears depth alone
  // clears it only around this frame's draws that keep depth there for others to read: a
  // see-through draw composited as it is found reads no depth beyond those, taking it for
  // cleared, so its reach is left as it was. The columns are the whole band's, whichever of
  // its rows this call fills, so the columns a draw takes for kept are the ones cleared.
  int x0 = m_Viewport.x0, x1 = m_Viewport.x1;
  if (clear == ClearFlags::Depth) {
    const int bandY0 = m_Viewport.y0 + band * kBandRows, bandY1 = std::min(bandY0 + kBandRows, m_Viewport.y1);
    x0 = m_Viewport.x1, x1 = m_Viewport.x0;
    for (const PreparedDraw& d : m_Draws) {
      const PixelRect& r = d.depthReach;
      if (r.Empty() || r.y1 <= bandY0 || r.y0 >= bandY1) continue;
      const RenderState& state = d.raster.state;
      Color tint;
      if (!state.depthWrite && (!state.depthTest || CompositesTinted(d.raster, tint))) continue;
      x0 = std::min(x0, r.x0), x1 = std::max(x1, r.x1);
    }
  }
  if (clear != ClearFlags::Nothing && firstDraw == 0) {
    const Color32 color = Color32::From(m_Camera->clearColor);
    for (int y = y0; y < y1; ++y) {
      if (clear == ClearFlags::Color) FillRow(target.ColorImage().Row(y) + m_Viewport.x0, x1 - x0, color);
      if (x0 < x1) FillRow(target.DepthRow(y) + x0, x1 - x0, 1.0f);
    }
  }
  int64_t pixels = 0;
  RasterScratch scratch;
  if (clear != ClearFlags::Nothing) scratch.depthX0 = x0, scratch.depthX1 = x1;
  for (size_t c = 0; c < m_SetupJobs.size(); ++c) {
    const int draw = m_SetupJobs[c].draw;
    const SetupChunk& chunk = m_Chunks[c];
    if (draw < firstDraw || draw >= endDraw || band < chunk.firstBand || band >= chunk.endBand) continue;
    const RasterDraw& raster = m_Draws[static_cast<size_t>(draw)].raster;
    const size_t k = static_cast<size_t>(band - chunk.firstBand);
    for (int i = chunk.bandStart[k]; i < chunk.bandStart[k + 1]; ++i)
      pixels += RasterizeRows(chunk.triangles[static_cast<size_t>(chunk.order[static_cast<size_t>(i)])], y0, y1, raster,
                              target, m_Lighting, scratch);
  }
  FlushFragments(scratch, target, m_Lighting);
  return pixels;
}

}  // namespace engine
