/*
 * Exercises three pools that copy a prefab and hand out its component in different ways. The batch
 * pool starts again from its first instance at each StartBatch and hides the unused ones at
 * EndBatch, the plain pool hands out what was returned to it, and the sequence pool goes round its
 * instances and grows while they are busy. Wrong use must give null or be refused, with a log
 * entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "TandryPackages/Tech/BatchPool.h"
#include "TandryPackages/Tech/Pool.h"
#include "TandryPackages/Tech/SequencePool.h"
#include "engine/core/Log.h"

namespace {

using tandry_test::Token;
using tandry_test::TokenPrefab;

class ComponentPoolsTest : public tandry_test::SceneFixture {};

bool IsShown(Token* t) { return t && t->gameObject().activeSelf(); }

TEST_F(ComponentPoolsTest, BatchOfFiveAfterEightReusesTheFirstFiveAndHidesTheRest) {
  BatchPool<Token> pool;
  pool.prefab = TokenPrefab();
  std::vector<Token*> first;
  pool.StartBatch();
  for (int i = 0; i < 8; ++i) first.push_back(pool.Get());
  pool.EndBatch();
  ASSERT_EQ(pool.Count(), 8);

  pool.StartBatch();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pool.Get(), first[static_cast<size_t>(i)]) << i;
  pool.EndBatch();
  EXPECT_EQ(pool.ActiveCount(), 5);
  EXPECT_EQ(pool.Count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(IsShown(pool[i]), i < 5) << i;

  // Growing again brings a hidden one back rather than making a copy.
  pool.StartBatch();
  for (int i = 0; i < 6; ++i) pool.Get();
  pool.EndBatch();
  EXPECT_EQ(pool.Count(), 8);
  EXPECT_TRUE(IsShown(pool[5]));
  EXPECT_FALSE(IsShown(pool[6]));
}

TEST_F(ComponentPoolsTest, BatchReplacesAnInstanceDestroyedBehindItsBack) {
  engine::LogCapture log;
  BatchPool<Token> pool;
  pool.prefab = TokenPrefab();
  pool.StartBatch();
  Token* a = pool.Get();
  pool.Get();
  pool.EndBatch();
  // The first instance is the one the next batch would hand out. Get has to notice that it is gone
  // and fill the same slot, so the count stays at 2 instead of growing to 3.
  engine::Destroy(&a->gameObject());
  pool.StartBatch();
  Token* again = pool.Get();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsDestroyed());
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_TRUE(log.Contains("destroyed outside the pool", engine::LogLevel::Warning));
}

TEST_F(ComponentPoolsTest, TemplateWithoutThePooledComponentGivesNull) {
  engine::LogCapture log;
  BatchPool<Token> pool;
  // The builder adds nothing, so the copy has no Token. Such a copy must not enter the pool, or
  // later batches would hand out null from a filled slot.
  pool.prefab = engine::Prefab{"Empty", [](engine::GameObject&) {}};
  pool.StartBatch();
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_TRUE(log.Contains("lacks the pooled component", engine::LogLevel::Error));
  // An index past the end gives null, so callers can probe without checking Count first.
  EXPECT_EQ(pool[3], nullptr);

  Pool<Token> noTemplate;
  EXPECT_EQ(noTemplate.Get(), nullptr);
  EXPECT_TRUE(log.Contains("no template to copy", engine::LogLevel::Error));
}

TEST_F(ComponentPoolsTest, PoolHandsBackWhatWasReturnedAndRefusesASecondReturn) {
  engine::LogCapture log;
  Pool<Token> pool;
  pool.prefab = TokenPrefab();
  Token* a = pool.Get();
  ASSERT_NE(a, nullptr);
  a->gameObject().SetActive(false);
  pool.Return(a);
  EXPECT_FALSE(a->gameObject().activeSelf());  // returning does not hide or show
  // Accepting a second return would list the instance as free twice and hand it to two users. The
  // last Get checks this from the outside by expecting a different instance.
  pool.Return(a);
  EXPECT_TRUE(log.Contains("already returned", engine::LogLevel::Error));
  EXPECT_EQ(pool.FreeCount(), 1);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_NE(pool.Get(), a);
}

class ActiveSequence : public SequencePool<Token> {
 protected:
  // Busy means that the object is active, so the test switches instances between busy and quiet
  // with SetActive.
  bool IsActive(Token* t) const override { return t->gameObject().activeSelf(); }
};

TEST_F(ComponentPoolsTest, SequenceGrowsWhileBusyAndCyclesOnceQuiet) {
  ActiveSequence pool;
  pool.prefab = TokenPrefab();
  pool.startSize = 3;
  // The copies are active from the start, so all three count as busy and each of the next two
  // calls to Get has to add one.
  pool.Initialize([](const engine::Prefab& p) { return engine::Instantiate(p)->GetComponent<Token>(); });
  ASSERT_EQ(pool.Count(), 3);
  Token* grown1 = pool.Get();
  EXPECT_EQ(pool.Count(), 4);
  Token* grown2 = pool.Get();
  EXPECT_EQ(pool.Count(), 5);
  EXPECT_NE(grown1, grown2);

  std::vector<Token*> all;
  pool.Foreach([&](Token* t) {
    t->gameObject().SetActive(false);
    all.push_back(t);
  });
  // Seven calls over five instances give 0, 1, 2, 3, 4, 0, 1. Get leaves them inactive; otherwise
  // the sixth call would find them all busy and grow the pool.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(pool.Get(), all[i % all.size()]) << i;
  EXPECT_EQ(pool.Count(), 5);
}

TEST_F(ComponentPoolsTest, SequenceWithoutFactoryLogs) {
  engine::LogCapture log;
  ActiveSequence pool;
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_TRUE(log.Contains("Initialize was not called", engine::LogLevel::Error));
}

}  // namespace
