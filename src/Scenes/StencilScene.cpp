/*
 * Creates the stencil step's objects and hands each component the pointers it works with; the
 * behaviour itself lives in those components. BuildStencil runs the helpers in turn: the sheet
 * goes to the control, a row of buttons made from StencilDesigns() goes to the panel, the buy card
 * is attached to that panel, and the hints come last because they need the panel's root object.
 * The panel, card and hints share one canvas, while the components that drive them sit on scene
 * objects of their own.
 */
#include "Scenes/StencilScene.h"

#include "Finishing/StencilArt.h"
#include "Finishing/StencilArtControl.h"
#include "Finishing/StencilArtShader.h"
#include "Finishing/StencilBuyView.h"
#include "Finishing/StencilDesigns.h"
#include "Finishing/StencilHints.h"
#include "Finishing/StencilPanel.h"
#include "Finishing/StencilPanelButton.h"
#include "UI/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/MeshComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Scenes {
using engine::Color;
using engine::ui::UIFactory;

namespace {
const Color kCard{0.17f, 0.12f, 0.09f, 0.92f};
const Color kWoodFace{0.58f, 0.4f, 0.25f, 1};
// Separate from the Scenes::kGold in ScreenPalette.h, which has slightly different values;
// changing one leaves the other as it is.
const Color kGold{0.98f, 0.78f, 0.22f, 1};
const Color kInk{0.25f, 0.16f, 0.1f, 1};

// The sheet: an open tube a little wider than the piece's unit diameter, so that scaled to
// the widest ring it sits just off the surface.
StencilArt* BuildSheet(engine::Scene& s) {
  auto* obj = s.CreateObject("StencilArt");
  auto mesh = std::make_shared<engine::Mesh>();
  // The piece's radius is 0.5, so 0.515 leaves a gap of 3 percent of the radius at whatever ring
  // width the sheet is scaled to.
  engine::BuildCylinder(*mesh, 2, 64, 0.515f, 1.0f);
  obj->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>(StencilArtShader::Get());
  material->name = "StencilArt";
  obj->AddComponent<engine::MeshRenderer>()->setMaterial(material);
  auto* art = obj->AddComponent<StencilArt>();
  // The component holds the same material that was handed to the renderer, so it needs no lookup
  // to reach it.
  art->material = material;
  return art;
}

// A padlock over a locked design.
engine::GameObject* BuildLock(engine::Scene& s, engine::Transform* parent) {
  // The shade is the parent of the whole padlock, so switching the returned object on or off takes
  // every part with it. No part takes raycasts, which lets a tap on a locked design reach the
  // button underneath.
  auto* shade = UIFactory::CreatePanel(s, "Lock", parent, {0, 0, 0, 0.45f}, 24);
  UIFactory::RectOf(*shade).Stretch();
  shade->raycastTarget = false;
  auto* shackle = UIFactory::CreatePanel(s, "Shackle", &shade->transform(), Color::White(), 22);
  UIFactory::RectOf(*shackle).Place({0.5f, 0.5f}, {0, 20}, {46, 60});
  shackle->raycastTarget = false;
  auto* hole = UIFactory::CreatePanel(s, "ShackleHole", &shackle->transform(), {0.3f, 0.22f, 0.15f, 1}, 12);
  UIFactory::RectOf(*hole).Place({0.5f, 0.5f}, {0, 2}, {24, 40});
  hole->raycastTarget = false;
  // The body spans y -39 to 11 and the shackle -10 to 50, so the body overlaps the shackle's foot
  // and the lower end of its hole, leaving an arch 11 units thick at the sides.
  auto* body = UIFactory::CreatePanel(s, "Body", &shade->transform(), Color::White(), 8);
  UIFactory::RectOf(*body).Place({0.5f, 0.5f}, {0, -14}, {66, 50});
  body->raycastTarget = false;
  return &shade->gameObject();
}

StencilBuyView* BuildBuyView(engine::Scene& s, engine::Transform* canvas) {
  // The view sits on its own object, not on the card, so deactivating the card does not deactivate
  // the view.
  auto* view = s.CreateObject("StencilBuyView")->AddComponent<StencilBuyView>();
  auto* card = UIFactory::CreatePanel(s, "StencilBuyCard", canvas, kCard, 40);
  UIFactory::RectOf(*card).Place({0.5f, 0.5f}, {0, -60}, {760, 440});
  card->shadowColor = {0, 0, 0, 0.4f};
  auto* title = UIFactory::CreateLabel(s, "Title", &card->transform(), "UNLOCK THIS STENCIL", 50);
  UIFactory::RectOf(*title).Place({0.5f, 1}, {0, -70}, {700, 80});
  view->buy = UIFactory::CreateButton(s, "BuyButton", &card->transform(), "3000$", {320, 130}, kGold, kInk);
  // Centred at -180 and 180 and 320 wide, the two buttons span -340 to -20 and 20 to 340, inside
  // the 760 card.
  UIFactory::RectOf(*view->buy).Place({0.5f, 0}, {-180, 150}, {320, 130});
  view->priceLabel = view->buy->gameObject().GetComponentInChildren<engine::ui::UIText>(true);
  view->RVwatch = UIFactory::CreateButton(s, "RVStencilButton", &card->transform(), "WATCH AD", {320, 130},
                                          {0.3f, 0.68f, 0.35f, 1});
  UIFactory::RectOf(*view->RVwatch).Place({0.5f, 0}, {180, 150}, {320, 130});
  view->content = &card->gameObject();
  view->window = card->gameObject().AddComponent<Window>();
  return view;
}

// Fills panel.buttons in design order and returns the backing panel's object through root.
void BuildPanel(engine::Scene& s, engine::Transform* canvas, StencilPanel& panel, engine::GameObject*& root) {
  const auto& designs = StencilDesigns();
  auto* back = UIFactory::CreatePanel(s, "StencilPanel", canvas, kCard, 40);
  // Five designs, for example, give a width of 860 and centres at -332, -166, 0, 166 and 332; the
  // outer frames then end 18 units short of the panel's edge.
  const float step = 166, width = step * static_cast<float>(designs.size()) + 30;
  UIFactory::RectOf(*back).Place({0.5f, 0}, {0, 250}, {width, 200});
  root = &back->gameObject();
  const float first = -0.5f * step * static_cast<float>(designs.size() - 1);
  for (size_t i = 0; i < designs.size(); ++i) {
    const StencilDesign& d = designs[i];
    const float x = first + step * static_cast<float>(i);
    // The frame is 160 across and the face 140, so 10 units of gold show on each side. It is made
    // before the face and as its sibling, so that it lies behind.
    auto* frame = UIFactory::CreatePanel(s, "ActiveFrame", &back->transform(), kGold, 30);
    UIFactory::RectOf(*frame).Place({0.5f, 0.5f}, {x, 0}, {160, 160});
    frame->raycastTarget = false;
    // The object's name is the design's unlock key.
    auto* face = UIFactory::CreatePanel(s, d.name, &back->transform(), kWoodFace, 24);
    UIFactory::RectOf(*face).Place({0.5f, 0.5f}, {x, 0}, {140, 140});
    auto* b = face->gameObject().AddComponent<StencilPanelButton>();
    b->button = face->gameObject().AddComponent<engine::ui::Button>();
    b->button->disabledColor = Color::White();  // the chosen one keeps its colours
    b->texture = TextureMapping::Load(d.name, d.mapping);
    b->unlocked = d.unlocked;
    b->price = d.price;
    auto* picture = UIFactory::CreatePanel(s, "Design", &face->transform(), Color::White(), 24);
    UIFactory::RectOf(*picture).Stretch();
    // The picture covers the whole face, so it must let presses through to the face, which carries
    // the Button.
    picture->raycastTarget = false;
    picture->texture = b->texture.texture;
    picture->uvRect = {0, 0, 0.5f, 1};  // a square of the design
    // Added after the picture so that the lock lies on top of it.
    b->lockIcon = BuildLock(s, &face->transform());
    b->activeFrame = &frame->gameObject();
    panel.buttons.push_back(b);
  }
}

// The line over the piece while turning it, and the hand that shows the swipe.
void BuildHints(engine::Scene& s, engine::Transform* canvas, engine::GameObject* panelRoot) {
  auto* hints = s.CreateObject("StencilHints");
  auto* ui = hints->AddComponent<StencilUIControl>();
  auto* line = UIFactory::CreateLabel(s, "StencilHintLine", canvas, "SWIPE TO TURN THE PIECE", 56);
  UIFactory::RectOf(*line).Place({0.5f, 0}, {0, 470}, {1000, 90});
  line->outline = true;
  line->outlineColor = {0, 0, 0, 0.6f};
  auto* hand = UIFactory::CreatePanel(s, "StencilHand", canvas, {1, 1, 1, 0.85f}, 48);
  UIFactory::RectOf(*hand).Place({0.5f, 0.5f}, {0, 300}, {96, 96});
  hand->borderWidth = 10;
  hand->borderColor = {0.2f, 0.2f, 0.2f, 0.5f};
  hand->shadowColor = {0, 0, 0, 0.35f};
  // The hand lies where the player is asked to swipe, so it must not catch the drag.
  hand->raycastTarget = false;
  ui->content = &line->gameObject();
  ui->hand = &hand->gameObject();
  // panelRoot is copied here by value, so BuildPanel must already have set it.
  ui->showBeforeInput = {panelRoot};
  hints->AddComponent<HandHint>()->hand = &hand->gameObject();
}
}  // namespace

// Call once per scene with a live canvas. The control's sensivity of 120 turns a 3 unit drag into
// 360 degrees.
void BuildStencil(engine::Scene& s, engine::Transform* canvas) {
  auto* obj = s.CreateObject("StencilArtControl");
  auto* control = obj->AddComponent<StencilArtControl>();
  // A screen-wide drag (about 3 units on the drag plane) turns the piece once round.
  control->sensivity = 120;
  control->stencil = BuildSheet(s);
  auto* panel = s.CreateObject("StencilPicker")->AddComponent<StencilPanel>();
  engine::GameObject* panelRoot = nullptr;
  BuildPanel(s, canvas, *panel, panelRoot);
  panel->buyVeiw = BuildBuyView(s, canvas);
  BuildHints(s, canvas, panelRoot);
}

}  // namespace Scenes
