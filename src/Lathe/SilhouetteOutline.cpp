/*
 * Turns a target shape into things to draw. Filled and OutlineMesh read the sprite's pixels, cut
 * to opaque or clear by Opaque, while ProfileOutlineMesh works from a radius function and needs no
 * picture. On that path SampleSide turns the curve into points, a mirrored copy closes them into a
 * loop, and RibbonBuilder widens the loop, whole or dash by dash, into vertices, alphas and
 * triangles. Input that cannot give an outline yields an empty mesh, not a null pointer.
 */
#include "Lathe/SilhouetteOutline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace SilhouetteOutline {
namespace {
using engine::Vector2;
using engine::Vector3;

// x and y count from the sprite's own corner inside its texture, so the bounds test keeps a read
// from straying into a neighbouring sprite. Alpha 127 is clear and 128 is opaque.
bool Opaque(const engine::Image& img, const engine::Sprite& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
  return img.GetPixel(s.x + x, s.y + y).a > 127;
}

Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
Vector2 Unit(Vector2 d) {
  const float l = d.Length();
  return l > 1e-12f ? d / l : Vector2{0, 0};
}

// One side of the profile in the plane (u along the axis, v across it), from `from` to
// `to`, with points added where the chord strays from the curve by more than `tol`.
void SampleSide(const std::function<float(float)>& radiusAt, float from, float to, float axisScale, float radialScale,
                float tol, std::vector<Vector2>& out) {
  auto at = [&](float h) { return Vector2{h * axisScale, radiusAt(h) * radialScale}; };
  constexpr int kStart = 64, kMaxDepth = 10;
  // Splits an interval at its middle height while that point lies further than tol from the
  // chord's middle, at most ten times. Only the end point is stored and the left half goes first,
  // so points come out in order. With at most 1024 pieces for each of the 64 starting intervals, a
  // side stays within 65537 points.
  auto refine = [&](auto&& self, float h0, Vector2 p0, float h1, Vector2 p1, int depth) -> void {
    const float hm = (h0 + h1) / 2;
    const Vector2 pm = at(hm);
    const Vector2 chord = (p0 + p1) / 2;
    if (depth < kMaxDepth && (pm - chord).Length() > tol) {
      self(self, h0, p0, hm, pm, depth + 1);
      self(self, hm, pm, h1, p1, depth + 1);
    } else {
      out.push_back(p1);
    }
  };
  Vector2 prev = at(from);
  out.push_back(prev);
  for (int k = 1; k <= kStart; ++k) {
    const float h0 = from + (to - from) * static_cast<float>(k - 1) / kStart;
    const float h1 = from + (to - from) * static_cast<float>(k) / kStart;
    const Vector2 p1 = at(h1);
    refine(refine, h0, prev, h1, p1, 0);
    prev = p1;
  }
}

// Appends a ribbon along `pts` (closed: the last point joins the first). Each point gets
// four vertices across the line, outer edge to outer edge, with mitred joins; alpha is 0
// on the outer edges and the line's coverage between the inner two.
struct RibbonBuilder {
  const RibbonStyle& style;
  std::vector<Vector2> pos;
  std::vector<float> alpha;
  std::vector<uint32_t> tri;

