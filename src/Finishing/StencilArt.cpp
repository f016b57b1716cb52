/*
 * Fits a see-through sheet to the current piece and tells its material which stretch of the piece
 * is thick enough for a design. SetUp gathers the half-width of each ring, derives the clamp from
 * them, rebuilds the mesh and scales it to the widest ring. The mesh is built in a normalised
 * frame, so ShapeSheet and the final scale must use the same widest value.
 */
#include "Finishing/StencilArt.h"

#include <algorithm>
#include <cmath>

#include "Finishing/StencilControl.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/Wood.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/MeshComponents.h"

// With half-widths 0.05, 0.2, 0.5, 0.1 and threshold 0.12, the highest match is ring 2 and the
// lowest ring 1, giving x = 2/3 and y = 1/3. With no match the four rings give -1/3 and 4/3, still
// x < y.
engine::Vector4 StencilClamp(const std::vector<float>& halfWidths, float threshold) {
  const int n = static_cast<int>(halfWidths.size());
  // A single ring would make the divisor below zero.
  if (n < 2) return {-1, 1, 0, 0};
  int top = -1, base = n;
  for (int i = n - 1; i >= 0; --i)
    if (halfWidths[static_cast<size_t>(i)] >= threshold) {
      top = i;
      break;
    }
  for (int j = 0; j < n; ++j)
    if (halfWidths[static_cast<size_t>(j)] >= threshold) {
      base = j;
      break;
    }
  const float last = static_cast<float>(n - 1);
  return {static_cast<float>(top) / last, static_cast<float>(base) / last, 0, 0};
}

namespace {
// The sheet hugs the piece: a tube through its rings a little off the surface, in the
// frame where the widest ring has radius 0.5 (SetUp scales it to the piece).
void ShapeSheet(engine::Mesh& mesh, const MeshDeform& piece, float widest) {
  constexpr int kSegments = 64;
  constexpr float kLift = 1.04f, kGap = 0.004f;
  const int rings = piece.LoopCount();
  if (rings < 2 || !(widest > 0)) return;
  std::vector<engine::Vector3> pos, normals;
  std::vector<engine::Vector2> uv;
  std::vector<uint32_t> tri;
  for (int r = 0; r < rings; ++r) {
    const MeshDeform::Loop& loop = piece.Loops[static_cast<size_t>(r)];
    // The division by widest is undone by SetUp's scale of 2 * widest: a ring of 0.4 on a piece
    // 0.4 at its widest gets 0.525 here, and 0.525 * 0.8 = 0.42, which is 0.4 * 1.04 + 0.004.
    const float radius = 0.5f * (loop.HalfWidth() * kLift + kGap) / widest;
    // The last column repeats the first one's place with u = 1; sharing vertices would run the
    // texture backwards across the closing strip.
    for (int k = 0; k <= kSegments; ++k) {
      const float u = static_cast<float>(k) / kSegments, a = 2 * engine::kPi * u;
      const engine::Vector3 n{std::cos(a), 0, std::sin(a)};
      pos.push_back({n.x * radius, loop.y, n.z * radius});
      normals.push_back(n);
      uv.push_back({u, loop.y});
    }
  }
  constexpr uint32_t cols = kSegments + 1;
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rings); ++r)
    for (uint32_t k = 0; k < kSegments; ++k) {
      // a and b are neighbours on one ring, d and c the same columns on the next: for r = 1, k = 0
      // they are 65, 66, 130 and 131.
      const uint32_t a = r * cols + k, b = a + 1, d = a + cols, c = d + 1;
      tri.insert(tri.end(), {a, d, c, a, c, b});
    }
  mesh.Clear();
  mesh.SetVertices(pos);
  mesh.SetNormals(normals);
  mesh.SetUVs(uv);
  mesh.SetTriangles(tri);
}
}  // namespace

void StencilArt::Awake() { gameObject().SetActive(false); }

float StencilArt::ShaderXShift() const { return material ? material->GetFloat(shaderProp_XShift, 1) : 1; }

void StencilArt::SetShaderXShift(float v) {
  if (material) material->SetFloat(shaderProp_XShift, v);
}

engine::Vector4 StencilArt::Clamp() const {
  return material ? material->GetVector(shaderProp_Clamp, {-1, 1, 0, 0}) : engine::Vector4{-1, 1, 0, 0};
}

void StencilArt::SetUp(const TextureMapping& stencil) {
  Wood* wood = Wood::Instance();
  SetUp(stencil, wood ? wood->meshDef : nullptr);
}

void StencilArt::SetUp(const TextureMapping& stencil, const MeshDeform* piece) {
  // SetUp may run for many designs; the flag keeps it to one handler.
  if (!m_Subscribed) {
    Track(StencilControl::EventOnEnd.Subscribe([this] { gameObject().SetActive(false); }));
    m_Subscribed = true;
  }
  gameObject().SetActive(true);
  if (material) stencil.ApplyToMaterial(*material, "_MaskTex");
  std::vector<float> widths;
  if (piece)
    for (const MeshDeform::Loop& loop : piece->Loops) widths.push_back(loop.HalfWidth());
  if (material) material->SetVector(shaderProp_Clamp, StencilClamp(widths, loopWidthTreshold));
  // Without rings the fallback of 0.5 makes the sideways scale 1.
  const float widest = widths.empty() ? 0.5f : *std::max_element(widths.begin(), widths.end());
  if (piece && widest > 0)
    if (auto* filter = gameObject().GetComponent<engine::MeshFilter>(); filter && filter->mesh)
      ShapeSheet(*filter->mesh, *piece, widest);
  const engine::Vector3 s = transform().localScale();
  transform().setLocalScale({2 * widest, s.y, 2 * widest});
}
