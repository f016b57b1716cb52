#include "Scenes/PaintingScene.h"

#include "Finishing/ImprovedSprayPaintAB.h"
#include "Finishing/PaintCursor.h"
#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Finishing/TexturePainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"

namespace Scenes {
using engine::ui::UIFactory;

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
  cursor->canvasGroup->blocksRaycasts = false;
  auto* ring = UIFactory::CreatePanel(s, "Fill", &ringRect->transform(), {1, 1, 1, 0.45f}, 75);
  UIFactory::RectOf(*ring).Stretch();
  ring->raycastTarget = false;
  ring->borderWidth = 8;
  ring->borderColor = {1, 1, 1, 0.9f};
  ring->fillAmount = 0;
  cursor->fill = ring;

  auto* visual = s.CreateObject("Painter", &managerObject->transform());
  auto* painter = visual->AddComponent<Painter>();
  painter->texPaint = texPainter;
  painter->cursor = cursor;
  painter->brushDatas = BrushDatas::Default();
  painter->OnColorChanged({0.85f, 0.15f, 0.12f, 1});
  auto* ab = managerObject->AddComponent<ImprovedSprayPaintAB>();
  ab->sprayPaint = painter;
  manager->painter = painter;
  manager->m_PainterVisual = visual;
  cursor->ShowHide(false);  // shown with the painter only
}

}  // namespace Scenes