  void Add(const std::vector<Vector2>& pts, bool closed) {
    const size_t n = pts.size();
    if (n < 2) return;
    const float core = std::max(style.thickness - style.feather, 0.0f) / 2;
    const float outer = core + style.feather;
    // A line thinner than its fade gets a lower peak: thickness 0.0005 with feather 0.001 gives
    // core 0, outer 0.001 and peak 0.5, and that triangle's area is again 0.0005. With the default
    // style the core is 0.0045 and the outer edge 0.0055, so alpha passes one half at 0.005, half
    // the thickness.
    const float peak = std::min(1.0f, style.thickness / std::max(style.feather, 1e-9f));
    const uint32_t base = static_cast<uint32_t>(pos.size());
    for (size_t i = 0; i < n; ++i) {
      const bool first = i == 0, last = i + 1 == n;
      const Vector2 in = (!first || closed) ? Unit(pts[i] - pts[first ? n - 1 : i - 1]) : Vector2{};
      const Vector2 outDir = (!last || closed) ? Unit(pts[last ? 0 : i + 1] - pts[i]) : Vector2{};
      Vector2 miter = Unit(Perp(in) + Perp(outDir));
      float scale = 1;
      // The two directions cancel when the line doubles straight back, so the joint falls back to
      // a plain square one.
      if (miter.Length() == 0) {
        miter = Perp(in.Length() > 0 ? in : outDir);
      } else {
        const Vector2 n0 = Perp(in.Length() > 0 ? in : outDir);
        // A mitre is longer than the half width by one over the cosine of half the turn: a
        // right-angle corner gives 1 / 0.707, about 1.41. The floor of 0.25 stops a sharp spike at
        // four times the half width.
        scale = 1 / std::max(Vector2::Dot(miter, n0), 0.25f);
      }
      const float off[4] = {-outer, -core, core, outer};
      const float a[4] = {0, peak, peak, 0};
      for (int k = 0; k < 4; ++k) {
        pos.push_back(pts[i] + miter * (off[k] * scale));
        alpha.push_back(a[k]);
      }
    }
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
      const uint32_t a = base + static_cast<uint32_t>(4 * i), b = base + static_cast<uint32_t>(4 * ((i + 1) % n));
      for (uint32_t k = 0; k < 3; ++k) tri.insert(tri.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
  }

  // Cuts the closed loop into dashes of `dash` with gaps as long, by length along it.
  void AddDashed(const std::vector<Vector2>& loop) {
    std::vector<Vector2> piece;
    const size_t n = loop.size();
    float run = 0;  // length into the current dash or gap
    bool on = true;
    piece.push_back(loop[0]);
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = loop[i];
      const Vector2 b = loop[(i + 1) % n];
      float left = (b - a).Length();
      while (left > 0) {
        // style.dash must be above zero here, or step would stay 0 and the loop would not end.
        // Lengths carry over corners: with dash 0.03, a first edge of 0.05 takes a full dash and
        // 0.02 of the gap, leaving 0.01 of gap for the next edge.
        const float step = std::min(left, style.dash - run);
        const Vector2 p = a + Unit(b - a) * step;
        run += step;
        left -= step;
        a = p;
        if (on) piece.push_back(p);
        if (run >= style.dash) {
          if (on) Add(piece, false);
          piece.clear();
          on = !on;
          run = 0;
          if (on) piece.push_back(p);
        }
      }
    }
    // The last dash ends where the loop closes, whatever length it has reached; a lone starting
    // point is dropped by Add.
    if (on) Add(piece, false);
  }
};

}  // namespace

std::shared_ptr<engine::Texture> Filled(const engine::Sprite& shape, engine::Color32 color) {
  auto tex = engine::Texture::Create(shape.width, shape.height);
  if (!shape.texture) return tex;
  const engine::Image& src = shape.texture->GetImage();
  // Clear pixels keep the tint's red, green and blue, so filtering between neighbours fades alpha
  // without darkening the edge.
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      tex->GetImage().SetPixel(x, y, Opaque(src, shape, x, y) ? color : engine::Color32{color.r, color.g, color.b, 0});
  return tex;
}

