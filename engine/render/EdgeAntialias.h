#pragma once
// Smooths the outline edges of opaque meshes once they are drawn. An outline edge is one
// between a face turned towards the camera and one turned away (or no face at all). Each
// is walked in screen space; where it crosses a pixel, that pixel is mixed with its
// neighbour across the edge by the share of the pixel the neighbour's side covers (exact
// for a straight edge under a box filter). Only the pixels such edges cross are touched,
// nothing is shaded again, and edges hidden behind nearer surfaces are left alone. The
// edges are walked in runs on a JobPool (the walks only read the picture); the changes are
// written afterwards in the order a single walk would make them.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/JobPool.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderState.h"

namespace engine {

class Mesh;
class RenderTarget;

struct EdgeSource {
  const Mesh* mesh = nullptr;
  const VertexOutput* vertices = nullptr;  // the mesh's vertices after the vertex stage
  CullMode cull = CullMode::Back;
};

class EdgeAntialiaser {
 public:
  // `sources` were drawn into `target` (colour and depth) through `viewport`.
  void Apply(std::span<const EdgeSource> sources, const PixelRect& viewport, RenderTarget& target,
             JobPool& pool = JobPool::Shared());
  // Pixels changed by the last Apply.
  int LastPixels() const { return m_LastPixels; }

 private:
  struct ScreenPoint {
    float x, y, depth;
    bool valid;
  };
  struct Update {
    int x, y;
    Color32 color;
  };
  // The changes one run of edges makes, on a cache line of its own.
  struct alignas(64) Run {
    std::vector<Update> updates;
  };
  static void Walk(const ScreenPoint& a, const ScreenPoint& b, const PixelRect& viewport, RenderTarget& target,
                   std::vector<Update>& updates);

  // A source with edges, and where its points and facings start in m_Points and m_Facing.
  struct Placed {
    const EdgeSource* source;
    size_t firstPoint, firstFacing;
  };
  // A stretch [first, end) of one source's vertices, triangles or edges.
  struct Job {
    uint32_t source;
    size_t first, end;
  };

  std::vector<Placed> m_Sources;
  std::vector<Job> m_PointJobs, m_FacingJobs, m_RunJobs;  // m_RunJobs[r] fills m_Runs[r]
  std::vector<ScreenPoint> m_Points;
  std::vector<int8_t> m_Facing;  // per triangle: 1 towards the camera, -1 away, 0 unknown
  size_t m_RunRoom = 0;          // what each run reserves: the most one has needed, and half again
  std::vector<Run> m_Runs;       // never shrinks, so the runs' buffers survive
  int m_LastPixels = 0;
};

}  // namespace engine
