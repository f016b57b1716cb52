// What the interface puts on the screen: order, opacity, radial fills, labels that follow
// their text, the hook after the cameras, and no heap traffic once warmed up.
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIRenderer.h"
#include "render/PixelDiff.h"
#include "support/HeapCounter.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Draws straight into a CPU image, without cameras or the scene renderer, and checks single
// pixels. The image is half the size of the 1080x1920 layout, so layout x 340 is pixel column 170.
class UIDraw : public ui_test::UITestWorld {
 protected:
  Image screen{540, 960};
  // Each call starts again from opaque black. Without the fill, pixels of an earlier draw would
  // stay and the checks that something draws nothing would fail.
  void Draw() {
    screen.Fill({0, 0, 0, 255});
    UIRenderer::Get().Draw(screen);
  }
  // The pixel at a layout point.
  Color32 At(float lx, float ly) const {
    // Takes layout units, with y growing upwards. The casts drop the fraction, so a point on an
    // edge may read either neighbour; the tests sample well inside or outside a shape.
    const Vector2 p = Px(lx, ly);
    return screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  UIImage* FullPanel(Transform* parent, Color c) {
    UIImage* img = UIFactory::CreatePanel(S(), "panel", parent, c);
    UIFactory::RectOf(*img).Stretch();
    return img;
  }
  // Looks at red only and needs more than 128, so white shapes count, green and blue ones do not,
  // and faint antialiased edge pixels are left out.
  int LitPixels() const {
    int n = 0;
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) n += screen.GetPixel(x, y).r > 128;
    return n;
  }
};

}  // namespace

TEST_F(UIDraw, CanvasesDrawBySortingOrderAndGroupsFadeTheirBranch) {
  Canvas* top = NewCanvas(3);
  Canvas* bottom = NewCanvas(1);
  UIImage* red = FullPanel(&top->transform(), {1, 0, 0, 1});
  // Replaces the stretch set by FullPanel. With the right half uncovered, one frame shows the
  // upper canvas at x 100 and the lower one at x 900.
  UIFactory::RectOf(*red).Place({0, 0}, {0, 0}, {540, 1920});  // left half only
  FullPanel(&bottom->transform(), {0, 0, 1, 1});
  Draw();
  EXPECT_EQ(At(100, 960), (Color32{255, 0, 0, 255})) << "order 3 over order 1 although made first";
  EXPECT_EQ(At(900, 960), (Color32{0, 0, 255, 255}));

  // Groups multiply down the branch: 0.5 * 0.5 of white over black.
  CanvasGroup* outer = top->gameObject().AddComponent<CanvasGroup>();
  // This group sits on the canvas object and the inner one on the image's own object, and both
  // count: 255 * 0.5 * 0.5 = 63.75, read as 64 give or take 1 for rounding.
  outer->alpha = 0.5f;
  red->color = Color::White();
  CanvasGroup* inner = red->gameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  bottom->gameObject().SetActive(false);
  Draw();
  EXPECT_NEAR(At(100, 960).r, 64, 1);
  EXPECT_EQ(At(900, 960), (Color32{0, 0, 0, 255})) << "an inactive canvas draws nothing";

  red->setEnabled(false);
  Draw();
  EXPECT_EQ(At(100, 960), (Color32{0, 0, 0, 255})) << "a disabled image draws nothing";
}

