// End to end: the bot plays levels through the player's input path, headless, and every
// level reaches smoothing well carved, with nothing logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

TEST(Autoplay, PlaysLevelsToTheEndWithGoodAccuracy) {
  char tmpl[] = "/tmp/spindle-autoplay-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  const auto report = dir / "r.json";
  const std::string cmd = std::string(SPINDLE_BINARY) + " --headless --autoplay 4 --report " + report.string() +
                          " --data-dir " + (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  std::ifstream in(report);
  int levels = 0;
  for (std::string line; std::getline(in, line); ++levels) {
    auto j = nlohmann::json::parse(line);
    SCOPED_TRACE(line);
    EXPECT_GE(j["accuracy_smoothing"].get<float>(), 0.85f);
    EXPECT_EQ(j["errors"].get<int>(), 0);
    EXPECT_TRUE(j["completed"].get<bool>());
    EXPECT_EQ(j["states"].back(), "NEXT");
  }
  EXPECT_EQ(levels, 4);
  // A second run on the same saves continues from the saved level.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream again(report);
  std::string first;
  std::getline(again, first);
  std::vector<std::string> shapes;
  for (auto& p : engine::Resources::List("Sprites/Shapes", ".png")) shapes.push_back(p.stem().string());
  ASSERT_GT(shapes.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(first)["silhouette"], shapes[4]);
  std::filesystem::remove_all(dir);
}
