// Anchored rects: where elements land in layout units, and in pixels on screens of
// different sizes and shapes.
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UITestWorld;

namespace {

// Checks how anchors, pivot, offset and size become a rect inside a parent, and how the canvas
// scale turns layout units into screen pixels. Tests read LayoutRect for units or WorldRect for
// pixels and compare within 0.001. The y axis runs upwards, so an anchor of 1 is the top edge. No
// frames are stepped, so a resize has to show in the very next read, and the layout group is
// rebuilt by hand.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// The table fills these fields by position, so their order must match its rows.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // in a 1000 x 2000 parent at (0, 0)
};

}  // namespace

class RectOnScreens : public UITestWorld {};

TEST_F(RectOnScreens, AnchorsPivotAndSizeInTheParentRect) {
  // Size is the parent's size times the anchor span, plus sizeDelta; the pivot then lands on the
  // anchor point plus the offset. In the top-left row the top edge is 2000 - 30 = 1970, so y is
  // 1970 - 100 = 1870. In the inset row the width is 1000 - 40 = 960, centred on 500, so x is 20.
  const AnchorCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 950, 200, 100}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1870, 200, 100}},
      {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 50}, {200, 100}, {800, 0, 200, 100}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 960, 1940}},
      {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1850, 1000, 150}},
      {"stretch moved by the pivot offset", {0, 0}, {1, 0.5f}, {0, 0}, {10, 10}, {0, 0}, {10, 10, 1000, 1000}},
  };
  GameObject* obj = S().CreateObject("e");
  RectTransform* rt = obj->AddComponent<RectTransform>();
  // One element serves every case, so each pass sets all five values; one left out would carry
  // over from the previous row.
  for (const AnchorCase& c : cases) {
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    ExpectRect(rt->RectIn({0, 0, 1000, 2000}), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
  }
}

TEST_F(RectOnScreens, NestedRectsScaleUniformlyWithTheScreen) {
  Canvas* canvas = NewCanvas();
  RectTransform* panel = UIFactory::CreateRect(S(), "panel", &canvas->transform());
  panel->Place({0.5f, 0}, {0, 100}, {800, 400});  // bottom-centre panel
  RectTransform* badge = UIFactory::CreateRect(S(), "badge", &panel->transform());
  // The panel's top-right corner is (940, 500). Ten units in, with that corner as the pivot too,
  // the badge ends at (930, 490) and so starts at (830, 430).
  badge->Place({1, 1}, {-10, -10}, {100, 60});  // inside its top-right corner

  // The layout does not depend on the screen; pixels are layout units times one factor.
  ExpectRect(panel->LayoutRect(), 140, 100, 800, 400, "panel layout");
  ExpectRect(badge->LayoutRect(), 830, 430, 100, 60, "badge layout");
  ExpectRect(badge->WorldRect(), 415, 215, 50, 30, "badge at 540x960");

  Screen::SetSize(1080, 1920);
  ExpectRect(badge->LayoutRect(), 830, 430, 100, 60, "badge layout at full size");
  ExpectRect(badge->WorldRect(), 830, 430, 100, 60, "badge at 1080x1920");
}

