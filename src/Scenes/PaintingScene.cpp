/*
 * Assembles the painting stage: the texture painter and its manager, the cursor, the painter with
 * its brushes, the zone stepping, and the rows of colours and brushes. The shared TexturePainter
 * is made first, because the manager, the painter and the zone manager all refer to it. The
 * brushes get their tool models before the brush row is built from the same set. The cursor,
 * palette, brush row and NEXT button share one canvas, which is also passed to the stencil
 * builder.
 */
#include "Scenes/PaintingScene.h"

#include "Finishing/ImprovedSprayPaintAB.h"
#include "Finishing/PaintCursor.h"
#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Finishing/PaintingView.h"
#include "Finishing/ScrollViewPaintBrush.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TexturePainter.h"
#include "Scenes/PaintToolLooks.h"
#include "Scenes/StencilScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Scenes {
using engine::Color;
using engine::ui::UIFactory;

namespace {
// Marks what is offered for a video: the swatch badges and the brush buttons flagged _WithRV share
// this colour.
const Color kBadge{0.96f, 0.72f, 0.16f, 1};
constexpr float kBadgeSize = 58;  // layout units

// A row of round swatches low on the screen; locked ones carry a video badge.
void BuildPalette(engine::Scene& s, engine::Transform* root) {
  auto* view = s.CreateObject("PaintingView")->AddComponent<PaintingView>();
  view->m_ColorButtonsData = ColorButtonsData::Default();
  auto* panel = UIFactory::CreateRect(s, "ColorPanel", root, {1000, 130});
  panel->Place({0.5f, 0}, {0, 330}, {1000, 130});
  view->colorPanel = &panel->gameObject();
  const auto& datas = view->m_ColorButtonsData.m_ColorButtonDatas;
  // Centres the row for whatever number of swatches there is: five start at -0.5 * 122 * 4 = -244
  // and end at 244. Eight span 7 * 122 + 104 = 958 and still fit the 1000 panel; nine would not.
  // With no swatches the loop does not run, so the wrapped size is never used.
  const float step = 122, first = -0.5f * step * static_cast<float>(datas.size() - 1);
  for (size_t p = 0; p < datas.size(); ++p) {
    // The radius of 52 is half of 104, which makes the swatch a circle.
    auto* swatch = UIFactory::CreatePanel(s, "ColorButton", &panel->transform(), datas[p].m_Color, 52);
    UIFactory::RectOf(*swatch).Place({0.5f, 0.5f}, {first + step * static_cast<float>(p), 0}, {104, 104});
    swatch->borderWidth = 6;
    swatch->borderColor = Color::White();
    swatch->shadowColor = {0, 0, 0, 0.35f};
    auto* cb = swatch->gameObject().AddComponent<ColorButton>();
    cb->button = swatch->gameObject().AddComponent<engine::ui::Button>();
    // The chosen swatch is not pressable but must not look locked: its ring marks it instead.
    cb->button->disabledColor = Color::White();
    cb->colorImage = swatch;
    // Big enough to read on a small phone (the canvas scales it with everything else).
    auto* badge = UIFactory::CreatePanel(s, "RVBadge", &swatch->transform(), kBadge, kBadgeSize * 0.5f);
    // Centred on the swatch's rim, up and to the right, like a notification badge.
    auto& badgeRect = UIFactory::RectOf(*badge);
    // From the swatch's centre the corner is at (52, 52), so the badge's centre lands at (37, 37),
    // about 52.3 away and thus on the rim of radius 52. The pivot is set after Place, so that the
    // offset of -15 is measured to the badge's middle and not to its corner.
    badgeRect.Place({1, 1}, {-15, -15}, {kBadgeSize, kBadgeSize});
    badgeRect.pivot = {0.5f, 0.5f};
    // A tap on the badge must reach the swatch beneath it.
    badge->raycastTarget = false;
    badge->borderWidth = 3;
    badge->borderColor = Color::White();
    auto* play = UIFactory::CreateLabel(s, "RVLabel", &badge->transform(), "AD", 32, {0.25f, 0.12f, 0.04f, 1});
    UIFactory::RectOf(*play).Stretch(4);
    play->shrinkToFit = true;
    // A badge is made for every swatch; this reference lets the locked ones be told apart by
    // switching it on or off.
    cb->m_RVImage = &badge->gameObject();
    // Buttons are added in data order, so index p here matches m_ColorButtonDatas[p].
    view->images.push_back(cb);
  }
}

// The brushes in a row above the palette.
void BuildBrushList(engine::Scene& s, engine::Transform* root, const BrushDatas& brushes) {
  // Left of the stage's finish button, which sits at the lower right.
  auto* panel = UIFactory::CreateRect(s, "BrushPanel", root, {640, 150});
  // The row spans -520 to 120 around the screen's middle. In height it takes 520 to 670, between
  // the palette, which ends at 460, and the NEXT button, which starts at 700.
  panel->Place({0.5f, 0}, {-200, 520}, {640, 150});
  auto* list = panel->gameObject().AddComponent<ScrollViewPaintBrush>();
  list->m_CanvasGroup = panel->gameObject().AddComponent<engine::ui::CanvasGroup>();
  const auto& models = brushes.m_BrushModels;
  // Centred like the palette: three brushes sit at -205, 0 and 205 and span 590 of the 640. A
  // fourth would make it 795 and run past the panel.
  const float step = 205, first = -0.5f * step * static_cast<float>(models.size() - 1);
  for (size_t p = 0; p < models.size(); ++p) {
    std::string label = models[p].name;
    auto* button =
        UIFactory::CreateButton(s, "BrushButton", &panel->transform(), label, {180, 96},
                                models[p]._WithRV ? kBadge : Color{0.93f, 0.9f, 0.84f, 1}, {0.25f, 0.16f, 0.1f, 1});
    auto& rect = UIFactory::RectOf(*button);
    rect.Place({0.5f, 0.5f}, {first + step * static_cast<float>(p), 0}, {180, 96});
    auto* entry = button->gameObject().AddComponent<BrushButton>();
    entry->m_Button = button;
    // There is no separate icon; the button's own rectangle is given, so moving or scaling the
    // icon affects the whole button.
    entry->m_Icon = &rect;
    // Entries keep the order of m_BrushModels, so the two can be matched by index.
    list->entries.push_back(entry);
  }
}
}  // namespace

