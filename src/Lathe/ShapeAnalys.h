#pragma once
#include <vector>

#include "Game/Singleton.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

namespace engine {
struct Sprite;
}

// Scores the carved piece against the level's target silhouette: the piece as the
// silhouette camera sees it is drawn into the minimap (from its rings where the view
// allows, see Lathe/RingSilhouette.h), and its alpha is compared pixel by pixel with the
// target picture's.
class ShapeAnalys : public Singleton<ShapeAnalys> {
 public:
  // x: the mismatch ratio that scores 0; y: the ratio that scores 1. A close match
  // must score high, so x is the larger.
  engine::Vector2 accuracyRange{0.1f, 0.01f};
  float lostWoodTreshold = 0.01f;
  float autoPerfectShapeTreshold = 0.75f;
  bool isBossMode = false;
  std::vector<float> bossModeAccuracy;

  static inline float Accuracy = 0;
  static inline engine::Event<> EventOnLevelFailed;
  static inline engine::Event<> EventOnLevelCompleted;

  float Analyse();
  // The score of a minimap image against a target picture (same size).
  float Score(const engine::Image& minimap, const engine::Sprite& target) const;
  void AnalyseBossShape(int step);
  bool IsPlayerLoostWood() const;
  // The last score at SMOOTHING was at or below the level's minimum accuracy.
  bool LevelFailed() const { return m_LevelFailed; }
  const engine::Image& Minimap() const { return a; }

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void OnSmoothing();
  void OnPainting();
  engine::Image a;
  engine::ScopedSubscription m_BossSteps;
  bool m_LevelFailed = false;
};
