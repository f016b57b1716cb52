#pragma once
// Where things stand in the level scene. The piece lies along world x centred at 0, its
// local up pointing to world -x; the main camera looks straight down at it; the tool
// works on the z < 0 side.
#include "engine/math/Quaternion.h"

namespace Scenes::Layout {

constexpr int kPieceLayer = 8;
constexpr int kPieceRings = 64;
constexpr int kPieceSegments = 48;
constexpr int kMinimapSize = 128;

inline engine::Quaternion PieceRotation() { return engine::Quaternion::LookRotation({0, 1, 0}, {-1, 0, 0}); }
inline engine::Quaternion TopDown() { return engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}); }
constexpr engine::Vector3 kPiecePosition{0.5f, 0, 0};
constexpr engine::Vector3 kMainCameraPosition{0, 5, -0.35f};
constexpr float kMainCameraSize = 1.35f;
// The silhouette camera frames the piece's profile exactly: z in [-0.5, 0.5], and x
// shifted by half a ring so that image columns land on ring heights.
constexpr engine::Vector3 kSilhouetteCameraPosition{0.5f / kPieceRings, 5, 0};
constexpr float kSilhouetteCameraSize = 0.5f;
constexpr engine::Vector3 kChiselStart{0.0f, 0.2f, -0.95f};
constexpr engine::Vector3 kToolOffstage{0.0f, 0.2f, -3.0f};

}  // namespace Scenes::Layout