TEST_F(UIDraw, RadialFillSweepsFromItsStartAngle) {
  Canvas* c = NewCanvas();
  // The last argument is the corner radius. At 300 on a 600 square the corners meet and the panel
  // becomes a full disc.
  UIImage* ring = UIFactory::CreatePanel(S(), "ring", &c->transform(), Color::White(), 300);
  UIFactory::RectOf(*ring).sizeDelta = {600, 600};
  ring->fillAmount = 0.5f;  // from the top, clockwise: the right half
  Draw();
  EXPECT_GT(At(540 + 200, 960).r, 250);
  EXPECT_LT(At(540 - 200, 960).r, 5);
  // The point is in the filled right half, so only the corner rounding can make it dark: it lies
  // about 410 units from the centre, beyond the radius of 300.
  EXPECT_LT(At(540 + 290, 960 + 290).r, 5) << "the round corners are cut";

  ring->fillClockwise = false;
  ring->fillAmount = 0.25f;  // from the top, anticlockwise: the upper-left quarter
  Draw();
  // The sampled points are 150 units off on both axes, about 212 from the centre, so they are
  // inside the disc and each stands for one quarter.
  EXPECT_GT(At(540 - 150, 960 + 150).r, 250);
  EXPECT_LT(At(540 + 150, 960 + 150).r, 5);
  EXPECT_LT(At(540 - 150, 960 - 150).r, 5);

  // More than half a turn: clockwise from the right (down first), three quarters leave
  // the upper-right quarter empty.
  ring->fillClockwise = true;
  ring->fillStartAngle = 0;
  // 270 degrees cover the lower right, lower left and upper left in that order. A sector wider
  // than 180 degrees is no longer the overlap of two half planes, so the smaller fills above do
  // not cover this case.
  ring->fillAmount = 0.75f;
  Draw();
  EXPECT_GT(At(540 + 150, 960 - 150).r, 250);
  EXPECT_GT(At(540 - 150, 960 - 150).r, 250);
  EXPECT_GT(At(540 - 150, 960 + 150).r, 250);
  EXPECT_LT(At(540 + 150, 960 + 150).r, 5);

  ring->fillAmount = 0;
  Draw();
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(UIDraw, LabelsFollowTheirTextAndSize) {
  Canvas* c = NewCanvas();
  UIText* label = UIFactory::CreateLabel(S(), "label", &c->transform(), "1", 120);
  Draw();
  const int one = LitPixels();
  // Stops the test here if nothing was drawn, because the ratios below mean nothing against a
  // count of zero.
  ASSERT_GT(one, 0);
  // Only the field is assigned and no call follows, so the next Draw has to notice the new text by
  // itself. The same goes for the font size below.
  label->text = "1000";
  Draw();
  const int thousand = LitPixels();
  EXPECT_GT(thousand, one * 3) << "a changed text is laid out again";
  label->fontSize = 60;
  Draw();
  // Half the font size leaves about a quarter of the lit area, so the limit of one half has room
  // for rounding and antialiasing.
  EXPECT_LT(LitPixels(), thousand / 2) << "a changed size is laid out again";

  // Shrink to fit keeps a long text inside its rect.
  label->text = "A much longer line of text than fits";
  label->fontSize = 120;
  label->shrinkToFit = true;
  // Centred and 400 wide, the rect covers layout x 340 to 740, which is pixel columns 170 to 370.
  UIFactory::RectOf(*label).Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  Draw();
  // Watches columns 147 and 393, about 23 pixels outside the rect on either side, over the full
  // height. Text running out sideways would have to cross one of them.
  for (int y = 0; y < screen.Height(); ++y) {
    EXPECT_EQ(screen.GetPixel(static_cast<int>(Px(300, 0).x) - 3, y).r, 0) << "row " << y;
    EXPECT_EQ(screen.GetPixel(static_cast<int>(Px(780, 0).x) + 3, y).r, 0) << "row " << y;
  }
  // Without this, a label that vanished altogether would pass the column checks.
  EXPECT_GT(LitPixels(), 0);
}

TEST_F(UIDraw, TheSceneRendererDrawsTheInterfaceAfterTheCameras) {
  Canvas* c = NewCanvas();
  FullPanel(&c->transform(), {0, 1, 0, 1});
  RenderTarget target(540, 960);
  // The target starts black, so the green read below can only come from the interface drawn within
  // RenderAll.
  target.Clear(Color::Black());
  SceneRenderer::Get().RenderAll(target);
  EXPECT_EQ(target.ColorImage().GetPixel(270, 480), (Color32{0, 255, 0, 255}));
}

// A picture handed to RenderAll goes under everything, as if it had been copied into the
// screen first: the interface over it, the picture wherever the interface leaves it.
TEST_F(UIDraw, TheSceneRendererDrawsTheInterfaceOverTheUnderlay) {
  Canvas* c = NewCanvas();
  UIImage* panel = UIFactory::CreatePanel(S(), "panel", &c->transform(), {0, 1, 0, 1}, 0);
  // Covers 100x150 pixels around the centre, so pixel (270, 480) is under the panel and (10, 900)
  // is far outside it.
  UIFactory::RectOf(*panel).Place({0.5f, 0.5f}, {0, 0}, {200, 300});
  Image underlay(540, 960);
  // Red follows x and green follows y, so a shifted or flipped picture would show in the
  // comparison. Pixel (10, 900) holds red 10 and green 900 % 253 = 141.
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x)
      underlay.Row(y)[x] = Color32{static_cast<uint8_t>(x % 251), static_cast<uint8_t>(y % 253), 90, 255};
  RenderTarget given(540, 960), copied(540, 960);
  // This target never holds the picture itself; it can only get it through the RenderAll argument,
  // while the other has it copied in beforehand.
  given.Clear(Color::Black());
  copied.ColorImage() = underlay;
  SceneRenderer::Get().RenderAll(given, &underlay);
  SceneRenderer::Get().RenderAll(copied);
  EXPECT_EQ(given.ColorImage().GetPixel(270, 480), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(given.ColorImage().GetPixel(10, 900), underlay.GetPixel(10, 900));
  EXPECT_EQ(given.ColorImage(), copied.ColorImage());
}

TEST_F(UIDraw, FramesAllocateNothingOnceWarm) {
  if (!heap_counter::Available()) GTEST_SKIP() << "the sanitizer owns malloc";
  Canvas* c = NewCanvas();
  UIImage* bg = FullPanel(&c->transform(), {0.1f, 0.1f, 0.15f, 1});
  bg->raycastTarget = false;
  UIFactory::CreateButton(S(), "play", &c->transform(), "Play", {500, 160}, {0.2f, 0.7f, 0.3f, 1});
  Slider* slider = UIFactory::CreateSlider(S(), "slider", &c->transform(), {700, 36}, Color::White(), {1, 0.6f, 0, 1});
  // An offset of -400 from the centre puts the slider at layout y 560, spanning x 190 to 890. The
  // press and moves below use that height and stay in that span, so the value is never clamped.
  UIFactory::RectOf(*slider).Place({0.5f, 0.5f}, {0, -400}, {700, 36});
  UIImage* ring = UIFactory::CreatePanel(S(), "ring", &c->transform(), Color::White(), 100);
  UIFactory::RectOf(*ring).Place({0.5f, 1}, {0, -300}, {200, 200});
  ring->fillAmount = 0.3f;
  UIText* outlined = UIFactory::CreateLabel(S(), "title", &c->transform(), "Spindle 123", 90);
  outlined->outline = true;
  UIFactory::RectOf(*outlined).Place({0.5f, 1}, {0, -100}, {900, 150});
  UIFactory::CreateToggle(S(), "sound", &c->transform(), "Sound", 90, Color::White(), Color::Black());
  RectTransform* viewport = UIFactory::CreateRect(S(), "viewport", &c->transform(), {400, 300});
  viewport->gameObject().AddComponent<UIRectMask>();
  UIFactory::CreateButton(S(), "clipped", &viewport->transform(), "Half", {500, 160}, {0.9f, 0.3f, 0.3f, 1});

  // Warm-up: glyph caches, buffers; a drag on the slider so its path is warm too.
  Press(540, 560);
  for (int i = 0; i < 3; ++i) {
    MoveTo(400.0f + static_cast<float>(i) * 10, 560);
    Draw();
  }
  // The count covers the whole process, so all building and warming up has to be done before this
  // line.
  heap_counter::Start();
  for (int i = 0; i < 5; ++i) {
    MoveTo(450.0f + static_cast<float>(i) * 20, 560);  // the slider moves each frame
    Draw();
  }
  // Stop comes before the release and the check, so whatever those allocate stays out of the
  // count.
  const long allocations = heap_counter::Stop();
  Release(540, 560);
  EXPECT_EQ(allocations, 0);
}

TEST_F(UIDraw, SpritesShowTheirPartOfTheTextureAndBadOnesAreRefused) {
  Canvas* c = NewCanvas();
  UIImage* img = FullPanel(&c->transform(), Color::White());
  // A 2x1 texture: red on the left, green on the right; the sprite is the right pixel.
  auto tex = std::make_shared<Texture>(Image(2, 1), FilterMode::Point);
  tex->GetImage().SetPixel(0, 0, {255, 0, 0, 255});
  tex->GetImage().SetPixel(1, 0, {0, 255, 0, 255});
  // The numbers are x, y, width and height in texture pixels. With point filtering the red
  // neighbour cannot blend in, so any red on the panel would mean the wrong part was used.
  auto sprite = std::make_shared<Sprite>(Sprite{"green", tex, 1, 0, 1, 1});
  img->SetSprite(sprite);
  Draw();
  EXPECT_EQ(At(100, 100), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(1000, 1800), (Color32{0, 255, 0, 255}));

  // Starts at column 1 and is 2 wide, so it would end at column 3 of a texture that has only 2.
  // The image keeps the green sprite set before.
  auto outside = std::make_shared<Sprite>(Sprite{"outside", tex, 1, 0, 2, 1});
  img->SetSprite(outside);
  Draw();
  EXPECT_EQ(At(100, 100), (Color32{0, 255, 0, 255})) << "the refused sprite changed nothing";
}

TEST_F(UIDraw, AMaskedViewShowsOnlyWhatIsInsideIt) {
  Canvas* c = NewCanvas();
  RectTransform* viewport = UIFactory::CreateRect(S(), "viewport", &c->transform());
  viewport->Place({0.5f, 0.5f}, {0, 0}, {400, 400});  // layout 340..740 both ways (y 760..1160)
  viewport->gameObject().AddComponent<UIRectMask>();
  // A shadowed, rounded card that hangs over the right edge, and a label past the top.
  UIImage* card = UIFactory::CreatePanel(S(), "card", &viewport->transform(), {1, 0, 0, 1}, 30);
  // Centred 150 right of the viewport's middle, the card spans layout x 540 to 840 and so passes
  // the viewport edge at 740 by 100 units.
  UIFactory::RectOf(*card).Place({0.5f, 0.5f}, {150, 0}, {300, 200});
  // A light shadow on the black background makes any part that leaks past the mask visible to the
  // pixel check.
  card->shadowColor = {1, 1, 1, 0.8f};
  UIText* label = UIFactory::CreateLabel(S(), "label", &viewport->transform(), "HELLO", 80);
  UIFactory::RectOf(*label).Place({0.5f, 1}, {0, 40}, {400, 100});
  label->outline = true;
  Draw();
  EXPECT_EQ(At(640, 960), (Color32{255, 0, 0, 255})) << "inside the viewport it draws";
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      // The viewport in pixels, with the right and bottom edges excluded: 400 layout units become
      // exactly 200 columns and 200 rows.
      const bool inside = x >= 170 && x < 370 && y >= 380 && y < 580;
      if (!inside) {
        // An assert rather than an expect, so a broken mask reports its first stray pixel instead
        // of thousands.
        ASSERT_EQ(screen.GetPixel(x, y), (Color32{0, 0, 0, 255})) << x << "," << y;
      }
    }
  }
}

