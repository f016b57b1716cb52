// Every text of the game's screens is big enough to read on the smallest phone screen the
// game supports (540x960): the canvas scales the interface, so a text authored too small
// in layout units ends up unreadable there.
#include <string>
#include <vector>

#include "Scenes/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

namespace {

class SmallPrint : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(540, 960);
    Scenes::RegisterAll();
    engine::SceneManager::LoadNow(Scenes::kGameplay);
    Step(3);
  }
};

TEST_F(SmallPrint, EveryTextIsAtLeastThirteenPixelsHighAt540x960) {
  std::vector<engine::ui::UIText*> texts;
  ActiveScene().FindAll(texts, true);
  ASSERT_GT(texts.size(), 20u);
  for (engine::ui::UIText* t : texts) {
    const float px = t->fontSize * engine::ui::CanvasScaleOf(t->gameObject());
    EXPECT_GE(px, 13.0f) << t->gameObject().name() << " \"" << t->text << "\"";
  }
}

// The video badges on the locked colours: a badge too small for its word would shrink it.
TEST_F(SmallPrint, TheVideoBadgesFitTheirWordAtAReadableSize) {
  std::vector<engine::ui::UIText*> texts;
  ActiveScene().FindAll(texts, true);
  int badges = 0;
  for (engine::ui::UIText* t : texts) {
    const engine::Transform* parent = t->transform().parent();
    if (!parent || parent->gameObject().name() != "RVBadge") continue;
    ++badges;
    const engine::Rect badge = engine::ui::WorldRectOf(parent->gameObject());
    EXPECT_GE(badge.height, 26.0f);
    const engine::Rect label = engine::ui::WorldRectOf(t->gameObject());
    t->Measure(engine::ui::CanvasScaleOf(t->gameObject()), label.width);
    EXPECT_GE(t->PixelSize(), 13.0f) << t->text;
  }
  EXPECT_GT(badges, 0);
}

}  // namespace
