#pragma once
// A scene with a clock keeper (the countdowns run on it), a canvas and a menu manager,
// on the game's fixture, with helpers that touch the screen at layout coordinates and a
// stand-in advert that ends when the test says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TandryPackages/Tech/Buttons/ButtonHandler.h"
#include "TandryPackages/Tech/Times/TimeManager.h"
#include "UI/MenusManager.h"
#include "engine/core/Input.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "support/TestWorld.h"

namespace buttons_test {

// Holds each advert until the test finishes it.
struct HeldAdvert : engine::AdvertPresenter {
  std::vector<std::function<void(bool)>> open;
  void Present(bool, std::function<void(bool)> finished) override { open.push_back(std::move(finished)); }
  void Finish(bool watched) {
    auto f = std::move(open.front());
    open.erase(open.begin());
    f(watched);
  }
};

class ButtonsFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    MenusManager::ClearEvents();
    Load([this](engine::Scene& s) {
      s.CreateObject("TimeManager")->AddComponent<TandryPackages::Tech::Times::TimeManager>();
      menus = s.CreateObject("Menus")->AddComponent<MenusManager>();
      menus->m_BlackFade = s.CreateObject("Black")->AddComponent<engine::ui::UIImage>();
      canvas = engine::ui::UIFactory::CreateCanvas(s, "Canvas", 0);
    });
    Step();
  }

  static engine::Scene& S() { return *engine::SceneManager::Active(); }

  // A 400x200 button centred at (540, 960) in layout units.
  engine::ui::Button* MakeButton(const char* name = "Button") {
    auto* b =
        engine::ui::UIFactory::CreateButton(S(), name, &canvas->transform(), "Go", {400, 200}, {0.2f, 0.6f, 1, 1});
    engine::ui::UIFactory::RectOf(*b).Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    return b;
  }
  template <class H>
  H* MakeHandler(const char* name = "Button") {
    engine::ui::Button* b = MakeButton(name);
    auto* h = b->gameObject().AddComponent<H>();
    h->button = b;
    return h;
  }

  static engine::Vector2 Px(float lx, float ly) {
    const float s = static_cast<float>(engine::Screen::width()) / 1080.0f;
    return {lx * s, ly * s};
  }
  static void Press(float lx = 540, float ly = 960) {
    engine::Input::SetPointer(Px(lx, ly), true);
    Step();
  }
  static void Release(float lx = 540, float ly = 960) {
    engine::Input::SetPointer(Px(lx, ly), false);
    Step();
  }
  static void Tap(float lx = 540, float ly = 960) {
    Press(lx, ly);
    Release(lx, ly);
  }

  std::shared_ptr<HeldAdvert> HoldAdverts() {
    auto held = std::make_shared<HeldAdvert>();
    engine::Sdk::SetPresenter(held);
    return held;
  }

  MenusManager* menus = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace buttons_test