// A graphic that says it draws nothing is left out of the frame, so it must leave every
// pixel as it was; and it must say so for the clear and empty cases, not only never.
TEST_F(UIDraw, OnlyGraphicsThatLeaveEveryPixelSayTheyDrawNothing) {
  Canvas* c = NewCanvas();
  UIImage* image = UIFactory::CreatePanel(S(), "panel", &c->transform(), Color::White(), 12);
  UIText* label = UIFactory::CreateLabel(S(), "label", &c->transform(), "Ok", 60);
  const Color clear = Color::Clear();
  // The table fixes which parts survive a clear face: a shadow still draws, a border does not.
  // With nothing filled, the shadow goes too.
  struct ImageCase {
    const char* name;
    Color color, shadow, border;
    float fill, groupAlpha;
    bool draws;
  } images[] = {
      {"opaque face", {0.2f, 0.7f, 0.3f, 1}, clear, clear, 1, 1, true},
      {"faint face", {1, 1, 1, 0.01f}, clear, clear, 1, 1, true},
      {"clear face", {1, 1, 1, 0}, clear, clear, 1, 1, false},
      {"clear face with a shadow", {1, 1, 1, 0}, {0, 0, 0, 0.5f}, clear, 1, 1, true},
      {"clear face with a border", {1, 1, 1, 0}, clear, {1, 0, 0, 1}, 1, 1, false},
      {"face in a faded group", {1, 1, 1, 1}, {0, 0, 0, 0.5f}, clear, 1, 0.3f, true},
      {"nothing filled", {1, 1, 1, 1}, {0, 0, 0, 0.5f}, clear, 0, 1, false},
      {"a sliver filled", {1, 1, 1, 1}, clear, clear, 0.02f, 1, true},
  };
  // The fractional position puts the edges between pixels, so partly covered pixels are compared
  // as well.
  const UIDrawArgs args{{100.4f, 200.6f, 220, 120}, 1, 1};
  for (const ImageCase& k : images) {
    image->color = k.color;
    image->shadowColor = k.shadow;
    image->borderColor = k.border;
    image->borderWidth = k.border.a > 0 ? 4.0f : 0.0f;
    image->fillAmount = k.fill;
    // The group's opacity is passed in directly, since the graphic is drawn here without the
    // renderer or a CanvasGroup.
    const UIDrawArgs faded{args.rect, k.groupAlpha, args.scale};
    image->Prepare(faded);
    const Image before = pixel_diff::Background(540, 500);
    Image after = before;
    // Draws whatever DrawsSomething would answer, so a graphic that wrongly claims to draw nothing
    // is caught by the pixels it changes.
    image->Draw(after, faded);
    EXPECT_EQ(image->DrawsSomething(faded), k.draws) << k.name;
    if (k.draws)
      EXPECT_NE(pixel_diff::Differences(after, before), "") << k.name;
    else
      EXPECT_EQ(pixel_diff::Differences(after, before), "") << k.name;
  }
  struct TextCase {
    const char* name;
    const char* text;
    float alpha;
    bool outline, draws;
  } texts[] = {
      {"text", "Ok", 1, false, true},
      {"outlined text", "Ok", 1, true, true},
      {"clear text", "Ok", 0, false, false},
      {"clear outlined text", "Ok", 0, true, false},
      {"no text", "", 1, true, false},
  };
  for (const TextCase& k : texts) {
    label->text = k.text;
    label->color = {1, 1, 1, k.alpha};
    label->outline = k.outline;
    // The outline colour stays opaque in all cases, so the clear outlined text shows that the
    // outline fades with the text's own alpha.
    label->outlineColor = {0, 0, 0, 1};
    label->outlineWidth = 3;
    label->Prepare(args);
    const Image before = pixel_diff::Background(540, 500);
    Image after = before;
    label->Draw(after, args);
    EXPECT_EQ(label->DrawsSomething(args), k.draws) << k.name;
    if (k.draws)
      EXPECT_NE(pixel_diff::Differences(after, before), "") << k.name;
    else
      EXPECT_EQ(pixel_diff::Differences(after, before), "") << k.name;
  }
}
