/*
 * Checks that an event calls its handlers in subscription order and copes with handlers that
 * remove, add, clear or fire again during a firing. The handlers write to a shared call list or
 * counter, which is then compared with the expected sequence. Subscribe returns a handle used only
 * for removal.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;
using engine::Subscription;

TEST(Event, FiresInSubscriptionOrderAndStopsAfterUnsubscribe) {
  Event<int> e;
  std::vector<std::string> calls;
  auto a = e.Subscribe([&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); });
  auto b = e.Subscribe([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
  e.Fire(1);
  a.Unsubscribe();
  e.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, HandlersMayChangeTheEventWhileItFires) {
  Event<> e;
  std::vector<std::string> calls;
  Subscription second;
  bool nested = false;
  e.Subscribe([&] {
    calls.push_back("first");
    // Removing a later handler stops it this time; adding one waits for the next firing.
    second.Unsubscribe();
    e.Subscribe([&] { calls.push_back("added"); });
    if (!nested) {
      nested = true;
      e.Fire();  // re-entrant firing
    }
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Fire();
  // The nested firing logs "first" and the "added" handler subscribed just before it. The outer
  // firing began earlier, so it skips both added handlers.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Event, ClearDuringFiringStopsTheRestAndSubscriptionOutlivesEvent) {
  Subscription s;
  int later = 0;
  {
    Event<> e;
    e.Subscribe([&] { e.Clear(); });
    s = e.Subscribe([&] { ++later; });
    e.Fire();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(e.HasSubscribers());
  }
  s.Unsubscribe();  // the event is gone: harmless
  SUCCEED();
}
