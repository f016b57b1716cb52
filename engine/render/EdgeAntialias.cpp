#include "engine/render/EdgeAntialias.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

// How far (in depth units) an edge may lie behind the pixels it crosses and still count as
// seen: a surface curving away at its outline is a little nearer than the outline itself
// one pixel in, while anything that hides the edge is clearly nearer.
constexpr float kDepthSlack = 0.004f;

// Edges per job: the piece's outline test and walks split over a few threads; its points
// and facings likewise.
constexpr size_t kEdgesPerRun = 1024;
constexpr size_t kPointsPerJob = 2048;
constexpr size_t kFacingsPerJob = 4096;

Color32 Mix(Color32 a, Color32 b, float w) {
  const int k = static_cast<int>(w * 256.0f + 0.5f);
  auto ch = [k](int x, int y) { return static_cast<uint8_t>((x * (256 - k) + y * k + 128) >> 8); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

void EdgeAntialiaser::Apply(std::span<const EdgeSource> sources, const PixelRect& viewport, RenderTarget& target,
                            JobPool& pool) {
  const float vx = static_cast<float>(viewport.x0), vy = static_cast<float>(viewport.y0);
  const float vw = static_cast<float>(viewport.x1 - viewport.x0), vh = static_cast<float>(viewport.y1 - viewport.y0);
  // Every source's points, facings and runs of edges lie side by side, so each step goes
  // over all the sources in one pass on the pool: a frame's few small meshes do not each
  // cost the threads a meeting, and the piece's points and facings are not worked out on
  // one thread.
  m_Sources.clear();
  m_PointJobs.clear();
  m_FacingJobs.clear();
  m_RunJobs.clear();
  size_t points = 0, facings = 0;
  for (const EdgeSource& s : sources) {
    if (!s.mesh || !s.vertices || s.mesh->Edges().empty()) continue;
    const uint32_t index = static_cast<uint32_t>(m_Sources.size());
    m_Sources.push_back({&s, points, facings});
    const size_t nv = static_cast<size_t>(s.mesh->VertexCount()), nt = s.mesh->Triangles().size() / 3;
    const size_t ne = s.mesh->Edges().size();
    for (size_t first = 0; first < nv; first += kPointsPerJob)
      m_PointJobs.push_back({index, first, std::min(nv, first + kPointsPerJob)});
    for (size_t first = 0; first < nt; first += kFacingsPerJob)
      m_FacingJobs.push_back({index, first, std::min(nt, first + kFacingsPerJob)});
    for (size_t first = 0; first < ne; first += kEdgesPerRun)
      m_RunJobs.push_back({index, first, std::min(ne, first + kEdgesPerRun)});
    points += nv;
    facings += nt;
  }
  m_Points.resize(points);
  m_Facing.resize(facings);
  const size_t runs = m_RunJobs.size();
  if (m_Runs.size() < runs) m_Runs.resize(runs);
  // Which run meets the most outline pixels moves with the piece from frame to frame: every
  // run gets room for the most any run has needed, so a run's list does not grow mid-frame.
  for (size_t r = 0; r < runs; ++r) m_Runs[r].updates.reserve(m_RunRoom);

  pool.ParallelFor(static_cast<int>(m_PointJobs.size()), [&](int j) {
    const Job& job = m_PointJobs[static_cast<size_t>(j)];
    const Placed& placed = m_Sources[job.source];
    const VertexOutput* vertices = placed.source->vertices;
    ScreenPoint* out = m_Points.data() + placed.firstPoint;
    for (size_t i = job.first; i < job.end; ++i) {
      const Vector4 c = vertices[i].clipPosition;
      ScreenPoint& p = out[i];
      p.valid = c.w > 1e-6f && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.w);
      if (!p.valid) continue;
      const float iw = 1.0f / c.w;
      p.x = vx + (c.x * iw * 0.5f + 0.5f) * vw;
      p.y = vy + (c.y * iw * 0.5f + 0.5f) * vh;
      p.depth = c.z * iw * 0.5f + 0.5f;
      p.valid = std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f;
    }
  });
  pool.ParallelFor(static_cast<int>(m_FacingJobs.size()), [&](int j) {
    const Job& job = m_FacingJobs[static_cast<size_t>(j)];
    const Placed& placed = m_Sources[job.source];
    const auto tris = placed.source->mesh->Triangles();
    const ScreenPoint* pts = m_Points.data() + placed.firstPoint;
    int8_t* facing = m_Facing.data() + placed.firstFacing;
    for (size_t t = job.first; t < job.end; ++t) {
      const ScreenPoint &a = pts[tris[3 * t]], &b = pts[tris[3 * t + 1]], &c = pts[tris[3 * t + 2]];
      if (!(a.valid && b.valid && c.valid)) {
        facing[t] = 0;
        continue;
      }
      const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      // Front faces wind clockwise on screen; with y up that is a negative area.
      facing[t] = area < 0 ? 1 : (area > 0 ? -1 : 0);
    }
  });
  // The walks read the picture and write only their own run's list, so runs of edges go
  // side by side; nothing is changed until every source is walked.
  pool.ParallelFor(static_cast<int>(runs), [&](int r) {
    const Job& job = m_RunJobs[static_cast<size_t>(r)];
    const Placed& placed = m_Sources[job.source];
    const EdgeSource& s = *placed.source;
    const auto edges = s.mesh->Edges();
    const ScreenPoint* pts = m_Points.data() + placed.firstPoint;
    const int8_t* facing = m_Facing.data() + placed.firstFacing;
    auto drawn = [&](int8_t f) {
      return f != 0 && (s.cull == CullMode::Off || (s.cull == CullMode::Back ? f > 0 : f < 0));
    };
    std::vector<Update>& updates = m_Runs[static_cast<size_t>(r)].updates;
    updates.clear();
    for (size_t i = job.first; i < job.end; ++i) {
      const MeshEdge& e = edges[i];
      const int8_t f0 = facing[static_cast<size_t>(e.left)];
      const int8_t f1 = e.right >= 0 ? facing[static_cast<size_t>(e.right)] : 0;
      const bool outline = e.right < 0 ? drawn(f0) : (f0 != 0 && f1 != 0 && f0 != f1 && (drawn(f0) || drawn(f1)));
      if (!outline) continue;
      const ScreenPoint &a = pts[e.a], &b = pts[e.b];
      if (a.valid && b.valid) Walk(a, b, viewport, target, updates);
    }
  });
  Image& image = target.ColorImage();
  m_LastPixels = 0;
  size_t most = 0;
  for (size_t r = 0; r < runs; ++r) {
    for (const Update& u : m_Runs[r].updates) image.Row(u.y)[u.x] = u.color;
    m_LastPixels += static_cast<int>(m_Runs[r].updates.size());
    most = std::max(most, m_Runs[r].updates.size());
  }
  if (most > m_RunRoom) m_RunRoom = most + most / 2;
}

void EdgeAntialiaser::Walk(const ScreenPoint& a, const ScreenPoint& b, const PixelRect& viewport, RenderTarget& target,
                           std::vector<Update>& updates) {
  const Image& image = target.ColorImage();
  // Along the edge's longer screen axis, one step per pixel; across it, the two pixels
  // whose centres straddle the edge.
  const bool steep = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
  const float a0 = steep ? a.y : a.x, a1 = steep ? b.y : b.x;
  const float c0 = steep ? a.x : a.y, c1 = steep ? b.x : b.y;
  if (a1 == a0) return;
  const int lo = steep ? viewport.y0 : viewport.x0, hi = steep ? viewport.y1 : viewport.x1;
  const int crossLo = steep ? viewport.x0 : viewport.y0, crossHi = steep ? viewport.x1 : viewport.y1;
  const int first = std::max(static_cast<int>(std::ceil(std::min(a0, a1) - 0.5f)), lo);
  const int last = std::min(static_cast<int>(std::floor(std::max(a0, a1) - 0.5f)), hi - 1);
  const float slope = (c1 - c0) / (a1 - a0), dslope = (b.depth - a.depth) / (a1 - a0);
  for (int i = first; i <= last; ++i) {
    const float along = static_cast<float>(i) + 0.5f;
    const float cross = c0 + (along - a0) * slope;
    const float depth = a.depth + (along - a0) * dslope;
    // Pixels j and j + 1 have their centres on either side of the edge; `o` is how far
    // past j's centre the edge runs.
    const int j = static_cast<int>(std::floor(cross - 0.5f));
    const float o = cross - (static_cast<float>(j) + 0.5f);
    if (j < crossLo || j + 1 >= crossHi) continue;
    const int xj = steep ? j : i, yj = steep ? i : j;
    const int xk = steep ? j + 1 : i, yk = steep ? i : j + 1;
    const float dj = target.DepthRow(yj)[xj], dk = target.DepthRow(yk)[xk];
    if (depth > std::min(dj, dk) + kDepthSlack) continue;  // hidden behind something nearer
    const Color32 cj = image.Row(yj)[xj], ck = image.Row(yk)[xk];
    if (cj == ck) continue;
    // The pixel the edge runs through takes its neighbour's colour for the share of it
    // that lies on the neighbour's side.
    const float w = std::fabs(0.5f - o);
    if (w < 0.5f / 256.0f) continue;  // the edge runs along the pixels' border
    if (o < 0.5f)
      updates.push_back({xj, yj, Mix(cj, ck, w)});
    else
      updates.push_back({xk, yk, Mix(ck, cj, w)});
  }
}

}  // namespace engine
