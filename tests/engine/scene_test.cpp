#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// Asked again after each change that can move the answer, FindFirstActive must see the
// change (its answer is kept between changes), the persistent scene's too.
TEST_F(SceneTest, FindFirstActiveFollowsEveryChangeThatMovesTheAnswer) {
  GameObject *first = nullptr, *holder = nullptr, *second = nullptr;
  SceneManager::Register(0, "test", [&](Scene& s) {
    first = s.CreateObject("First");
    first->AddComponent<Probe>()->tag = "first";
    holder = s.CreateObject("Holder");
    second = s.CreateObject("Second", &holder->transform());
    second->AddComponent<Probe>()->tag = "second";
  });
  SceneManager::LoadNow(0);
  auto tagFound = [] {
    const Probe* p = SceneManager::FindFirstActive<Probe>();
    return p ? p->tag : std::string("none");
  };
  struct Change {
    const char* what;
    std::function<void()> make;
    const char* expected;
  };
  const Change changes[] = {
      {"nothing changed", [] {}, "first"},
      {"the first object deactivated", [&] { first->SetActive(false); }, "second"},
      {"the second's parent deactivated", [&] { holder->SetActive(false); }, "none"},
      {"a probe added to a new object",
       [&] { SceneManager::Active()->CreateObject("New")->AddComponent<Probe>()->tag = "new"; }, "new"},
      {"the first object active again", [&] { first->SetActive(true); }, "first"},
      {"the first probe destroyed", [&] { Destroy(first->GetComponent<Probe>()); }, "new"},
      {"the parent active again", [&] { holder->SetActive(true); }, "second"},
      {"the second moved to the persistent scene",
       [&] {
         second->transform().SetParent(nullptr);
         SceneManager::DontDestroyOnLoad(second);
       },
       "new"},
      {"the active scene reloaded", [] { SceneManager::ReloadActive(), Step(); }, "first"},
  };
  for (const Change& c : changes) {
    c.make();
    EXPECT_EQ(tagFound(), c.expected) << c.what;
  }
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

namespace {
// Runs a change of its own (once) from its Update, so the frame's order of calls can be
// checked when what is due changes part-way through a frame.
struct Actor : Component {
  std::string tag;
  std::function<void()> onUpdate;
  void Start() override { g_Calls.push_back(tag + ".Start"); }
  void Update() override {
    g_Calls.push_back(tag + ".Update");
    if (auto act = std::exchange(onUpdate, nullptr)) act();
  }
  void LateUpdate() override { g_Calls.push_back(tag + ".Late"); }
};
}  // namespace

// Five components a..e (e disabled from the start, d's object turned off once started); b
// changes what is due in the middle of a frame. A component later in the list that becomes
// due is called in the same frame, an earlier one from the next frame, one turned off is
// skipped at once, one never started starts on the next frame, and the frames after a
// change call exactly those due.
TEST_F(SceneTest, ChangesMadeDuringAFrameTakeEffectInListOrder) {
  using Calls = std::vector<std::string>;
  using Change = std::function<void(Actor & a, Actor & b, Actor & c, Actor & d, Actor & e)>;
  struct Case {
    const char* what;
    Change during;   // run by b's Update
    Change between;  // run after that frame (may be empty)
    Calls frame, next;
  };
  const Calls abc = {"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"};
  const Case cases[] = {
      {"nothing changes", [](Actor&, Actor&, Actor&, Actor&, Actor&) {}, nullptr, abc, abc},
      {"b turns c's object off",
       [](Actor&, Actor&, Actor& c, Actor&, Actor&) { c.gameObject().SetActive(false); },
       nullptr,
       {"a.Update", "b.Update", "a.Late", "b.Late"},
       {"a.Update", "b.Update", "a.Late", "b.Late"}},
      {"b turns on d, later in the list and started before",
       [](Actor&, Actor&, Actor&, Actor& d, Actor&) { d.gameObject().SetActive(true); },
       nullptr,
       {"a.Update", "b.Update", "c.Update", "d.Update", "a.Late", "b.Late", "c.Late", "d.Late"},
       {"a.Update", "b.Update", "c.Update", "d.Update", "a.Late", "b.Late", "c.Late", "d.Late"}},
      {"b disables a, enabled again after the frame",
       [](Actor& a, Actor&, Actor&, Actor&, Actor&) { a.setEnabled(false); },
       [](Actor& a, Actor&, Actor&, Actor&, Actor&) { a.setEnabled(true); },
       {"a.Update", "b.Update", "c.Update", "b.Late", "c.Late"},
       abc},
      {"b enables e, never started",
       [](Actor&, Actor&, Actor&, Actor&, Actor& e) { e.setEnabled(true); },
       nullptr,
       abc,
       {"e.Start", "a.Update", "b.Update", "c.Update", "e.Update", "a.Late", "b.Late", "c.Late", "e.Late"}},
      {"b makes a new object",
       [](Actor&, Actor& b, Actor&, Actor&, Actor&) {
         b.gameObject().scene().CreateObject("F")->AddComponent<Actor>()->tag = "f";
       },
       nullptr,
       abc,
       {"f.Start", "a.Update", "b.Update", "c.Update", "f.Update", "a.Late", "b.Late", "c.Late", "f.Late"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Actor *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    SceneManager::Register(0, "test", [&](Scene& s) {
      Actor** slots[] = {&a, &b, &c, &d, &e};
      const char* tags[] = {"a", "b", "c", "d", "e"};
      for (int i = 0; i < 5; ++i) {
        *slots[i] = s.CreateObject(tags[i])->AddComponent<Actor>();
        (*slots[i])->tag = tags[i];
      }
      e->setEnabled(false);
    });
    SceneManager::LoadNow(0);
    Step();
    d->gameObject().SetActive(false);
    Step();
    b->onUpdate = [&] { k.during(*a, *b, *c, *d, *e); };
    g_Calls.clear();
    Step();
    EXPECT_EQ(g_Calls, k.frame);
    if (k.between) k.between(*a, *b, *c, *d, *e);
    Calls next = k.next;
    for (int frame = 0; frame < 2; ++frame) {
      g_Calls.clear();
      Step();
      EXPECT_EQ(g_Calls, next) << "frame " << frame << " after the change";
      std::erase_if(next, [](const std::string& call) { return call.ends_with(".Start"); });  // once only
    }
  }
}

namespace {
struct UpdateOnly : Component {
  std::string tag;
  void Update() override { g_Calls.push_back(tag + ".Update"); }
};
struct LateOnly : Component {
  std::string tag;
  void LateUpdate() override { g_Calls.push_back(tag + ".Late"); }
};
struct InheritsUpdate : UpdateOnly {};  // the hook comes from its base class
struct Neither : Component {};
}  // namespace

// Components are called only for the hooks their class has, frame after frame, in list
// order, also when the hook is inherited and when the ones without hooks come and go.
TEST_F(SceneTest, HooksRunOnlyWhereTheClassHasThem) {
  GameObject* neither = nullptr;
  SceneManager::Register(0, "test", [&](Scene& s) {
    s.CreateObject("U")->AddComponent<UpdateOnly>()->tag = "u";
    neither = s.CreateObject("N");
    neither->AddComponent<Neither>();
    s.CreateObject("L")->AddComponent<LateOnly>()->tag = "l";
    s.CreateObject("I")->AddComponent<InheritsUpdate>()->tag = "i";
  });
  SceneManager::LoadNow(0);
  const std::vector<std::string> frame = {"u.Update", "i.Update", "l.Late"};
  for (int f = 0; f < 4; ++f) {
    if (f == 2) neither->SetActive(false);
    if (f == 3) neither->SetActive(true);
    g_Calls.clear();
    Step();
    EXPECT_EQ(g_Calls, frame) << "frame " << f;
  }
}

// Finding by name answers as the objects are now, asked again and again between changes:
// one made after a miss, one renamed away and to the name, one destroyed, the first of two
// of the same name, and one moved to the objects kept across loads.
TEST_F(SceneTest, FindObjectFollowsObjectsMadeRenamedDestroyedAndMoved) {
  SceneManager::Register(0, "test", [](Scene& s) { s.CreateObject("A"); });
  SceneManager::LoadNow(0);
  Scene& s = *SceneManager::Active();
  GameObject* a = s.FindObject("A");
  ASSERT_NE(a, nullptr);
  GameObject* b = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* name;
    std::function<GameObject*()> expected;
  };
  const Case cases[] = {
      {"a miss", [] {}, "B", [] { return nullptr; }},
      {"made after the miss", [&] { b = s.CreateObject("B"); }, "B", [&] { return b; }},
      {"renamed away", [&] { b->setName("C"); }, "B", [] { return nullptr; }},
      {"found by its new name", [] {}, "C", [&] { return b; }},
      {"a second of the same name: the first made wins", [&] { a->setName("C"); }, "C", [&] { return a; }},
      {"the first destroyed", [&] { s.Destroy(a); }, "C", [&] { return b; }},
      {"moved to the kept objects", [&] { SceneManager::DontDestroyOnLoad(b); }, "C", [] { return nullptr; }},
  };
  for (const Case& k : cases) {
    k.change();
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(s.FindObject(k.name), k.expected()) << k.what << ", ask " << ask;
  }
  EXPECT_EQ(SceneManager::Persistent().FindObject("C"), b);
}
