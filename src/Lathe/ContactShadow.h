#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

class MeshDeform;

// A soft dark shape on the lathe under the piece or a tool, so the eye can judge how far
// above the lathe they are: a cheap blurred strip, not a shadow map. It sits on a child of
// the object it shadows and lies in that object's local frame: `axis` runs along the shape,
// `side` across it, and the strip is `depth` along `down` below the object, moved by
// `worldOffset` in the world (away from the light). Its shape is `shape` (position along
// the axis, half width across it), or the piece's ring profile when `piece` is set; the
// edges fade out over `blur`.
class ContactShadow : public engine::Component {
 public:
  MeshDeform* piece = nullptr;
  std::vector<engine::Vector2> shape;
  engine::Vector3 axis{0, 1, 0};
  engine::Vector3 side{1, 0, 0};
  engine::Vector3 down{0, 0, -1};
  float depth = 0.55f;
  engine::Vector3 worldOffset{0.03f, 0, 0.05f};
  float blur = 0.05f;
  float strength = 0.35f;
  // Draw only the soft edge on the side the shadow moves towards, and not the middle: the
  // rest lies under the object itself (the piece, whose shadow moves less than its blur).
  bool edgeOnly = false;

  // The seven quads across a row, from the -side edge to the +side edge; kMiddle is the
  // one between the two full-strength columns.
  static constexpr uint8_t kAllQuads = 0x7f, kMiddleQuad = 1u << 3, kNegativeEdge = 0x07, kPositiveEdge = 0x70;

  // The strip for a list of (along, half width) rows, written into `mesh`; the same row
  // count reuses the mesh's storage.
  static void BuildStrip(std::span<const engine::Vector2> rows, engine::Vector3 axis, engine::Vector3 side, float blur,
                         float strength, engine::Mesh& mesh, std::vector<engine::Vector3>& positions,
                         std::vector<engine::Color>& colors, std::vector<uint32_t>& indices, uint8_t quads = kAllQuads);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool ReadPiece();
  void Rebuild();
  uint8_t QuadsToDraw() const;

  std::shared_ptr<engine::Mesh> m_Mesh;
  std::vector<engine::Vector2> m_Rows;
  std::vector<float> m_Widths;  // the piece's half widths the strip was built for
  std::vector<engine::Vector3> m_Positions;
  std::vector<engine::Color> m_Colors;
  std::vector<uint32_t> m_Indices;
  uint8_t m_Quads = kAllQuads;
};