void BuildPainting(engine::Scene& s) {
  auto* managerObject = s.CreateObject("PaintingManager");
  auto* texPainter = managerObject->AddComponent<TexturePainter>();
  auto* manager = managerObject->AddComponent<PaintingManager>();
  manager->texPainter = texPainter;

  auto* canvas = UIFactory::CreateCanvas(s, "PaintCursorCanvas", 12);
  auto* ringRect = UIFactory::CreateRect(s, "PaintCursor", &canvas->transform(), {150, 150});
  auto* cursor = ringRect->gameObject().AddComponent<PaintCursor>();
  cursor->canvas = canvas;
  cursor->canvasGroup = ringRect->gameObject().AddComponent<engine::ui::CanvasGroup>();
  // The cursor is drawn where the finger is, so it must let touches through to what lies below.
  cursor->canvasGroup->blocksRaycasts = false;
  auto* ring = UIFactory::CreatePanel(s, "Fill", &ringRect->transform(), {1, 1, 1, 0.45f}, 75);
  UIFactory::RectOf(*ring).Stretch();
  ring->raycastTarget = false;
  ring->borderWidth = 8;
  ring->borderColor = {1, 1, 1, 0.9f};
  // The ring starts empty and is drawn as its fill amount rises.
  ring->fillAmount = 0;
  cursor->fill = ring;

  // The painter has its own child object, so the tool can be hidden through m_PainterVisual while
  // the manager's object stays active.
  auto* visual = s.CreateObject("Painter", &managerObject->transform());
  auto* painter = visual->AddComponent<Painter>();
  painter->texPaint = texPainter;
  painter->cursor = cursor;
  painter->brushDatas = BrushDatas::Default();
  GivePaintToolLooks(painter->brushDatas);
  // The tool waits beside the piece until the finger brings it over.
  visual->transform().setPosition({0.3f, 1.4f, -0.3f});
  // Parented to the painter's object, so it moves with the tool.
  s.CreateObject("ToolHolder", &visual->transform());
  // Gives the painter a colour to start with, before a swatch has been chosen.
  painter->OnColorChanged({0.85f, 0.15f, 0.12f, 1});
  auto* zones = managerObject->AddComponent<StencilTextureManager>();
  // The zones refer to the texture of the painter's canvas, so that canvas must already exist
  // here; the result of Canvas() is used without a null check.
  zones->m_VarnishTexture = texPainter->Canvas()->ColorTexture();
  auto* next =
      UIFactory::CreateButton(s, "NextZoneButton", &canvas->transform(), "NEXT", {240, 110}, {0.22f, 0.5f, 0.86f, 1});
  UIFactory::RectOf(*next).Place({0.5f, 0}, {0, 700}, {240, 110});
  // The handler captures nothing and finds the zone manager on each press; without one, the press
  // does nothing.
  next->onClick.Subscribe([] {
    if (StencilTextureManager* z = StencilTextureManager::Instance()) z->OnNextStepClicked();
  });
  zones->nextZoneButton = &next->gameObject();
  auto* ab = managerObject->AddComponent<ImprovedSprayPaintAB>();
  ab->sprayPaint = painter;
  manager->painter = painter;
  BuildPalette(s, &canvas->transform());
  BuildBrushList(s, &canvas->transform(), painter->brushDatas);
  manager->m_PainterVisual = visual;
  BuildZoneWipe(s);
  // Called after the cursor's group and fill have been assigned.
  cursor->ShowHide(false);  // shown with the painter only
  BuildStencil(s, &canvas->transform());
}

}  // namespace Scenes
