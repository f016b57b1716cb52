#pragma once
// A scene with a TimeManager over a fresh data folder, the wall clock fixed at a chosen
// instant and the zone fixed to UTC (tests that need another zone set it themselves).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "TandryPackages/Tech/Times/TimeManager.h"
#include "engine/core/DateText.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "storage/TempDataFolder.h"
#include "support/TestWorld.h"

namespace times_test {

using TandryPackages::Tech::Times::TimeManager;

inline engine::TimePoint At(const char* iso) { return *engine::ParseIso8601(iso); }

inline void SetZone(const char* tz) {
  ::setenv("TZ", tz, 1);
  ::tzset();
}

class TimesFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The stores read this test's own folder below, which the saved-file tests write into.
    engine::DataFolder::Set(m_Data.Path());
    storage_test::TempDataFolder::Reset();
    SetZone("UTC");
    engine::WallClock::SetFixed(At("2026-12-24T10:00:00Z"));
    engine::SceneManager::Register(
        0, "times", [](engine::Scene& s) { s.CreateObject("TimeManager")->AddComponent<TimeManager>(); });
  }
  void TearDown() override {
    TestWorld::TearDown();
    SetZone("UTC");
  }
  // A scene load: one more session.
  static TimeManager& LoadScene() {
    engine::SceneManager::LoadNow(0);
    return *TimeManager::Instance();
  }
  storage_test::TempDataFolder m_Data;
};

}  // namespace times_test
