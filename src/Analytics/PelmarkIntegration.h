#pragma once
#include <vector>

#include "Game/Singleton.h"

// The ads integration of every scene: banner and consent on the first scene of the run,
// room for the banner, game start and finish reports, and the cross-promotion banner.
class PelmarkIntegration : public Singleton<PelmarkIntegration> {
 public:
  std::vector<engine::Transform*> bannerMoves;
  engine::GameObject* bannerEnables = nullptr;
  engine::Vector3 bannerOffset{0, 155, 0};
  engine::Vector3 bannerOffsetNarrowScreen{0, 225, 0};
  float narrowScreenAspect = 0.5f;

  static inline bool isGameEnter = true;
  static inline bool isBannerDisplayed = false;

  // The offset for a screen of this width / height.
  engine::Vector3 BannerOffsetFor(float aspect) const {
    return aspect < narrowScreenAspect ? bannerOffsetNarrowScreen : bannerOffset;
  }
  void MakeRoomForBanner();
  void GDPRButtonLinstener();

 protected:
  void Start() override;
  void Update() override;
};
