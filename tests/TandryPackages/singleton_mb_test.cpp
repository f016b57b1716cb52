/*
 * Puts two instances of one singleton type in a scene and checks that the first one created
 * answers Instance(), while the second is either reported in a warning or removed with its object.
 */
#include "Game/Singleton.h"
#include "TandryPackages/Tech/SingletonMB.h"
#include "support/TestWorld.h"

namespace {
struct Shop : TandryPackages::Tech::SingletonMB<Shop> {};
struct Manager : Singleton<Manager> {
  int id = 0;
};

class SingletonTest : public TestWorld {};

TEST_F(SingletonTest, PackageManagerKeepsTheFirstAndWarnsAboutASecond) {
  Shop* first = nullptr;
  Load([&](engine::Scene& s) {
    first = s.CreateObject("A")->AddComponent<Shop>();
    s.CreateObject("B")->AddComponent<Shop>();
  });
  // The capture opens after the load, so the warning has to come from the Instance() call below.
  engine::LogCapture log;
  EXPECT_EQ(Shop::Instance(), first);
  EXPECT_TRUE(log.Contains("There is more than one manager of this type in this scene : ", engine::LogLevel::Warning));
}

TEST_F(SingletonTest, SceneManagerDuplicateRemovesItselfAndAReloadFindsTheNewOne) {
  Load([&](engine::Scene& s) {
    s.CreateObject("A")->AddComponent<Manager>()->id = 1;
    s.CreateObject("B")->AddComponent<Manager>()->id = 2;
  });
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 1);
  Step();
  EXPECT_EQ(engine::SceneManager::Active()->FindObject("B"), nullptr);
  // The reload destroys the first Manager, so Instance() must find the new one instead of keeping
  // the old pointer.
  engine::SceneManager::ReloadActive();
  Step();
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 1);
}
}  // namespace
