// activeInHierarchy is a cached flag: these tests change activity and parents in every way
// the engine allows and check the flag against a fresh walk up the parents each time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

bool WalkedActive(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

// Records what its own object reports about itself and a watched child when OnEnable runs.
struct SeesChild : Component {
  GameObject* child = nullptr;
  std::vector<bool> childActiveAtEnable;
  void OnEnable() override {
    if (child) childActiveAtEnable.push_back(child->activeInHierarchy());
  }
};

class ActiveInHierarchyTest : public EngineTest {};

}  // namespace

TEST_F(ActiveInHierarchyTest, FollowsSetActiveAndReparentingThroughEveryLevel) {
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
  Load([&](Scene& s) {
    root = s.CreateObject("Root");
    mid = s.CreateObject("Mid", &root->transform());
    leaf = s.CreateObject("Leaf", &mid->transform());
    other = s.CreateObject("Other");
  });
  ASSERT_TRUE(leaf->activeInHierarchy());

  root->SetActive(false);  // a grandparent switches the leaf off
  EXPECT_FALSE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());

  mid->SetActive(false);
  root->SetActive(true);  // the middle's own flag still holds the leaf off
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());

  leaf->transform().SetParent(&other->transform());  // out from under the inactive middle
  EXPECT_TRUE(leaf->activeInHierarchy());

  other->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());

  mid->transform().SetParent(&leaf->transform());  // an inactive subtree under an inactive one
  mid->SetActive(true);
  EXPECT_FALSE(mid->activeInHierarchy());
  other->SetActive(true);
  EXPECT_TRUE(mid->activeInHierarchy());

  leaf->transform().SetParent(nullptr);
  root->SetActive(false);
  mid->transform().SetParent(&root->transform());
  EXPECT_FALSE(mid->activeInHierarchy());
  EXPECT_TRUE(leaf->activeInHierarchy());
}

TEST_F(ActiveInHierarchyTest, ChildrenOfAFreedInactiveParentBecomeActiveRoots) {
  Scene scene(9, "loose");
  GameObject* child = scene.CreateObject("C");
  {
    GameObject parent(scene, "P");
    child->transform().SetParent(&parent.transform());
    parent.SetActive(false);
    ASSERT_FALSE(child->activeInHierarchy());
  }
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ActiveInHierarchyTest, OnEnableSeesItsChildrenAlreadyActive) {
  SeesChild* probe = nullptr;
  GameObject *parent = nullptr, *child = nullptr;
  Load([&](Scene& s) {
    parent = s.CreateObject("P");
    child = s.CreateObject("C", &parent->transform());
    probe = parent->AddComponent<SeesChild>();
    probe->child = child;
  });
  probe->childActiveAtEnable.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(probe->childActiveAtEnable, (std::vector<bool>{true}));
}

TEST_F(ActiveInHierarchyTest, RandomChangesAlwaysAgreeWithAWalkUpTheParents) {
  std::vector<GameObject*> objs;
  Load([&](Scene& s) {
    for (int i = 0; i < 12; ++i) objs.push_back(s.CreateObject("O" + std::to_string(i)));
  });
  std::mt19937 rng(7);
  auto pick = [&] { return objs[std::uniform_int_distribution<size_t>(0, objs.size() - 1)(rng)]; };
  for (int step = 0; step < 2000; ++step) {
    GameObject* g = pick();
    switch (rng() % 3) {
      case 0: g->SetActive(!g->activeSelf()); break;
      case 1:
        g->transform().SetParent(&pick()->transform(), rng() % 2 == 0);  // cycles are refused
        break;
      default: g->transform().SetParent(nullptr); break;
    }
    for (GameObject* o : objs)
      ASSERT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << "step " << step << " " << o->name();
  }
}
