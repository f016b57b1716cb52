#include "Lathe/ContactShadow.h"

#include <algorithm>

#include "Lathe/MeshDeform.h"
#include "engine/scene/MeshComponents.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Eight vertices across a row: the fade runs from full at w - blur to nothing at
// w + blur, through 0.85 and 0.15 a third of the way from each end (close to a
// smoothstep), on both sides of the axis.
constexpr int kAcross = 8;
constexpr float kFade[kAcross] = {0, 0.15f, 0.85f, 1, 1, 0.85f, 0.15f, 0};
}  // namespace

void ContactShadow::BuildStrip(std::span<const Vector2> rows, Vector3 axis, Vector3 side, float blur, float strength,
                               engine::Mesh& mesh, std::vector<Vector3>& positions, std::vector<engine::Color>& colors,
                               std::vector<uint32_t>& indices, uint8_t quads) {
  if (rows.empty() || !(blur > 0)) {
    positions.clear();
    colors.clear();
    mesh.Clear();
    return;
  }
  // A row past each end, fully faded, softens the two ends as well.
  const size_t n = rows.size() + 2;
  auto row = [&](size_t i) -> std::pair<Vector2, float> {
    if (i == 0) return {{rows.front().x - blur, rows.front().y}, 0.0f};
    if (i == n - 1) return {{rows.back().x + blur, rows.back().y}, 0.0f};
    const bool end = i == 1 || i == n - 2;
    return {rows[i - 1], end ? 0.6f : 1.0f};
  };
  // Written in place: the lists keep last frame's size, so nothing is grown or checked per vertex.
  positions.resize(n * kAcross);
  colors.resize(n * kAcross);
  Vector3* pos = positions.data();
  engine::Color* col = colors.data();
  for (size_t i = 0; i < n; ++i) {
    const auto [r, endFade] = row(i);
    const float w = std::max(r.y, 0.0f);
    // A ring cut away (width 0) casts nothing.
    const float a = strength * endFade * std::clamp(w / blur, 0.0f, 1.0f);
    const float inner = std::max(w - blur, 0.0f), mid = std::max(w - blur / 3, 0.0f);
    const float off[kAcross] = {-(w + blur), -(w + blur / 3), -mid, -inner, inner, mid, w + blur / 3, w + blur};
    for (int k = 0; k < kAcross; ++k) {
      *pos++ = axis * r.x + side * off[k];
      *col++ = {0, 0, 0, a * kFade[k]};
    }
  }
  size_t quadsAcross = 0;
  for (uint32_t k = 0; k + 1 < kAcross; ++k) quadsAcross += (quads >> k) & 1u;
  const size_t indexCount = (n - 1) * quadsAcross * 6;
  // The triangles of row i, quad k, in the order they are listed.
  const auto forEachQuad = [&](auto&& visit) {
    for (size_t i = 0; i + 1 < n; ++i)
      for (uint32_t k = 0; k + 1 < kAcross; ++k) {
        if (!(quads & (1u << k))) continue;
        const uint32_t a = static_cast<uint32_t>(i * kAcross) + k, b = a + kAcross;
        if (!visit(a, b)) return false;
      }
    return true;
  };
  if (static_cast<size_t>(mesh.VertexCount()) != positions.size()) mesh.Clear();
  mesh.SetVertices(positions);
  mesh.SetColors(colors);
  // The rows' count and the quads drawn seldom change: the mesh's triangles are checked
  // against the list they would be, and the list is only written out when they differ.
  const auto current = mesh.Triangles();
  const uint32_t* have = current.data();
  const bool same = current.size() == indexCount && forEachQuad([&](uint32_t a, uint32_t b) {
                      const bool eq = have[0] == a && have[1] == b && have[2] == b + 1 && have[3] == a &&
                                      have[4] == b + 1 && have[5] == a + 1;
                      have += 6;
                      return eq;
                    });
  if (same) return;
  // Made at its size and written in place: inserting six at a time cost more than all of
  // the strip's vertices.
  indices.resize(indexCount);
  uint32_t* out = indices.data();
  forEachQuad([&](uint32_t a, uint32_t b) {
    out[0] = a, out[1] = b, out[2] = b + 1, out[3] = a, out[4] = b + 1, out[5] = a + 1;
    out += 6;
    return true;
  });
  mesh.SetTriangles(indices);
}

void ContactShadow::Start() {
  auto* filter = gameObject().GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<engine::MeshFilter>();
  if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>();
  m_Mesh = filter->mesh;
  if (piece) {
    m_Rows.reserve(static_cast<size_t>(piece->LoopCount()));
    m_Widths.reserve(static_cast<size_t>(piece->LoopCount()));
    ReadPiece();
  } else {
    m_Rows = shape;
  }
  Rebuild();
}

bool ContactShadow::ReadPiece() {
  const size_t n = piece->Loops.size();
  bool changed = m_Widths.size() != n;
  m_Widths.resize(n);
  // Every other ring (and the last): a blur this soft does not show single rings.
  m_Rows.resize(n == 0 ? 0 : (n + 1) / 2 + (n % 2 == 0 ? 1 : 0));
  size_t row = 0;
  for (size_t i = 0; i < n; ++i) {
    const MeshDeform::Loop& loop = piece->Loops[i];
    changed = changed || m_Widths[i] != loop.halfWidth;
    m_Widths[i] = loop.halfWidth;
    if (i % 2 == 0 || i + 1 == n) m_Rows[row++] = {loop.y, loop.halfWidth};
  }
  return changed;
}

uint8_t ContactShadow::QuadsToDraw() const {
  if (!edgeOnly) return kAllQuads;
  const engine::Transform* parent = transform().parent();
  const Vector3 across = parent ? parent->TransformDirection(side) : side;
  const float along = Vector3::Dot(worldOffset, across), reach = worldOffset.Length();
  // Moved well towards one side: only that edge shows; otherwise both edges.
  if (along > 0.5f * reach) return kPositiveEdge;
  if (along < -0.5f * reach) return kNegativeEdge;
  return kPositiveEdge | kNegativeEdge;
}

void ContactShadow::Rebuild() {
  m_Quads = QuadsToDraw();
  if (m_Mesh) BuildStrip(m_Rows, axis, side, blur, strength, *m_Mesh, m_Positions, m_Colors, m_Indices, m_Quads);
}

void ContactShadow::LateUpdate() {
  if ((piece && ReadPiece()) || QuadsToDraw() != m_Quads) Rebuild();
  if (engine::Transform* parent = transform().parent())
    transform().setPosition(parent->TransformPoint(down * depth) + worldOffset);
}
