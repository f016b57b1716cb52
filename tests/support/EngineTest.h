#pragma once
// The one base fixture: each test gets its own data folder and an engine reset to how a
// fresh process starts (engine::ResetEngineState), before and after. Helpers load a scene
// and step frames the way the game loop does. Tests that use the game derive TestWorld,
// which also resets the game's own class-level state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolder.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    char tmpl[] = "/tmp/spindle-test-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    ASSERT_NE(made, nullptr) << "cannot make a data folder for the test";
    m_Dir = made;
    engine::DataFolder::Set(m_Dir);
    engine::ResetEngineState();
  }
  void TearDown() override {
    engine::ResetEngineState();
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }

  // Loads a scene made by `build` at once, as build index `index`.
  static void Load(std::function<void(engine::Scene&)> build, int index = 1, std::string name = "test") {
    engine::SceneManager::Register(index, std::move(name), std::move(build));
    engine::SceneManager::LoadNow(index);
  }
  // An empty scene, loaded at once as build index 0.
  static void LoadEmpty(std::string name = "test") {
    Load([](engine::Scene&) {}, 0, std::move(name));
  }
  static engine::Scene& ActiveScene() { return *engine::SceneManager::Active(); }
  // Frames at 60 per second, the pointer and keys read once per frame as the backends do.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::GameLoop::RunFrame(kDt, kDt);
      engine::Input::BeginFrame();
    }
  }

  std::filesystem::path m_Dir;  // this test's data folder
};
