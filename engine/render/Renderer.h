#pragma once
// Draws a list of meshes for one camera into its target. Opaque items go front to back,
// then transparent ones back to front; the frame is cut into bands of rows filled in
// parallel on a JobPool (each band fills only the triangles binned to it), and the bytes written do not depend on the
// number of threads. After the first frames have grown the scratch buffers, rendering allocates nothing. One Render
// call at a time per Renderer; meshes, materials and textures are read from several threads during it, so change them
// only between calls. A camera that clears only depth has it cleared around the draws that keep it for others to
// read: elsewhere the target's depth keeps what earlier frames left (nothing of this frame reads it there).
#include <atomic>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/EdgeAntialias.h"
#include "engine/render/JobPool.h"
#include "engine/render/Rasterizer.h"

namespace engine {

struct RenderStats {
  int drawsSubmitted = 0;
  int drawsRendered = 0;   // passed the culling mask and the checks
  int drawsRejected = 0;   // bad items (no mesh, no material, broken mesh, bad layer)
  int trianglesSetUp = 0;  // survived culling and clipping
  int64_t pixelsShaded = 0;
  int edgePixels = 0;  // pixels the outline smoothing changed
};

class Renderer {
 public:
  explicit Renderer(JobPool& pool = JobPool::Shared());

  void Render(const CameraView& camera, std::span<const DrawItem> items);
  // Render in two steps, so whatever draws over the camera's picture band by band can have
  // the camera's last pass over the bands drawn by the same thread, just before it, with no
  // wait for the whole pass in between: all but that pass now, and true when it is left to
  // do. Then FillRows for every row of the target (any rows at a time, on any threads,
  // never the same row on two at once), then FinishRows. Nothing else may be called between.
  bool RenderAllButLastPass(const CameraView& camera, std::span<const DrawItem> items);
  void FillRows(int y0, int y1);
  void FinishRows();
  const RenderStats& LastStats() const { return m_Stats; }

  // Rows per band; smaller bands balance better, larger ones repeat less set-up.
  static constexpr int kBandRows = 32;

 private:
  struct PreparedDraw {
    const DrawItem* item;
    RasterDraw raster;
    ObjectTransforms transforms;
    float sortDepth;
    int originalIndex;
    int vertexBase;
    // Where on the screen the draw can read or write depth: around its vertices.
    PixelRect depthReach;
  };
  struct RangeJob {
    int draw;
    int first;
    int count;
  };
  // One job's triangles, and which of them reach each band. Each chunk has a cache line of
  // its own: the threads setting up neighbouring chunks never write the same line.
  struct alignas(64) SetupChunk {
    std::vector<SetupTriangle> triangles;
    // Band firstBand + k's triangles: triangles[order[i]] for i in [bandStart[k], bandStart[k + 1]),
    // in the order they were set up.
    int firstBand = 0, endBand = 0;
    std::vector<int> bandStart, bandFill, order;
  };

  void Prepare(const CameraView& camera, std::span<const DrawItem> items);
  void ShadeVertices(int jobIndex);
  // Each draw's depthReach, from its vertex jobs' boxes.
  void GatherDepthReach();
  // Sets up a chunk's triangles and lists them by the bands of rows they reach.
  void SetUpTriangles(int chunkIndex);
  void BinChunk(SetupChunk& chunk) const;
  // Which of a band's triangles: those of draws [first, end), the clear with the first;
  // only its rows in [rowBegin, rowEnd). Returns the pixels shaded.
  int64_t FillBand(int band, int firstDraw, int endDraw, int rowBegin = INT_MIN, int rowEnd = INT_MAX);
  void Finish();

  JobPool& m_Pool;
  RenderStats m_Stats;
  int m_LastRejected = 0;

  // Per-frame state (valid during Render).
  const CameraView* m_Camera = nullptr;
  PixelRect m_Viewport;
  LightingEnvironment m_Lighting;
  Matrix4x4 m_ViewProjection;

  std::vector<PreparedDraw> m_Draws;
  // m_Draws[i]'s shader state, when its shader prepares one.
  std::vector<ShaderDrawState> m_ShaderStates;
  std::vector<VertexOutput> m_Vertices;
  std::vector<PreparedVertex> m_Prepared;  // one per entry of m_Vertices
  std::vector<RangeJob> m_VertexJobs;
  std::vector<PixelRect> m_VertexJobBoxes;  // per vertex job: the pixels its vertices span
  std::vector<RangeJob> m_SetupJobs;
  std::vector<SetupChunk> m_Chunks;  // never shrinks, so inner buffers survive
  size_t m_OrderRoom = 0;            // what every chunk's band order reserves
  std::vector<int64_t> m_BandPixels;
  // The pass RenderAllButLastPass left: draws [first, end), while pending.
  bool m_Pending = false;
  int m_PendingFirst = 0, m_PendingEnd = 0;
  std::atomic<int64_t> m_PendingPixels{0};
  EdgeAntialiaser m_EdgeAA;
  std::vector<EdgeSource> m_EdgeSources;
};

}  // namespace engine
