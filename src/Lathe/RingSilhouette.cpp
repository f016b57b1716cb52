#include "Lathe/RingSilhouette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Lathe/MeshDeform.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneRenderer.h"

using engine::Vector3;

namespace {

// Per-thread scratch, kept between calls so drawing allocates nothing once warmed up.
struct Scratch {
  // Per ring: its height, how far it reaches from the axis either way across the view,
  // and its two outline vertices on screen (in 256ths of a pixel, along and across the axis).
  std::vector<float> heights, reach;
  std::vector<int64_t> upperU, upperV, lowerU, lowerV;
  std::vector<int> lo, hi;  // per pixel along the axis: the covered pixels across it
};

constexpr int64_t kSub = 256;  // the triangle renderer's snapping: a 256th of a pixel

int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t RoundToFixed(double v) { return static_cast<int64_t>(v >= 0 ? v + 0.5 : v - 0.5); }

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The flat white silhouette material, opaque, drawing whichever faces.
bool DrawsFlatWhite(const engine::Camera& camera) {
  const engine::Material* m = camera.replacementMaterial.get();
  return m && m->GetShader().Name() == "Silhouette" && !m->state.transparent;
}

bool SeesThePiece(const engine::Camera& camera, const MeshDeform& piece) {
  const engine::MeshFilter* filter = piece.meshFilter;
  if (!filter || !filter->mesh || !piece.isInitialized || piece.Loops.size() < 2) return false;
  const engine::GameObject& obj = filter->gameObject();
  if (!(camera.cullingMask & (1u << (obj.layer() & 31)))) return false;
  const auto* renderer = obj.GetComponent<engine::MeshRenderer>();
  return renderer && renderer->isActiveAndEnabled();
}

// Where the triangle renderer puts a vertex on screen, by the very same arithmetic, so
// an outline through a pixel centre falls the same way in both pictures.
struct ScreenProjection {
  engine::Matrix4x4 model, viewProjection;
  double width, height;
  bool Project(Vector3 p, int64_t& x, int64_t& y) const {
    const engine::Vector4 world = model * engine::Vector4(p, 1.0f);
    const engine::Vector4 c = viewProjection * world;
    const float iw = 1.0f / c.w;
    const double sx = (c.x * iw * 0.5 + 0.5) * width, sy = (c.y * iw * 0.5 + 0.5) * height;
    if (!(std::fabs(sx) < 1e6 && std::fabs(sy) < 1e6)) return false;
    x = RoundToFixed(sx * kSub);
    y = RoundToFixed(sy * kSub);
    return true;
  }
};

// Each ring's height, reach and outline vertices: of the vertices the renderer would
// draw, the two furthest along n = (nx, nz) and along -n. False when a ring has no vertex,
// the rings are not in rising order or a vertex cannot be placed on screen.
bool MeasureRings(const MeshDeform& piece, float nx, float nz, bool upperIsPlus, bool axisAlongX,
                  const ScreenProjection& screen, Scratch& s) {
  const auto verts = piece.meshFilter->mesh->Vertices();
  const size_t rings = piece.Loops.size();
  for (auto* v : {&s.heights, &s.reach}) v->resize(rings);
  for (auto* v : {&s.upperU, &s.upperV, &s.lowerU, &s.lowerV}) v->resize(rings);
  for (size_t i = 0; i < rings; ++i) {
    const MeshDeform::Loop& loop = piece.Loops[i];
    float plus = -INFINITY, minus = INFINITY;
    int plusAt = -1, minusAt = -1;
    for (int v : loop.loopVertices) {
      if (v < 0 || static_cast<size_t>(v) >= verts.size()) return false;
      const float d = verts[static_cast<size_t>(v)].x * nx + verts[static_cast<size_t>(v)].z * nz;
      if (d > plus) plus = d, plusAt = v;
      if (d < minus) minus = d, minusAt = v;
    }
    if (plusAt < 0 || !std::isfinite(plus) || !std::isfinite(minus) || !std::isfinite(loop.y)) return false;
    if (i > 0 && !(loop.y > s.heights[i - 1])) return false;
    s.heights[i] = loop.y;
    s.reach[i] = std::max(std::fabs(plus), std::fabs(minus));
    int64_t x, y;
    const int upper = upperIsPlus ? plusAt : minusAt, lower = upperIsPlus ? minusAt : plusAt;
    if (!screen.Project(verts[static_cast<size_t>(upper)], x, y)) return false;
    s.upperU[i] = axisAlongX ? x : y;
    s.upperV[i] = axisAlongX ? y : x;
    if (!screen.Project(verts[static_cast<size_t>(lower)], x, y)) return false;
    s.lowerU[i] = axisAlongX ? x : y;
    s.lowerV[i] = axisAlongX ? y : x;
  }
  return true;
}

// One outline (the upper or the lower) as a polyline of ring vertices in rising screen
// position along the axis; Cut(c) gives its segment under the pixel centre at c.
class Outline {
 public:
  Outline(const std::vector<int64_t>& u, const std::vector<int64_t>& v) : m_U(u), m_V(v) {
    m_Rising = m_U.back() > m_U.front();
    m_Count = static_cast<int>(m_U.size());
  }
  int64_t First() const { return U(0); }
  int64_t Last() const { return U(m_Count - 1); }
  // The segment j..j+1 with U(j) <= c < U(j+1); c only ever grows between calls.
  void Seek(int64_t c) {
    while (m_At + 2 < m_Count && U(m_At + 1) <= c) ++m_At;
  }
  int64_t U(int i) const { return m_U[static_cast<size_t>(m_Rising ? i : m_Count - 1 - i)]; }
  int64_t V(int i) const { return m_V[static_cast<size_t>(m_Rising ? i : m_Count - 1 - i)]; }
  int At() const { return m_At; }

