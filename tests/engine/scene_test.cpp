#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
std::vector<std::string> g_Calls;

struct Probe : Component {
  std::string tag;
  Probe* sibling = nullptr;
  void Awake() override { g_Calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_Calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_Calls.push_back(tag + ".Start"); }
  void Update() override { g_Calls.push_back(tag + ".Update"); }
  void OnDisable() override { g_Calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_Calls.push_back(tag + ".OnDestroy"); }
};

struct Counter : Component {
  static inline int s_Survives = 0;  // class-level values survive reloads
  int steps = 0;
  Routine Count() {
    for (;;) {
      ++steps;
      co_await WaitForSeconds{0.5f};
    }
  }
};

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_Calls.clear();
  }
};
}  // namespace

TEST_F(SceneTest, AwakeWaitsForTheWholeSceneThenStartBeforeFirstUpdate) {
  SceneManager::Register(0, "test", [](Scene& s) {
    auto* a = s.CreateObject("A")->AddComponent<Probe>();
    a->tag = "a";  // starting values are set before Awake
    auto* b = s.CreateObject("B")->AddComponent<Probe>();
    b->tag = "b";
    a->sibling = b;
  });
  SceneManager::LoadNow(0);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_Calls.clear();
  Step();
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(SceneTest, SceneLoadedAtEndOfFrameStartsBeforeItIsDrawn) {
  // Start hides a panel; the frame that loads the scene is drawn right after EndOfFrame.
  struct HidesPanel : Component {
    void Start() override { gameObject().SetActive(false); }
  };
  SceneManager::Register(0, "first", [](Scene& s) { s.CreateObject("Boot"); });
  SceneManager::Register(1, "level", [](Scene& s) { s.CreateObject("Panel")->AddComponent<HidesPanel>(); });
  SceneManager::LoadNow(0);
  SceneManager::LoadScene(1);
  Step();
  ASSERT_EQ(SceneManager::Active()->buildIndex(), 1);
  EXPECT_FALSE(SceneManager::Active()->FindObject("Panel")->activeSelf());
}

TEST_F(SceneTest, ReloadDestroysSceneObjectsAndExpiresHandles) {
  SceneManager::Register(0, "test", [](Scene& s) { s.CreateObject("A")->AddComponent<Probe>()->tag = "a"; });
  SceneManager::LoadNow(0);
  Probe* p = SceneManager::FindFirstActive<Probe>();
  ASSERT_NE(p, nullptr);
  Handle<Probe> h = p->HandleOf(p);
  Counter::s_Survives = 7;
  SceneManager::ReloadActive();
  EXPECT_TRUE(h);  // the load happens at the end of the frame
  Step();
  EXPECT_FALSE(h);
  EXPECT_EQ(Counter::s_Survives, 7);
  EXPECT_NE(SceneManager::FindFirstActive<Probe>(), nullptr);
  EXPECT_NE(std::find(g_Calls.begin(), g_Calls.end(), "a.OnDestroy"), g_Calls.end());
}

TEST_F(SceneTest, FindFirstActiveSkipsInactiveAndDestroyed) {
  SceneManager::Register(0, "test", [](Scene& s) {
    auto* off = s.CreateObject("Off");
    off->AddComponent<Probe>()->tag = "off";
    off->SetActive(false);
    s.CreateObject("On")->AddComponent<Probe>()->tag = "on";
  });
  SceneManager::LoadNow(0);
  Probe* found = SceneManager::FindFirstActive<Probe>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->tag, "on");
  // The inactive one never woke.
  EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "off.Awake"), 0);
  Destroy(&found->gameObject());
  EXPECT_EQ(SceneManager::FindFirstActive<Probe>(), nullptr);
}

TEST_F(SceneTest, RoutinesAndDelayedCallsDieWithTheirOwner) {
  Counter* c = nullptr;
  int delayed = 0;
  SceneManager::Register(0, "test", [&](Scene& s) { c = s.CreateObject("C")->AddComponent<Counter>(); });
  SceneManager::LoadNow(0);
  c->StartRoutine(c->Count());
  EXPECT_EQ(c->steps, 1);  // runs to its first wait at once
  c->Invoke(1.0f, [&] { ++delayed; });
  Step(31);  // just past 0.5 s
  EXPECT_EQ(c->steps, 2);
  Step(30);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(c->steps, 3);
  c->Invoke(0.1f, [&] { ++delayed; });
  Destroy(&c->gameObject());
  Step(60);
  EXPECT_EQ(delayed, 1);
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndDontDestroyOnLoadSurvives) {
  GameObject* parent = nullptr;
  SceneManager::Register(0, "test", [&](Scene& s) {
    parent = s.CreateObject("P");
    auto* child = s.CreateObject("C", &parent->transform());
    child->AddComponent<Probe>()->tag = "c";
    auto* keep = s.CreateObject("Keep");
    keep->AddComponent<Probe>()->tag = "keep";
  });
  SceneManager::LoadNow(0);
  g_Calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.OnDisable"}));
  SceneManager::DontDestroyOnLoad(SceneManager::Active()->FindObject("Keep"));
  SceneManager::ReloadActive();
  Step();
  Probe* kept = SceneManager::Persistent().FindFirstActive<Probe>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->tag, "keep");
  EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "keep.OnDestroy"), 0);
}
