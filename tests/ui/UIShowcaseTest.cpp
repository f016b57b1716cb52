// A whole screen built from the stock controls and written as a picture, so the look can
// be checked by eye (the file lands in the test temp folder, /tmp by default).
#include <gtest/gtest.h>

#include <string>

#include "UITestWorld.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UIShowcase : public ui_test::UITestWorld {
 protected:
  // Everything hangs from one canvas, in layout units. Place() takes an anchor, which is also the
  // point of the rect that the offset moves, then the size. Later siblings cover earlier ones, so
  // the background is made first.
  void Build() {
    Canvas* c = NewCanvas();
    Transform* root = &c->transform();
    UIImage* bg = UIFactory::CreatePanel(S(), "Background", root, {0.16f, 0.11f, 0.09f, 1});
    UIFactory::RectOf(*bg).Stretch();
    UIImage* glow = UIFactory::CreatePanel(S(), "Glow", root, {0.98f, 0.78f, 0.45f, 0.08f}, 500);
    UIFactory::RectOf(*glow).Place({0.5f, 0.5f}, {0, 300}, {1000, 1000});
    glow->raycastTarget = false;

    // Money pill, top right.
    UIImage* pill = UIFactory::CreatePanel(S(), "Money", root, {0, 0, 0, 0.35f}, 50);
    // Held to the top right corner, with the offset pointing inwards: the right edge is at 1080 -
    // 40 = 1040, the top at 1920 - 50 = 1870.
    UIFactory::RectOf(*pill).Place({1, 1}, {-40, -50}, {300, 100});
    UIImage* coin = UIFactory::CreatePanel(S(), "Coin", &pill->transform(), {1.0f, 0.78f, 0.18f, 1}, 35);
    UIFactory::RectOf(*coin).Place({0, 0.5f}, {15, 0}, {70, 70});
    coin->borderWidth = 6;
    coin->borderColor = {0.85f, 0.55f, 0.1f, 1};
    UIText* money = UIFactory::CreateLabel(S(), "Amount", &pill->transform(), "12.5K", 54);
    // The box runs from 90 to 270 in the 300 wide pill, clear of the coin, which ends at 85.
    UIFactory::RectOf(*money).Place({1, 0.5f}, {-30, 0}, {180, 90});
    money->alignment = TextAlign::Right;

    UIText* title = UIFactory::CreateLabel(S(), "Title", root, "LEVEL 12", 130, {1, 0.95f, 0.85f, 1});
    UIFactory::RectOf(*title).Place({0.5f, 1}, {0, -200}, {1000, 180});
    title->outline = true;
    title->outlineColor = {0.35f, 0.18f, 0.08f, 1};
    title->outlineWidth = 8;
    UIText* sub = UIFactory::CreateLabel(S(), "Subtitle", root, "Perfect shape!", 60, {1, 0.8f, 0.4f, 1});
    UIFactory::RectOf(*sub).Place({0.5f, 1}, {0, -350}, {1000, 100});

    // Accuracy ring.
    UIImage* track = UIFactory::CreatePanel(S(), "Ring Track", root, {1, 1, 1, 0.1f}, 180);
    UIFactory::RectOf(*track).Place({0.5f, 0.5f}, {0, 270}, {340, 340});
    UIImage* ring = UIFactory::CreatePanel(S(), "Ring", &track->transform(), {0.38f, 0.85f, 0.45f, 1}, 180);
    UIFactory::RectOf(*ring).Stretch();
    // The "87%" label below is a separate string, so the two have to be changed together.
    ring->fillAmount = 0.87f;
    // An opaque disc in the background's colour turns the filled disc into a ring. It must be made
    // after the ring to cover it, and its colour has to follow the background's.
    UIImage* hole = UIFactory::CreatePanel(S(), "Hole", &track->transform(), {0.16f, 0.11f, 0.09f, 1}, 150);
    // Inset by 32 on each side, the hole is 340 - 64 = 276 across and leaves a band 32 wide.
    UIFactory::RectOf(*hole).Stretch(32);
    UIText* pct = UIFactory::CreateLabel(S(), "Percent", &track->transform(), "87%", 96);
    (void)pct;

    // Reward row laid out by a group.
    RectTransform* row = UIFactory::CreateRect(S(), "Rewards", root, {900, 150});
    row->Place({0.5f, 0.5f}, {0, 20}, {900, 150});
    LayoutGroup* lg = row->gameObject().AddComponent<LayoutGroup>();
    lg->direction = LayoutDirection::Horizontal;
    lg->spacing = 30;
    // Three chips of 220 and two gaps of 30 take 720 of the 900, so centring leaves 90 at each
    // end.
    lg->alignAlong = LayoutAlign::Center;
    const Color chips[] = {{0.95f, 0.45f, 0.35f, 1}, {0.35f, 0.6f, 0.95f, 1}, {0.95f, 0.75f, 0.3f, 1}};
    const char* chipText[] = {"+250", "x2", "NEW"};
    for (int i = 0; i < 3; ++i) {
      UIImage* chip = UIFactory::CreatePanel(S(), "Chip", &row->transform(), chips[i], 36);
      UIFactory::RectOf(*chip).sizeDelta = {220, 150};
      chip->shadowColor = {0, 0, 0, 0.35f};
      chip->shadowOffset = {0, -10};
      UIText* t = UIFactory::CreateLabel(S(), "Chip Text", &chip->transform(), chipText[i], 60);
      t->outline = true;
      t->outlineColor = {0, 0, 0, 0.35f};
    }
    // Comes after the loop because the chips must be children before the group can place them; the
    // loop sets only their sizes.
    lg->Rebuild();

    Slider* slider = UIFactory::CreateSlider(S(), "Sponge", root, {700, 34}, {1, 1, 1, 0.18f}, {1.0f, 0.65f, 0.2f, 1});
    UIFactory::RectOf(*slider).Place({0.5f, 0.5f}, {0, -200}, {700, 34});
    slider->SetValue(0.6f);
    UIText* sliderLabel =
        UIFactory::CreateLabel(S(), "Sponge Label", root, "Sponge size", 44, {1, 1, 1, 0.8f}, FontStyle::Regular);
    UIFactory::RectOf(*sliderLabel).Place({0.5f, 0.5f}, {0, -130}, {700, 60});

    Toggle* sound = UIFactory::CreateToggle(S(), "Sound", root, "Sound", 80, {1, 1, 1, 0.9f}, {0.38f, 0.85f, 0.45f, 1});
    UIFactory::RectOf(*sound).Place({0.5f, 0.5f}, {-230, -300}, {400, 80});
    sound->SetIsOn(true);
    Toggle* buzz = UIFactory::CreateToggle(S(), "Buzz", root, "Haptics", 80, {1, 1, 1, 0.9f}, {0.38f, 0.85f, 0.45f, 1});
    UIFactory::RectOf(*buzz).Place({0.5f, 0.5f}, {230, -300}, {400, 80});

    Button* go = UIFactory::CreateButton(S(), "Continue", root, "CONTINUE", {640, 170}, {0.3f, 0.78f, 0.38f, 1});
    // The buttons stack up from the bottom edge: skip 45 to 145, reward 170 to 340, this one 370
    // to 540. The test samples height 455, the middle of this one, so the two move together.
    UIFactory::RectOf(*go).Place({0.5f, 0}, {0, 370}, {640, 170});
    Button* reward = UIFactory::CreateButton(S(), "Reward", root, "x3 REWARD", {640, 170}, {1.0f, 0.6f, 0.15f, 1});
    UIFactory::RectOf(*reward).Place({0.5f, 0}, {0, 170}, {640, 170});
    Button* skip = UIFactory::CreateButton(S(), "Skip", root, "No thanks", {360, 100}, {1, 1, 1, 0.12f});
    UIFactory::RectOf(*skip).Place({0.5f, 0}, {0, 45}, {360, 100});
    // The face is only 12% opaque, so a shadow would show through it.
    skip->gameObject().GetComponent<UIImage>()->shadowColor = Color::Clear();
    skip->interactable = true;
  }
};

}  // namespace

TEST_F(UIShowcase, WritesTheScreenAtTwoResolutions) {
  Build();
  Step(2);
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    // No Step() follows the resize, so Draw() has to lay the same scene out for the new size by
    // itself.
    Screen::SetSize(w, h);
    Image screen(w, h);
    UIRenderer::Get().Draw(screen);
    const std::string path = ::testing::TempDir() + "spindle_ui_showcase_" + std::to_string(w) + ".png";
    EXPECT_TRUE(screen.SavePng(path)) << path;
    // The continue button's face is its green, under its label's edge.
    const Color32 face = screen.GetPixel(w / 2 - w * 250 / 1080, h * 455 / 1920);
    // The sample is layout point (290, 455), 70 units in from the button's left edge at 220; on
    // the 540 wide screen that is pixel (145, 227). The face colour gives about 77 red and 199
    // green, so 150 leaves some room.
    EXPECT_GT(face.g, face.r);
    EXPECT_GT(face.g, 150);
  }
}
