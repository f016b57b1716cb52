#pragma once
#include <vector>

#include "Game/Singleton.h"

// Scores the carved piece against the level's target silhouette.
class ShapeAnalys : public Singleton<ShapeAnalys> {
 public:
  float lostWoodTreshold = 0.01f;
  float autoPerfectShapeTreshold = 0.75f;

  static inline float Accuracy = 0;
  static inline engine::Event<> EventOnLevelFailed;
  static inline engine::Event<> EventOnLevelCompleted;

  // Every ring of the current piece at or below the lost-wood threshold.
  bool IsPlayerLoostWood() const;

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;
};
