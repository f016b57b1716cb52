#pragma once
// A clean run for one test: its own data folder, reset clocks and statics, and helpers
// to build a scene and step frames the way the game loop does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "Game/GameManager.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/spindle-test-XXXXXX";
    m_Dir = mkdtemp(tmpl);
    engine::DataFolder::Set(m_Dir);
    engine::Settings::Reload();
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Sdk::Reset();
    GameManager::ClearEvents();
    GameManager::s_GamesPlayed = 0;
    GameManager::s_Restarted = false;
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Settings::Reload();
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }
  // Loads a scene made by `build` as scene 1.
  void Load(std::function<void(engine::Scene&)> build) {
    engine::SceneManager::Register(1, "test", std::move(build));
    engine::SceneManager::LoadNow(1);
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
      engine::Input::BeginFrame();
    }
  }
  std::filesystem::path m_Dir;
};