 private:
  const std::vector<int64_t>& m_U;
  const std::vector<int64_t>& m_V;
  bool m_Rising = true;
  int m_Count = 0;
  int m_At = 0;
};

}  // namespace

bool DrawRingSilhouette(const engine::Camera& camera, const MeshDeform& piece, engine::Image& out) {
  if (!camera.orthographic || !camera.targetTexture || camera.clearFlags != engine::CameraClear::Color) return false;
  if (camera.viewport != engine::Rect(0, 0, 1, 1) || !DrawsFlatWhite(camera) || !SeesThePiece(camera, piece))
    return false;
  const int width = camera.targetTexture->Width(), height = camera.targetTexture->Height();
  if (width <= 0 || height <= 0) return false;

  // A pixel's line of sight, in the piece's own space: the camera looks along d, and a
  // step of one pixel across the picture moves the line by bx or by.
  const engine::Transform& camTr = camera.transform();
  const engine::Transform& pieceTr = piece.meshFilter->gameObject().transform();
  const engine::Matrix4x4 camToLocal =
      pieceTr.worldToLocalMatrix() * engine::Matrix4x4::TRS(camTr.position(), camTr.rotation(), Vector3::One());
  const float halfH = camera.orthographicSize, halfW = halfH * camera.aspect();
  const Vector3 bx = camToLocal.MultiplyVector({2 * halfW / static_cast<float>(width), 0, 0});
  const Vector3 by = camToLocal.MultiplyVector({0, 2 * halfH / static_cast<float>(height), 0});
  const Vector3 d = camToLocal.MultiplyVector({0, 0, 1});
  const float dLen = Length(d);
  if (!(dLen > 0) || !std::isfinite(dLen)) return false;
  // Lines of sight must cross the axis square on, so each keeps one height.
  if (std::fabs(d.y) > 1e-5f * dLen) return false;
  // Along the axis one image direction (u) changes the height; the other (v) must not.
  const bool axisAlongX = std::fabs(bx.y) >= std::fabs(by.y);
  const Vector3 bu = axisAlongX ? bx : by, bv = axisAlongX ? by : bx;
  const int nu = axisAlongX ? width : height, nv = axisAlongX ? height : width;
  if (!(std::fabs(bu.y) > 0) || std::fabs(bv.y) * static_cast<float>(nv) > 1e-3f * std::fabs(bu.y)) return false;
  // n lies in the ring plane square to the lines of sight: a ring's outline vertices are
  // its furthest along n and along -n. Which one is on the upper side follows from how a
  // step across the picture moves along n.
  const float dxz = std::sqrt(d.x * d.x + d.z * d.z);
  const float nx = d.z / dxz, nz = -d.x / dxz;
  const float cv = bv.x * nx + bv.z * nz;
  if (!(std::fabs(cv) > 0) || !std::isfinite(cv)) return false;

  const ScreenProjection screen{pieceTr.localToWorldMatrix(), camera.projectionMatrix() * camera.worldToCameraMatrix(),
                                static_cast<double>(width), static_cast<double>(height)};
  static thread_local Scratch s;
  if (!MeasureRings(piece, nx, nz, cv > 0, axisAlongX, screen, s)) return false;

  // Everything the camera may see lies between its clip planes, with the widest ring's
  // reach on either side of the axis.
  {
    const float reach = *std::max_element(s.reach.begin(), s.reach.end());
    const engine::Matrix4x4 localToCam = camToLocal.Inverse();
    for (float y : {s.heights.front(), s.heights.back()})
      for (float x : {-reach, reach})
        for (float z : {-reach, reach}) {
          const float depth = localToCam.MultiplyPoint3x4({x, y, z}).z;
          if (!(depth >= camera.nearClipPlane && depth <= camera.farClipPlane)) return false;
        }
  }

  // Each pixel column (or row) along the axis is one run of covered pixels, between the
  // lower and the upper outline at its centre, decided with exact integer edge tests as
  // the triangle renderer decides them. A centre exactly on the outline is covered on a
  // left edge (the piece to its right) or a flat top edge: along the axis across the
  // picture that is the upper outline where it rises or runs flat and the lower one where
  // it falls; along the axis up the picture, the lower (left) outline only.
  Outline upper(s.upperU, s.upperV), lower(s.lowerU, s.lowerV);
  s.lo.resize(static_cast<size_t>(nu));
  s.hi.resize(static_cast<size_t>(nu));
  for (int u = 0; u < nu; ++u) {
    const int64_t c = static_cast<int64_t>(u) * kSub + kSub / 2;
    int& lo = s.lo[static_cast<size_t>(u)];
    int& hi = s.hi[static_cast<size_t>(u)];
    lo = 0;
    hi = -1;
    if (!(c > upper.First() && c < upper.Last() && c > lower.First() && c < lower.Last())) continue;
    upper.Seek(c);
    lower.Seek(c);
    {
      const int j = upper.At();
      const int64_t du = upper.U(j + 1) - upper.U(j), dv = upper.V(j + 1) - upper.V(j);
      if (du <= 0) continue;
      const int64_t num = upper.V(j) * du + dv * (c - upper.U(j)) - kSub / 2 * du;
      const bool owned = axisAlongX && dv >= 0;
      hi = static_cast<int>(std::min<int64_t>(nv - 1, FloorDiv(owned ? num : num - 1, kSub * du)));
    }
    {
      const int j = lower.At();
      const int64_t du = lower.U(j + 1) - lower.U(j), dv = lower.V(j + 1) - lower.V(j);
      if (du <= 0) {
        hi = -1;
        continue;
      }
      const int64_t num = lower.V(j) * du + dv * (c - lower.U(j)) - kSub / 2 * du;
      const bool owned = !axisAlongX || dv < 0;
      lo = static_cast<int>(std::max<int64_t>(0, CeilDiv(owned ? num : num + 1, kSub * du)));
    }
  }

  const engine::Color32 clear = engine::Color32::From(camera.backgroundColor);
  const engine::Color32 white{255, 255, 255, 255};
  if (out.Width() != width || out.Height() != height) out.Resize(width, height);
  for (int py = 0; py < height; ++py) {
    engine::Color32* row = out.Row(py);
    if (axisAlongX) {
      for (int px = 0; px < width; ++px)
        row[px] = (py >= s.lo[static_cast<size_t>(px)] && py <= s.hi[static_cast<size_t>(px)]) ? white : clear;
    } else {
      const int lo = s.lo[static_cast<size_t>(py)], hi = s.hi[static_cast<size_t>(py)];
      std::fill(row, row + width, clear);
      if (lo <= hi) std::fill(row + lo, row + hi + 1, white);
    }
  }
  return true;
}

bool RasteriseSilhouette(const engine::Camera& camera, engine::Image& out) {
  if (!camera.targetTexture) {
    engine::Log::Error("The silhouette camera has no minimap to draw into");
    return false;
  }
  engine::SceneRenderer::Get().RenderCamera(camera, nullptr);
  camera.targetTexture->ReadPixels(out);
  return true;
}

bool DrawSilhouette(const engine::Camera& camera, const MeshDeform& piece, engine::Image& out) {
  return DrawRingSilhouette(camera, piece, out) || RasteriseSilhouette(camera, out);
}
