/*
 * Exercises the pool manager through its public calls and through the children of its own object,
 * where copies not in use are parked. A pool is filled from a prefab when created; GetInstance
 * hands a copy out and marks it busy, and FreeInstance takes it back, switched off and parked
 * again. Tests look at the free and busy lists with FindPool and at the parent of each object,
 * since the parent tells a parked copy from one made on request. Destroyed objects leave the
 * hierarchy after a frame, so child counts are read after Step().
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "TandryPackages/Tech/PoolManager.h"
#include "engine/core/Log.h"

namespace {

using tandry_test::TokenPrefab;
using TandryPackages::Tech::PoolManager;

class PoolManagerTest : public tandry_test::SceneFixture {
 protected:
  // Asks for the manager on each call, so the result belongs to the current scene's manager.
  static engine::Transform* Holder() { return &PoolManager::Instance()->transform(); }
};

TEST_F(PoolManagerTest, MakesItselfOncePerSceneLoad) {
  PoolManager* first = PoolManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "PoolManager");
  EXPECT_EQ(PoolManager::Instance(), first);
  engine::SceneManager::LoadNow(0);
  // Judged by its own state and scene and not by comparing it with `first`: the old manager
  // belongs to the earlier load, and a new object may land at the same address.
  PoolManager* second = PoolManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->IsDestroyed());
  EXPECT_EQ(&second->gameObject().scene(), engine::SceneManager::Active());
}

TEST_F(PoolManagerTest, SecondCreatePoolUnderTheSameNameChangesNothing) {
  PoolManager* pm = PoolManager::Instance();
  pm->CreatePool("Coin", TokenPrefab("Gold"), 3, false);
  // Differs from the first call in prefab, size and limit, so anything it changed would show: the
  // pool must keep Gold, 3 spares and no limit.
  pm->CreatePool("Coin", TokenPrefab("Silver"), 5, true);
  const PoolManager::Pool* pool = pm->FindPool("Coin");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->prefab.name, "Gold");
  EXPECT_FALSE(pool->m_LimitedPool);
  ASSERT_EQ(pool->m_FreeInstances.size(), 3u);
  ASSERT_EQ(Holder()->childCount(), 3);
  for (engine::Transform* child : Holder()->children()) {
    EXPECT_EQ(child->gameObject().name(), "Gold");
    EXPECT_FALSE(child->gameObject().activeSelf());
  }
}

TEST_F(PoolManagerTest, UnlimitedPoolGrowsByOneCopyPerRequestOnceItsSparesAreOut) {
  PoolManager* pm = PoolManager::Instance();
  pm->CreatePool("CutterMoneyTxt", TokenPrefab("Txt"), 2, false);
  engine::GameObject* a = pm->GetInstance("CutterMoneyTxt");
  engine::GameObject* b = pm->GetInstance("CutterMoneyTxt");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), Holder());  // stays parked until the caller moves it
  // Both spares are out, so `c` and `d` are made on request. They have no parent, unlike `a` and
  // `b`, which is why 4 objects are busy while the holder keeps 2 children.
  engine::GameObject* c = pm->GetInstance("CutterMoneyTxt");
  engine::GameObject* d = pm->GetInstance("CutterMoneyTxt");
  ASSERT_TRUE(c && d);
  EXPECT_NE(c, d);
  EXPECT_EQ(c->transform().parent(), nullptr);
  EXPECT_EQ(c->name(), "Txt");
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(pm->FindPool("CutterMoneyTxt")->m_BusyInstances.size(), 4u);
  EXPECT_EQ(Holder()->childCount(), 2);
}

TEST_F(PoolManagerTest, FreedObjectIsTheNextOneHandedOut) {
  PoolManager* pm = PoolManager::Instance();
  // With 0 spares both objects are made on request and start outside the holder, so finding `a`
  // there later is the work of FreeInstance.
  pm->CreatePool("ItemButton", TokenPrefab(), 0, false);
  engine::GameObject* a = pm->GetInstance("ItemButton");
  engine::GameObject* b = pm->GetInstance("ItemButton");
  ASSERT_TRUE(a && b);
  a->transform().setPosition({4, 5, 6});
  pm->FreeInstance("ItemButton", a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), Holder());
  EXPECT_NEAR(a->transform().position().y, 5.0f, 1e-5f);  // keeps its place in the world
  EXPECT_EQ(pm->GetInstance("ItemButton"), a);
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolManagerTest, LimitedPoolRecyclesItsOldestObject) {
  PoolManager* pm = PoolManager::Instance();
  pm->CreatePool("Limited", TokenPrefab(), 2, true);
  engine::GameObject* a = pm->GetInstance("Limited");
  engine::GameObject* b = pm->GetInstance("Limited");
  // Both copies are out and no third may be made. `a` has been out longest, so it is handed out
  // again and becomes the newest; the next request therefore gets `b`.
  EXPECT_EQ(pm->GetInstance("Limited"), a);
  EXPECT_EQ(pm->GetInstance("Limited"), b);
  EXPECT_EQ(pm->FindPool("Limited")->m_BusyInstances.size(), 2u);

  // A limited pool of size 0 has neither a spare nor a busy object to recycle, so callers must be
  // ready for null.
  pm->CreatePool("Empty", TokenPrefab(), 0, true);
  EXPECT_EQ(pm->GetInstance("Empty"), nullptr);
}

TEST_F(PoolManagerTest, UnknownPoolsAndMissingTemplatesAreReported) {
  engine::LogCapture log;
  PoolManager* pm = PoolManager::Instance();
  EXPECT_EQ(pm->GetInstance("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("There is no pool for the object Nope ! can't return any object", engine::LogLevel::Error));
  engine::GameObject* stray = engine::CreateObject("Stray");
  pm->FreeInstance("Nope", stray);
  EXPECT_TRUE(log.Contains("There is no pool for the object Nope ! can't free this object", engine::LogLevel::Error));
  // With no such pool the object is left as it was, not switched off.
  EXPECT_TRUE(stray->activeSelf());

  // The name is registered even though there is nothing to copy, so PoolExists() being true does
  // not promise an instance.
  pm->CreatePool("NoTemplate", engine::Prefab{}, 4, false);
  EXPECT_TRUE(log.Contains("There is no prefab for the pool NoTemplate", engine::LogLevel::Warning));
  EXPECT_TRUE(pm->PoolExists("NoTemplate"));
  EXPECT_EQ(pm->GetInstance("NoTemplate"), nullptr);
  pm->FreeInstance("NoTemplate", nullptr);
  // The two calls on "Nope" give two of these errors, and the pool without a template accounts for
  // the rest. Its warning is not counted.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 4);
}

TEST_F(PoolManagerTest, FreeingAStrangerOnlyParksIt) {
  PoolManager* pm = PoolManager::Instance();
  pm->CreatePool("Coin", TokenPrefab(), 0, false);
  engine::GameObject* stray = engine::CreateObject("Stray");
  pm->FreeInstance("Coin", stray);
  EXPECT_FALSE(stray->activeSelf());
  EXPECT_EQ(stray->transform().parent(), Holder());
  // The stranger is switched off and parked but does not join the free list, so the pool cannot
  // hand out an object it did not make.
  EXPECT_TRUE(pm->FindPool("Coin")->m_FreeInstances.empty());
  EXPECT_NE(pm->GetInstance("Coin"), stray);
}

TEST_F(PoolManagerTest, FreePoolAndReleasePool) {
  PoolManager* pm = PoolManager::Instance();
  pm->CreatePool("Coin", TokenPrefab(), 1, false);
  // `a` is the one spare and `b` is made on request; FreePool takes back both, so the pool ends
  // with 2 spares although it was created with 1.
  engine::GameObject* a = pm->GetInstance("Coin");
  engine::GameObject* b = pm->GetInstance("Coin");
  pm->FreePool("Coin");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(pm->FindPool("Coin")->m_BusyInstances.empty());
  EXPECT_EQ(pm->FindPool("Coin")->m_FreeInstances.size(), 2u);

  engine::GameObject* out = pm->GetInstance("Coin");
  // One copy is out and one is spare. Only the spare is destroyed; `out` also stays under the
  // holder, because handing out a parked copy does not move it.
  pm->ReleasePool("Coin");
  EXPECT_FALSE(pm->PoolExists("Coin"));
  EXPECT_FALSE(out->IsDestroyed());  // the object still out is left alone
  Step();
  EXPECT_EQ(Holder()->childCount(), 1);  // only `out` remains under the manager
}

TEST_F(PoolManagerTest, SpareDestroyedBehindThePoolsBackIsSkipped) {
  PoolManager* pm = PoolManager::Instance();
  pm->CreatePool("Coin", TokenPrefab(), 2, false);
  engine::GameObject* top = &Holder()->GetChild(1)->gameObject();
  // Destroyed without telling the pool, whose list still holds it. GetInstance has to notice and
  // give the other spare.
  engine::Destroy(top);
  engine::GameObject* given = pm->GetInstance("Coin");
  ASSERT_NE(given, nullptr);
  EXPECT_NE(given, top);
  EXPECT_FALSE(given->IsDestroyed());
  Step();
  EXPECT_EQ(pm->GetInstance("Coin")->transform().parent(), nullptr);  // spares used up: a new copy
}

}  // namespace
