/*
 * Checks two pieces of pure game logic without a scene. The first test turns cohort names into
 * ABFlags and counts the set flags, so a name that sets a second flag fails as surely as one that
 * sets none. The second merges lists of named sprites and compares the resulting order as one
 * string.
 */
#include <gtest/gtest.h>

#include "Game/ABTestManager.h"
#include "Game/CutOffLevelsController.h"

TEST(ABFlags, EachCohortSetsExactlyItsOwnFlag) {
  struct Case {
    const char* cohort;
    bool ABFlags::*flag;
  };
  const Case cases[] = {
      {"Notoriety", &ABFlags::Notoriety},
      {"DashedOutline", &ABFlags::DashedOutline},
      {"CounterTestingVersion", &ABFlags::CounterTestingVersion},
      {"VIPClients", &ABFlags::VIPClients},
      {"Incremental", &ABFlags::TestingIncremental},
      {"ClientTimer", &ABFlags::ClientTimer},
      {"Sound", &ABFlags::TestingSound},
      {"BossLevel", &ABFlags::TestingBossLevel},
      {"AcceptOrDeclineVIPOrder", &ABFlags::AcceptOrDeclineVIPClientOrder},
      {"RVUpgradeNoMoney", &ABFlags::RVUpgradeNoMoney},
      {"NoEndGameFS", &ABFlags::NoEndGameFS},
  };
  // Each bool adds as 0 or 1, so the sum is the number of set flags. A new flag has to be added
  // here too, or setting it by mistake goes unnoticed.
  auto count = [](const ABFlags& f) {
    return f.TestingLibraryOfShape + f.TestingIncremental + f.TestingBossLevel + f.DashedOutline + f.TestingSound +
           f.CounterTestingVersion + f.RVUpgradeNoMoney + f.NoEndGameFS + f.VIPClients + f.Notoriety + f.ClientTimer +
           f.AcceptOrDeclineVIPClientOrder;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cohort);
    ABFlags f = ABFlags::FromCohort(c.cohort);
    EXPECT_TRUE(f.*(c.flag));
    EXPECT_EQ(count(f), 1);
  }
  // Names match exactly: "TestingIncremental" is the field, while its cohort is "Incremental", and
  // case counts.
  for (const char* none : {"", "TestingIncremental", "incremental", "Control", "AcceptOrDeclineVIPClientOrder"})
    EXPECT_EQ(count(ABFlags::FromCohort(none)), 0) << none;
}

namespace {
std::vector<engine::SpriteRef> Named(const char* prefix, int n) {
  std::vector<engine::SpriteRef> v;
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<engine::Sprite>();
    std::string name(prefix);
    name += std::to_string(i);
    s->name = std::move(name);
    v.push_back(s);
  }
  return v;
}
std::string Names(const std::vector<engine::SpriteRef>& v) {
  std::string out;
  for (auto& s : v) out += s->name + " ";
  return out;
}
}  // namespace

TEST(CutOffLevels, ExtraSilhouettesLandEveryStepAndOverflowAtTheEnd) {
  // With start 2 and step 3 the extras land at output positions 2 and 5.
  EXPECT_EQ(Names(CutOffLevelsController::Merge(Named("R", 10), Named("E", 2), 2, 3)),
            "R0 R1 E0 R2 R3 E1 R4 R5 R6 R7 R8 R9 ");
  // E1 is due at position 5, but the regular sprites run out after R2, so the remaining extras
  // follow at once.
  EXPECT_EQ(Names(CutOffLevelsController::Merge(Named("R", 3), Named("E", 4), 2, 3)), "R0 R1 E0 R2 E1 E2 E3 ");
}
