// Ending a run, the way the window ends it when the display goes away: the sound stops
// feeding on the game first, the game hears it is quitting while its scene still stands,
// then the scene goes and every setting is on disk. Twice is the same as once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string> g_Order;

class RecordingBackend : public RunBackend {
 public:
  void Stop() override { g_Order.push_back("sound stopped"); }
};

class SceneWitness : public engine::Component {
 protected:
  void OnDestroy() override { g_Order.push_back("scene destroyed"); }
};

class EndRunTest : public TestWorld {};

TEST_F(EndRunTest, StopsSoundTellsTheGameSavesAndTearsDownInOrderOnce) {
  g_Order.clear();
  Load([](engine::Scene& s) { s.CreateObject("Witness")->AddComponent<SceneWitness>(); });
  engine::ScopedSubscription quitting =
      engine::Application::Quitting().Subscribe([] { g_Order.push_back("quitting"); });
  engine::Settings::SetInt("Level", 7);  // set during the frame the display died in, not yet flushed
  RecordingBackend backend;
  EndRun(backend);
  EndRun(backend);
  EXPECT_EQ(g_Order, (std::vector<std::string>{"sound stopped", "quitting", "scene destroyed"}));
  std::ifstream in(engine::Settings::FilePath());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"Level\""), std::string::npos) << text.str();
}

}  // namespace
