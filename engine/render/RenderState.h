#pragma once
// How a material's triangles are culled, depth tested and blended.

namespace engine {

enum class CullMode { Back, Front, Off };

// Draw order buckets; lower queues draw first. Queues from kTransparentQueue up are
// treated as see-through when a material does not say otherwise.
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace RenderQueue

struct RenderState {
  int renderQueue = RenderQueue::kGeometry;
  // Alpha blending (src * a + dst * (1 - a)); transparent items draw back to front.
  bool transparent = false;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool depthTest = true;
};

}  // namespace engine
