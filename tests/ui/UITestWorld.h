#pragma once
// An empty scene on a 540x960 screen (the base fixture's reset size) with helpers that touch
// the screen at layout coordinates (the 1080x1920 reference), stepped like the game loop does.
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
#include "support/EngineTest.h"

namespace ui_test {

class UITestWorld : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadEmpty("ui test");
  }

  static engine::Scene& S() { return *engine::SceneManager::Active(); }
  static engine::ui::Canvas* NewCanvas(int order = 0) {
    return engine::ui::UIFactory::CreateCanvas(S(), "Canvas", order);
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