TEST_F(RectOnScreens, OtherAspectsKeepShapesAndReachTheEdges) {
  Canvas* canvas = NewCanvas();
  RectTransform* topBar = UIFactory::CreateRect(S(), "top", &canvas->transform());
  topBar->anchorMin = {0, 1};
  topBar->anchorMax = {1, 1};
  topBar->pivot = {0.5f, 1};
  topBar->sizeDelta = {0, 200};
  RectTransform* square = UIFactory::CreateRect(S(), "square", &canvas->transform(), {300, 300});

  // A taller phone: the width decides the scale, the layout grows in height.
  Screen::SetSize(600, 1300);
  // 600/1080 is about 0.556 and 1300/1920 about 0.677; the smaller is the scale, which makes the
  // canvas 2340 units high.
  const float s = 600.0f / 1080.0f;
  ExpectRect(canvas->LayoutRect(), 0, 0, 1080, 1300 / s, "taller canvas");
  ExpectRect(topBar->WorldRect(), 0, 1300 - 200 * s, 600, 200 * s, "top bar on the taller phone");
  const Rect sq = square->WorldRect();
  EXPECT_NEAR(sq.width, sq.height, 1e-3f) << "a square stays square";
  EXPECT_NEAR(sq.Center().x, 300, 1e-3f);
  EXPECT_NEAR(sq.Center().y, 650, 1e-3f);

  // A wider window: the height decides, the layout grows in width.
  Screen::SetSize(1200, 960);
  // 960/1920 = 0.5 is now smaller than 1200/1080, so the canvas is 2400 units wide and the
  // 200-unit bar takes 100 pixels below the top edge at 960.
  EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-6f);
  ExpectRect(topBar->WorldRect(), 0, 860, 1200, 100, "top bar in a wide window");
}

TEST_F(RectOnScreens, ObjectScaleGrowsTheRectAboutItsPivotAndCarriesToChildren) {
  Canvas* canvas = NewCanvas();
  Screen::SetSize(1080, 1920);
  RectTransform* box = UIFactory::CreateRect(S(), "box", &canvas->transform(), {200, 100});
  RectTransform* child = UIFactory::CreateRect(S(), "child", &box->transform());
  child->Stretch();
  // The pivot at (540, 960) stays put while the size halves to 100 x 50, so x is 540 - 50 and y is
  // 960 - 25.
  box->transform().setLocalScale({0.5f, 0.5f, 1});
  ExpectRect(box->WorldRect(), 490, 935, 100, 50, "scaled about the centre");
  ExpectRect(child->WorldRect(), 490, 935, 100, 50, "child follows");
}

TEST_F(RectOnScreens, ElementsOutsideACanvasHaveNoRect) {
  RectTransform* loose = UIFactory::CreateRect(S(), "loose", nullptr);
  ExpectRect(loose->WorldRect(), 0, 0, 0, 0, "no canvas");
}

TEST_F(RectOnScreens, LayoutGroupStacksActiveChildrenFromTheTop) {
  Canvas* canvas = NewCanvas();
  RectTransform* column = UIFactory::CreateRect(S(), "column", &canvas->transform(), {600, 1000});
  LayoutGroup* group = column->gameObject().AddComponent<LayoutGroup>();
  group->direction = LayoutDirection::Vertical;
  group->spacing = 20;
  group->padding = {10, 10, 30, 0};
  RectTransform* a = UIFactory::CreateRect(S(), "a", &column->transform(), {200, 100});
  RectTransform* hidden = UIFactory::CreateRect(S(), "hidden", &column->transform(), {200, 500});
  RectTransform* b = UIFactory::CreateRect(S(), "b", &column->transform(), {300, 50});
  // This has to come before Rebuild: if the element counted, its 500 units would push b down and
  // add to the preferred length.
  hidden->gameObject().SetActive(false);
  group->Rebuild();
  // Column top at 460 + 1000 = 1460; children centred across (column x 240..840).
  ExpectRect(a->LayoutRect(), 440, 1460 - 30 - 100, 200, 100, "first");
  ExpectRect(b->LayoutRect(), 390, 1460 - 30 - 100 - 20 - 50, 300, 50, "second skips the inactive one");
  EXPECT_NEAR(group->PreferredLength(), 30 + 100 + 20 + 50, 1e-4f);

  group->direction = LayoutDirection::Horizontal;
  // Across a row, Start means the bottom edge, y 460 with a bottom padding of 0; the top padding
  // of 30 has no effect here.
  group->alignAcross = LayoutAlign::Start;
  group->Rebuild();
  ExpectRect(a->LayoutRect(), 240 + 10, 460, 200, 100, "row first");
  ExpectRect(b->LayoutRect(), 240 + 10 + 200 + 20, 460, 300, 50, "row second");
}
