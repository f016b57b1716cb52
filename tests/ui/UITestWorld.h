#pragma once
// An empty scene on a 540x960 screen with helpers that touch the screen at layout
// coordinates (the 1080x1920 reference), stepped like the game loop does.
#include <gtest/gtest.h>

#include "engine/animation/Tween.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"

namespace ui_test {

class UITestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Sdk::Reset();
    engine::ui::UIEventSystem::Reset();
    engine::Screen::SetSize(540, 960);
    engine::SceneManager::Register(0, "ui test", [](engine::Scene&) {});
    engine::SceneManager::LoadNow(0);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Tweens::KillAll();
    engine::Input::Reset();
    engine::ui::UIEventSystem::Reset();
    engine::Screen::SetSize(540, 960);
  }

  static engine::Scene& S() { return *engine::SceneManager::Active(); }
  static engine::ui::Canvas* NewCanvas(int order = 0) {
    return engine::ui::UIFactory::CreateCanvas(S(), "Canvas", order);
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
      engine::Input::BeginFrame();
    }
  }
  // Screen pixels of a layout point for the current screen (9:16 screens).
  static engine::Vector2 Px(float lx, float ly) {
    const float s = static_cast<float>(engine::Screen::width()) / 1080.0f;
    return {lx * s, ly * s};
  }
  static void Press(float lx, float ly) {
    engine::Input::SetPointer(Px(lx, ly), true);
    Step();
  }
  static void MoveTo(float lx, float ly) {
    engine::Input::SetPointer(Px(lx, ly), true);
    Step();
  }
  static void Release(float lx, float ly) {
    engine::Input::SetPointer(Px(lx, ly), false);
    Step();
  }
  static void Tap(float lx, float ly) {
    Press(lx, ly);
    Release(lx, ly);
  }
};

}  // namespace ui_test
