#pragma once
// The piece on the lathe as rings of vertices: each ring has a height and a half
// width (its radius). Carving, smoothing and dropping a cut-off part change half
// widths; the rest of the game compares the ring profile with the target silhouette.
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MeshComponents.h"

class MeshDeform : public engine::Component {
 public:
  class Loop {
   public:
    Loop(float y, std::vector<engine::Vector3>* vertices, engine::Transform* transform);
    Loop(const Loop& other, std::vector<engine::Vector3>* vertices, engine::Transform* transform);

    int Modifications = 0;
    std::vector<engine::Vector3>* vertices = nullptr;
    std::vector<int> loopVertices;
    engine::Transform* transform = nullptr;
    float halfWidth = 0.5f;
    float y = 0;
    engine::Vector2 startSize;

    float HalfWidth() const { return halfWidth; }
    // A ring dropped by a cut-through (half width exactly 0) stays at zero until reset.
    void SetHalfWidth(float v);
    float StartWidth() const { return startSize.x; }
    int operator[](size_t i) const { return loopVertices[i]; }
    void Clamp(std::vector<engine::Vector3>& verts, float fromHalfWidth, float value) const;
    void Reset();
    void Add(int i) { loopVertices.push_back(i); }
  };

  // Set by the scene builder.
  engine::MeshFilter* meshFilter = nullptr;
  int loopsCount = 8;
  float maxDifference = 0.05f;
  float minLoopWidth = 0.001f;
  bool recalculateNormals = true;
  float cutTreshold = 0.005f;
  int smoothIterations = 5;

  std::shared_ptr<engine::Mesh> mesh;
  engine::Vector3 startScale{1, 1, 1};
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> originalVertices;
  bool isInitialized = false;
  std::vector<Loop> Loops;
  // (ring index, upper): raised on a cut-through.
  engine::Event<int, bool> EventOnHeightZero;
  // (ring index, piece): a cut reaches inside the ring (raised before the ring is cut
  // down; probes raise nothing). The redo offer listens.
  static inline engine::Event<int, MeshDeform&> EventOnLoopCut;

  bool Initialize();
  void CopyInitialize(const std::vector<Loop>& loopData);
  void ResetMesh();
  void OnStartGame();

  // The cutting model: finds the rings a tool swept between aPos and bPos (world, aPos
  // the lower end) reaches, optionally cuts them down to its edge, detects a
  // cut-through, and returns the deepest penetration (0 or negative, local x units).
  float Intersects(std::vector<int>& intersections, engine::Vector3 aPos, engine::Vector3 bPos, engine::Vector3 scale,
                   const engine::AnimationCurve& curve, bool clampLoops, bool checkForCut,
                   std::vector<int>* startIntersection);
  void Smooth(const std::vector<int>& intersections, int iterations);
  void Smooth(std::vector<int>& intersections, engine::Vector3 aPos, engine::Vector3 bPos, engine::Vector3 scale,
              const engine::AnimationCurve& curve, int iterations);
  engine::Vector3 ClampPos(std::vector<int>& intersections, engine::Vector3 pos, engine::Vector3 scale,
                           const engine::AnimationCurve& curve);
  void UpdateMesh();
  engine::Vector3 GetLoopPos(int i) const;
  std::vector<Loop> GetInitialLoops() const;
  int LoopCount() const { return static_cast<int>(Loops.size()); }

  // Debug keys: smooth everything, reset.
  void DebugSmoothAll();

 private:
  void TakeMesh();
};
