// End to end in the incremental cohort: the bot earns money every level and buys upgrades;
// a second run two hours later (by the fixed wall clock) is offered two hours of offline
// earnings at the rate the first run saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> RunBot(const std::filesystem::path& dir, int levels, const char* now, const char* report) {
  const auto file = dir / report;
  const std::string cmd = std::string(SPINDLE_BINARY) + " --headless --autoplay " + std::to_string(levels) +
                          " --cohort Incremental --now " + now + " --report " + file.string() + " --data-dir " +
                          (dir / "data").string() + " > " + (dir / (std::string(report) + ".log")).string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << dir;
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AutoplayEconomy, EarnsEveryLevelBuysUpgradesAndIsPaidForTimeAway) {
  char tmpl[] = "/tmp/spindle-economy-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  const auto first = RunBot(dir, 3, "2026-12-24T10:00:00Z", "r1.json");
  ASSERT_EQ(first.size(), 3u);
  int bought = 0;
  for (const auto& j : first) {
    SCOPED_TRACE(j.dump());
    EXPECT_EQ(j["errors"].get<int>(), 0);
    EXPECT_GT(j["money_earned"].get<double>(), 0);
    bought += j["upgrades_bought"].get<int>();
  }
  EXPECT_GT(bought, 0);
  const int offlineLevel = first.back()["upgrades"]["OFFLINEEARNINGS"].get<int>();
  const auto second = RunBot(dir, 1, "2026-12-24T12:00:00Z", "r2.json");
  ASSERT_EQ(second.size(), 1u);
  // The shipped rate: 100 an hour, 25 more per level of the upgrade.
  EXPECT_DOUBLE_EQ(second[0]["offline_earnings"].get<double>(), 2 * (100.0 + 25.0 * offlineLevel));
  EXPECT_EQ(second[0]["errors"].get<int>(), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
