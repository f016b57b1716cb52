#pragma once
#include <vector>

#include "Game/Singleton.h"
#include "engine/core/Routine.h"
#include "engine/scene/Sprite.h"

class MeshDeform;

// The level's target profile, one half width per ring, read from the target silhouette;
// tells overcarving and distance from it, and animates the piece onto it.
class PerfectShapeController : public Singleton<PerfectShapeController> {
 public:
  float perfectAnimTime = 1;
  std::vector<float> PerfectLoops;
  std::vector<float> startWidth;
  MeshDeform* meshDef = nullptr;

  static inline engine::Event<float> EventOnOvercarving;
  static inline engine::Event<> EventOnPerfectShape;

  void InitializePerfectLoops();
  // Reads a target profile of `rings` entries from a silhouette picture.
  static std::vector<float> ProfileFromSprite(const engine::Sprite& sprite, int rings, float axisScale);
  bool IsLoopsOverCutted(const std::vector<int>& loops, float _Margin);
  bool IsLoopsOverCutted(int loop, float depth);
  float GetDistanceFromLoop(const std::vector<int>& loops, float pos) const;
  engine::Routine MakePerfectShape();
  void RedoPointsList(const std::vector<int>& points, int marginPoint);
  // Sets every ring to the target at once (tests, tools).
  void ApplyPerfectProfile();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RestoreRing(int ring, bool uploads);
  float Target(int ring) const;
};
