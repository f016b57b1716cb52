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

namespace times_test {

using TandryPackages::Tech::Times::TimeManager;

inline engine::TimePoint At(const char* iso) { return *engine::ParseIso8601(iso); }

inline void SetZone(const char* tz) {
  ::setenv("TZ", tz, 1);
  ::tzset();
}

class TimesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetZone("UTC");
    engine::WallClock::SetFixed(At("2026-12-24T10:00:00Z"));
    engine::Time::Reset();
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(
        0, "times", [](engine::Scene& s) { s.CreateObject("TimeManager")->AddComponent<TimeManager>(); });
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::WallClock::UseSystemClock();
    SetZone("UTC");
  }
  // A scene load: one more session.
  static TimeManager& LoadScene() {
    engine::SceneManager::LoadNow(0);
    return *TimeManager::Instance();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
  }
  storage_test::TempDataFolder m_Data;
};

}  // namespace times_test
