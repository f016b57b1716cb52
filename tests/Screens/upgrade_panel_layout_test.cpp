// The upgrade panel's layout: the row of the upgrade's name and factor pulses when an
// upgrade is bought, and all through the pulse it stays inside the panel.
#include <gtest/gtest.h>

#include "Economy/IncrementalData.h"
#include "Scenes/IdleScreensBuild.h"
#include "UI/IdleScreens.h"
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "support/TestWorld.h"

namespace {

// Builds the real idle screens on a canvas and measures their objects by name in world
// coordinates, frame by frame, while the upgrade row pulses. The view's events are static, so they
// are cleared on both sides of each test.
class UpgradePanelLayout : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    IncrementalView::ClearEvents();
    engine::Screen::SetSize(1080, 1920);
    Load([](engine::Scene& s) {
      auto* canvas = engine::ui::UIFactory::CreateCanvas(s, "MainMenu", 20);
      Scenes::BuildIdleScreens(s, &canvas->transform());
    });
    Step(2);
  }
  void TearDown() override {
    IncrementalView::ClearEvents();
    TestWorld::TearDown();
  }
  static engine::Rect RectOf(const char* name) {
    engine::GameObject* obj = ActiveScene().FindObject(name);
    // A missing object fails the test but still yields an empty rectangle, because a fatal
    // assertion cannot be used in a function that returns a value.
    EXPECT_NE(obj, nullptr) << name;
    return obj ? engine::ui::WorldRectOf(*obj) : engine::Rect{};
  }
  static bool Inside(const engine::Rect& in, const engine::Rect& out) {
    // Slack for float rounding: an edge 0.005 outside still counts as inside, one 0.02 outside
    // does not.
    constexpr float e = 0.01f;
    return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
           in.y + in.height <= out.y + out.height + e;
  }
};

TEST_F(UpgradePanelLayout, TheNameAndFactorRowStaysInsideThePanelAllThroughItsPulse) {
  IncrementalView* view = IncrementalView::Instance();
  ASSERT_NE(view, nullptr);
  IncrementalBaseData d;
  d.id = "Money Multiplier";
  d.factor = 1.25f;
  d.price = 50;
  // Fills in the texts without a pulse, so that the width measured next is the resting one.
  view->Refresh(d, false);
  Step();
  const float restWidth = RectOf("FactorPanel").width;
  view->Refresh(d, true);
  float widest = 0;
  int rowOut = 0, textOut = 0, overlaps = 0;
  // Sixty frames are one second, which must cover the whole pulse, since the last check expects
  // the row back at rest.
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const engine::Rect panel = RectOf("IncrementalView"), row = RectOf("FactorPanel");
    const engine::Rect name = RectOf("UpgradeName"), factor = RectOf("UpgradeFactor");
    widest = std::max(widest, row.width);
    // Failures are summed as 0 or 1 per frame, so a bad layout gives one message with a frame
    // count, not sixty messages.
    rowOut += !Inside(row, panel);
    textOut += !Inside(name, row) + !Inside(factor, row);
    overlaps += name.x + name.width > factor.x + 0.01f;
  }
  EXPECT_EQ(rowOut, 0) << "frames with the row sticking out of the panel";
  EXPECT_EQ(textOut, 0) << "texts sticking out of the row";
  EXPECT_EQ(overlaps, 0) << "frames with the name over the factor";
  // Without this check a row that never pulsed would pass all the containment checks above.
  EXPECT_GT(widest, restWidth * 1.15f) << "the row pulsed";
  EXPECT_FLOAT_EQ(RectOf("FactorPanel").width, restWidth) << "and came back";
}

}  // namespace