std::shared_ptr<engine::Mesh> OutlineMesh(const engine::Sprite& shape, float width, float height, float thickness,
                                          bool dashed) {
  auto mesh = std::make_shared<engine::Mesh>();
  const int w = shape.width, h = shape.height;
  if (!shape.texture || w <= 0 || h <= 0) return mesh;
  const engine::Image& src = shape.texture->GetImage();
  // Per column, the outermost opaque rows: the piece's upper and lower edges.
  std::vector<engine::Vector3> upper, lower;
  auto world = [&](float px, float py) {
    return engine::Vector3{-width / 2 + px / static_cast<float>(w) * width, 0,
                           -height / 2 + py / static_cast<float>(h) * height};
  };
  for (int x = 0; x < w; ++x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
      if (Opaque(src, shape, x, y)) {
        if (bottom < 0) bottom = y;
        top = y;
      }
    if (top < 0) continue;
    // top + 1 is the far edge of the topmost pixel: opaque rows 2 to 5 give edges at 2 and 6. Half
    // a pixel in x puts the point at the column's centre.
    upper.push_back(world(static_cast<float>(x) + 0.5f, static_cast<float>(top + 1)));
    lower.push_back(world(static_cast<float>(x) + 0.5f, static_cast<float>(bottom)));
  }
  std::vector<engine::Vector3> v;
  std::vector<uint32_t> tri;
  auto segment = [&](engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = b - a;
    const float len = d.Length();
    if (len < 1e-6f) return;
    d = d / len;
    // Widened sideways and lengthened at both ends, so joints between segments close.
    const engine::Vector3 side{-d.z * thickness / 2, 0, d.x * thickness / 2};
    const engine::Vector3 ext = d * (thickness / 2);
    const uint32_t i = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {a - ext - side, a - ext + side, b + ext + side, b + ext - side});
    tri.insert(tri.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  };
  auto polyline = [&](const std::vector<engine::Vector3>& pts) {
    // Dashes go by segment number, not length: segments 0 to 3 are drawn, 4 to 7 skipped, and so
    // on.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      if (!dashed || (i / 4) % 2 == 0) segment(pts[i], pts[i + 1]);
  };
  polyline(upper);
  polyline(lower);
  if (!upper.empty()) {
    segment(lower.front(), upper.front());
    segment(lower.back(), upper.back());
  }
  mesh->SetVertices(v);
  std::vector<engine::Vector3> normals(v.size(), {0, 1, 0});
  mesh->SetNormals(normals);
  mesh->SetTriangles(tri);
  return mesh;
}

std::shared_ptr<engine::Mesh> ProfileOutlineMesh(const std::function<float(float)>& radiusAt,
                                                 const ProfilePlacement& placement, const RibbonStyle& style) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float axisScale = placement.axis.Length(), radialScale = placement.radial.Length();
  // The negated comparisons also turn away NaN heights and thickness.
  if (!radiusAt || !(placement.to > placement.from) || axisScale <= 0 || radialScale <= 0 || !(style.thickness > 0))
    return mesh;
  // Upper side from the base to the top, then the lower side back: one closed loop whose
  // closing segments are the two flat ends.
  std::vector<Vector2> loop;
  // The curve is sampled in real lengths, so the ribbon keeps an even width however axis and
  // radial are scaled. The floor on tolerance keeps a zero from splitting nearly every interval to
  // the depth limit.
  SampleSide(radiusAt, placement.from, placement.to, axisScale, radialScale, std::max(style.tolerance, 1e-6f), loop);
  const size_t side = loop.size();
  for (size_t i = side; i-- > 0;) loop.push_back({loop[i].x, -loop[i].y});
  RibbonBuilder ribbon{style, {}, {}, {}};
  if (style.dashed && style.dash > 0)
    ribbon.AddDashed(loop);
  else
    ribbon.Add(loop, true);
  const Vector3 u = placement.axis / axisScale, v = placement.radial / radialScale;
  std::vector<Vector3> verts(ribbon.pos.size());
  std::vector<engine::Color> colors(ribbon.pos.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    verts[i] = placement.origin + u * ribbon.pos[i].x + v * ribbon.pos[i].y;
    colors[i] = {1, 1, 1, ribbon.alpha[i]};
  }
  mesh->SetVertices(verts);
  std::vector<Vector3> normals(verts.size(), Vector3::Cross(u, v).Normalized());
  mesh->SetNormals(normals);
  mesh->SetColors(colors);
  mesh->SetTriangles(ribbon.tri);
  return mesh;
}

std::shared_ptr<engine::Mesh> GroundQuad(float width, float height) {
  auto m = std::make_shared<engine::Mesh>();
  const float x = width / 2, z = height / 2;
  const engine::Vector3 v[] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
  const engine::Vector2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const engine::Vector3 n[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  // Both triangles wind so that the cross product of their edges points to +y, like the normals.
  const uint32_t tri[] = {0, 2, 1, 0, 3, 2};
  m->SetVertices(v);
  m->SetUVs(uv);
  m->SetNormals(n);
  m->SetTriangles(tri);
  return m;
}

}  // namespace SilhouetteOutline
