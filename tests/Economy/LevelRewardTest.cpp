// The level's earnings reach the wallet at its final state; a watched claim multiplies them.
#include <gtest/gtest.h>

#include "Analytics/RVNextLevelButton.h"
#include "Economy/EconomyFixture.h"
#include "Economy/LevelRewardPayer.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"

namespace {

using namespace economy_test;

// Checks how much a level pays and when: accuracy, held between 0 and 1, times the reward with the
// fraction cut, and 0 for an accuracy that is not a number. The second test follows that sum from
// the final-state event into the wallet and on to the claim.
TEST(LevelEarnings, AccuracyTimesRewardTruncated) {
  EXPECT_EQ(LevelRewardPayer::Earnings(0.87f, 100), 87);
  EXPECT_EQ(LevelRewardPayer::Earnings(0.4f, 100), 40);
  EXPECT_EQ(LevelRewardPayer::Earnings(0.999f, 100), 99);
  EXPECT_EQ(LevelRewardPayer::Earnings(-0.2f, 100), 0);
  EXPECT_EQ(LevelRewardPayer::Earnings(1.7f, 100), 100);
  EXPECT_EQ(LevelRewardPayer::Earnings(std::numeric_limits<float>::quiet_NaN(), 100), 0);
}

class LevelReward : public EconomyFixture {};

TEST_F(LevelReward, FinalStatePaysOnceAndTheClaimVideoMultiplies) {
  engine::SceneManager::Register(4, "level", [](engine::Scene& s) {
    s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
    Scenes::BuildEconomy(s);
    s.CreateObject("LevelManager")->AddComponent<LevelManager>()->maxReward = 100;
  });
  engine::SceneManager::LoadNow(4);
  Step(1);
  ShapeAnalys::Accuracy = 0.87f;
  const double before = Wallet().Money();
  GameManager::EventOnFinal.Fire();
  GameManager::EventOnFinal.Fire();
  EXPECT_DOUBLE_EQ(Wallet().Money() - before, 87);
  // The claim tops the level's 87 up to three times that, so it adds 174 and not 261, and the
  // repeat adds nothing.
  RVClaimButton::EventOnClaimWatched.Fire(3);
  RVClaimButton::EventOnClaimWatched.Fire(3);
  EXPECT_DOUBLE_EQ(Wallet().Money() - before, 261);
  // Accuracy is static and would carry over into later tests.
  ShapeAnalys::Accuracy = 0;
}

}  // namespace
