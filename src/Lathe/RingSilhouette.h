#pragma once
// The piece's silhouette drawn straight from its rings, without triangles. The piece is
// a surface of revolution: between two rings every cross-section is the ring polygon
// scaled, so a pixel of an orthographic camera looking across the axis is covered
// exactly when its line of sight passes within that polygon at the pixel's height. Each
// image column (or row) along the axis is one interval of covered pixels.
#include "engine/render/Image.h"

namespace engine {
class Camera;
}
class MeshDeform;

// Draws what `camera` sees of `piece` into `out` (the camera target's size): the
// camera's clear colour, and opaque white where the piece is. The piece must be the only
// thing on the camera's layers. Returns false and leaves `out` alone when the view is
// not one this draws exactly: a perspective camera, a partial viewport, a material other
// than the flat silhouette, the axis turned towards the camera or at a slant across the
// picture, or the piece beyond the clip planes.
bool DrawRingSilhouette(const engine::Camera& camera, const MeshDeform& piece, engine::Image& out);

// The same picture, drawn by the triangle renderer whatever the view (into the camera's
// target, then copied into `out`); false (logged) when the camera has no target.
bool RasteriseSilhouette(const engine::Camera& camera, engine::Image& out);

// DrawRingSilhouette when it can, RasteriseSilhouette otherwise.
bool DrawSilhouette(const engine::Camera& camera, const MeshDeform& piece, engine::Image& out);
