/*
 * Runs the roulette that shows items one after another and then picks one. The fixture records
 * both callbacks, changes and final picks, while the tests step frames by hand, so the lists tell
 * what was shown and in which order. The generator is seeded, so rolls repeat.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "TandryPackages/Tech/RandomPicker.h"
#include "engine/core/Log.h"

namespace {

class RandomPickerTest : public tandry_test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    picker = engine::CreateObject("Picker")->AddComponent<RandomPicker>();
    picker->SetRandom(random);
  }
  void Pick(std::vector<std::string> items) {
    picker->PickRandom<std::string>(
        std::move(items),
        [this](const std::string* previous, const std::string& next) {
          // `previous` is null for the first item shown. The text is copied, so the record does
          // not depend on how long the pointer stays valid.
          changes.push_back({previous ? std::optional<std::string>(*previous) : std::nullopt, next});
        },
        [this](const std::string& item) { picks.push_back(item); });
  }
  struct Change {
    std::optional<std::string> previous;
    std::string next;
  };
  engine::Random random{42};
  RandomPicker* picker = nullptr;
  std::vector<Change> changes;
  std::vector<std::string> picks;
};

TEST_F(RandomPickerTest, OneItemIsPickedAtOnceWithoutAnyChange) {
  Pick({"only"});
  // Checked before any step: a single item is reported inside the call itself.
  EXPECT_EQ(picks, std::vector<std::string>{"only"});
  EXPECT_TRUE(changes.empty());
  Step(60);
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(RandomPickerTest, NothingToPickFromIsReported) {
  engine::LogCapture log;
  Pick({});
  Step(5);
  EXPECT_TRUE(picks.empty());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(log.Contains("nothing to pick from", engine::LogLevel::Warning));
}

TEST_F(RandomPickerTest, RouletteSlowsAndSettlesOnTheLastItemShown) {
  Pick({"a", "b", "c"});
  int frames = 0;
  // The cap of 600 frames, 10 s, turns a roll that never ends into a failed assertion.
  while (picks.empty() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_EQ(picks.size(), 1u);
  ASSERT_GE(changes.size(), 5u);
  EXPECT_FALSE(changes.front().previous.has_value());
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].previous, changes[i - 1].next);
    EXPECT_NE(changes[i].next, changes[i - 1].next) << "the same item twice in a row";
  }
  EXPECT_EQ(picks.front(), changes.back().next);
  // The delays shrink from 0.5 s by 0.05 s a step: the whole roll lasts about 2.7 s.
  EXPECT_GT(frames, 130);
  // 2.7 s at 60 frames a second is about 162 frames; the bounds leave room for delays rounded to
  // whole frames.
  EXPECT_LT(frames, 200);
  Step(120);
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(RandomPickerTest, ANewRollReplacesTheRunningOne) {
  Pick({"a", "b"});
  Step(10);
  // Drops what the first roll showed, so an "a" or "b" found later could only come from that roll
  // still running.
  changes.clear();
  Pick({"x", "y"});
  for (int i = 0; i < 600 && picks.empty(); ++i) Step();
  ASSERT_EQ(picks.size(), 1u);
  for (const Change& c : changes) EXPECT_TRUE(c.next == "x" || c.next == "y") << c.next;
}

TEST_F(RandomPickerTest, DestroyedPickerNeverCallsBack) {
  Pick({"a", "b", "c"});
  Step(5);
  engine::Destroy(&picker->gameObject());
  // Far longer than a whole roll, so a roll that outlived its object would have picked by now.
  Step(400);
  EXPECT_TRUE(picks.empty());
}

}  // namespace
