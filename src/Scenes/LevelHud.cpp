/*
 * Builds the interface shown over a level on one canvas: the overcarving warning, redo offer,
 * sponge slider, rewarded-video buttons, money counter, in-game view, perfect message and stage
 * hint. Each builder creates its widgets and gives them to a controller, or to the Redo passed in.
 * Several controllers sit on objects of their own, so they keep running while the widgets they
 * govern are inactive. Widgets made later lie over earlier ones, so the order of the builder calls
 * is also the stacking order.
 */
#include "Scenes/LevelHud.h"

#include "Analytics/RVNextLevelButton.h"
#include "Finishing/SpongeSizeSlider.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/OvercarvingUI.h"
#include "Lathe/PerfectShapeUI.h"
#include "Lathe/Redo.h"
#include "Scenes/EconomyScene.h"
#include "Scenes/EffectsBuild.h"
#include "Scenes/ScreenPalette.h"
#include "TandryPackages/Tech/Buttons/ButtonRV.h"
#include "TandryPackages/Tech/Buttons/IconRV.h"
#include "UI/ArcSpinner.h"
#include "UI/ButtonAnimation.h"
#include "UI/Localisation.h"
#include "UI/StageHint.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UIFactory.h"

namespace Scenes {
using engine::Color;
using engine::Vector2;
using engine::ui::UIFactory;

namespace {
// Slightly see-through, so the level still shows faintly behind the sponge panel.
const Color kPanel{0.13f, 0.09f, 0.07f, 0.82f};

void BuildOvercarving(engine::Scene& s, engine::Transform* root) {
  // A red frame around the screen and a word of warning; the play area stays visible.
  auto* holder = UIFactory::CreateRect(s, "OvercarvingOverlay", root);
  holder->Stretch();
  auto* ui = holder->gameObject().AddComponent<OvercarvingUI>();
  // The alpha of 0 makes the strips invisible when built; they appear once something raises it
  // through targetGraphics.
  const Color red{0.92f, 0.1f, 0.06f, 0};
  struct Edge {
    Vector2 anchorMin, anchorMax, size;
  };
  // The edges are top, bottom, left and right. Each strip stretches between its anchors, so a size
  // of 0 means full length and 46 is the thickness.
  const Edge edges[] = {
      {{0, 1}, {1, 1}, {0, 46}}, {{0, 0}, {1, 0}, {0, 46}}, {{0, 0}, {0, 1}, {46, 0}}, {{1, 0}, {1, 1}, {46, 0}}};
  for (const Edge& e : edges) {
    auto* strip = UIFactory::CreatePanel(s, "OvercarvingEdge", &holder->transform(), red);
    auto& rt = UIFactory::RectOf(*strip);
    rt.anchorMin = e.anchorMin;
    rt.anchorMax = e.anchorMax;
    // Using the lower anchor as the pivot makes each strip grow inwards. The top strip has pivot y
    // = 1 and hangs down from the edge; the right one has pivot x = 1 and extends left. With a
    // centred pivot, half of the 46 would be off screen.
    rt.pivot = {e.anchorMin.x, e.anchorMin.y};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = e.size;
    // The frame must not swallow touches near the screen's edge that are meant for the play area.
    strip->raycastTarget = false;
    ui->targetGraphics.push_back(strip);
  }
  auto* warn = UIFactory::CreateLabel(s, "OvercarvingText", &holder->transform(), "TOO DEEP!", 72, Color::White());
  warn->outline = true;
  warn->outlineColor = {0.6f, 0.04f, 0.02f, 1};
  UIFactory::RectOf(*warn).Place({0.5f, 0.5f}, {0, 380}, {900, 120});
  ui->targetGraphics.push_back(warn);
}

// The button's 130 and the caption's 40 fill the holder's 170 exactly. The CanvasGroup is on the
// holder, so a fade applies to both together.
void BuildRedo(engine::Scene& s, engine::Transform* root, Redo& redo) {
  auto* holder = UIFactory::CreateRect(s, "RedoPopup", root, {300, 170});
  holder->Place({1, 0}, {-40, 300}, {300, 170});
  auto* group = holder->gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto* button = UIFactory::CreateButton(s, "RedoButton", &holder->transform(), Localisation::Get("UI_REDO_ID"),
                                         {300, 130}, kGold, {0.25f, 0.12f, 0.04f, 1});
  UIFactory::RectOf(*button).Place({0.5f, 1}, {0, 0}, {300, 130});
  auto* ad = UIFactory::CreateLabel(s, "RedoAd", &holder->transform(), "WATCH AD", 34, Color::White());
  UIFactory::RectOf(*ad).Place({0.5f, 0}, {0, 0}, {300, 40});
  auto* fx = s.CreateObject("RepairParticles");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.5f;
  // With no steady rate, the burst is the sole source of particles. They live for up to 1 second,
  // longer than the 0.5 duration, so the object has to stay active past the duration for the last
  // ones to be seen.
  ps->rateOverTime = 0;
  ps->bursts = {{0, 40, 1, 0.01f}};
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = 0.3f;
  ps->startSpeed = {0.4f, 1.2f};
  ps->startLifetime = {0.5f, 1.0f};
  ps->startSize = {0.02f, 0.05f};
  ps->startColor = {1, 0.9f, 0.4f, 1};
  // In world space, particles already in the air stay where they are if the emitter is moved to
  // another repair.
  ps->simulationSpace = engine::ParticleSimulationSpace::World;
  // Being inactive and not playing on awake, the effect shows nothing until it is switched on and
  // started.
  fx->SetActive(false);
  // The members are filled by position, so this order must match the declaration of m_Reference.
  redo.m_Reference = {button, group, fx, holder};
}

void BuildSpongeSlider(engine::Scene& s, engine::Transform* root) {
  auto* panel = UIFactory::CreatePanel(s, "SpongeSizePanel", root, kPanel, 40);
  UIFactory::RectOf(*panel).Place({0.5f, 0}, {0, 120}, {820, 200});
  auto* label = UIFactory::CreateLabel(s, "SpongeSizeLabel", &panel->transform(), "SPONGE SIZE", 44);
  UIFactory::RectOf(*label).Place({0.5f, 1}, {0, -20}, {800, 60});
  auto* slider =
      UIFactory::CreateSlider(s, "SpongeSizeSlider", &panel->transform(), {700, 60}, {0.3f, 0.25f, 0.2f, 1}, kGreen);
  UIFactory::RectOf(*slider).Place({0.5f, 0}, {0, 35}, {700, 60});
  // The slider's controller stays awake; only its panel is shown and hidden.
  auto* control = s.CreateObject("SpongeSizeSlider")->AddComponent<SpongeSizeSlider>();
  control->content = &panel->gameObject();
  // A handle instead of a raw pointer: if the slider has been destroyed, Get returns null and the
  // update is skipped. This link carries values to the widget, and the subscription below carries
  // the player's changes back to the controller.
  auto handle = slider->HandleOf(slider);
  control->setWidgetValue = [handle](float v) {
    if (auto* sl = handle.Get()) sl->SetValue(v, false);
  };
  control->Track(slider->onValueChanged.Subscribe([control](float v) { control->OnSliderValueChanged(v); }));
  panel->gameObject().SetActive(false);
}

// A rewarded-video button: the video is asked for by the button package (one per press),
// the video badge on its left shows whether one is ready, and it pulses to draw the eye.
TandryPackages::Tech::Buttons::ButtonRV* AddRewardedVideo(engine::Scene& s, engine::ui::Button& button) {
  using namespace TandryPackages::Tech::Buttons;
  // ButtonRV handles the request, IconRV the badge and its ring, and ButtonRVVisual joins the two.
  // The button must already have its label, because the label is moved aside here.
  auto* rv = button.gameObject().AddComponent<ButtonRV>();
  rv->button = &button;
  // While no video is ready a ring turns round the badge; the badge covers its middle.
  auto* ring = UIFactory::CreatePanel(s, "VideoLoadingRing", &button.transform(), Color::White(), 44);
  // Ring and badge share a centre: 14 + 88 / 2 = 58 and 22 + 72 / 2 = 58. The ring therefore shows
  // as a band 8 wide around the badge.
  UIFactory::RectOf(*ring).Place({0, 0.5f}, {14, 0}, {88, 88});
  ring->raycastTarget = false;
  // Only 30% of the circle is drawn; a full ring would look still while turning.
  ring->fillAmount = 0.3f;
  ring->gameObject().AddComponent<ArcSpinner>()->image = ring;
  ring->gameObject().SetActive(false);
  auto* badge = UIFactory::CreatePanel(s, "VideoBadge", &button.transform(), Color::White(), 36);
  UIFactory::RectOf(*badge).Place({0, 0.5f}, {22, 0}, {72, 72});
  badge->raycastTarget = false;
  auto* play = UIFactory::CreateLabel(s, "VideoBadgePlay", &badge->transform(), "\u25B6", 40, {0.25f, 0.12f, 0.04f, 1});
  UIFactory::RectOf(*play).Place({0.5f, 0.5f}, {4, 0}, {60, 60});
  play->raycastTarget = false;
  auto* icon = badge->gameObject().AddComponent<IconRV>();
  icon->image = badge;
  icon->rvColor = Color::White();
  icon->loadingColor = {0.6f, 0.6f, 0.6f, 0.8f};
  icon->loadingSpinner = &ring->gameObject();
  // The label keeps clear of the badge.
  if (auto* label = button.gameObject().GetComponentInChildren<engine::ui::UIText>(true); label && label != play) {
    // The guard matters for a button without a label of its own, where the search could return the
    // badge's play sign, which must stay in place.
    engine::ui::RectTransform& r = UIFactory::RectOf(*label);
    r.Stretch(12);
    // Taking 96 off the width and moving right by half of that changes the left side alone: its
    // inset becomes 12 + 96 = 108 and the right stays 12. The ring ends at 14 + 88 = 102, so the
    // text clears it by 6.
    r.sizeDelta.x -= 96;
    r.anchoredPosition.x += 48;
  }
  auto* visual = button.gameObject().AddComponent<ButtonRVVisual>();
  visual->rvButton = rv;
  visual->rvIcon = icon;
  ButtonAnimation::AddTo(button.gameObject(), true);
  return rv;
}

void BuildRewardedButtons(engine::Scene& s, engine::Transform* root) {
  auto* skip =
      UIFactory::CreateButton(s, "RVNextLevelButton", root, Localisation::Get("UI_SKIP_ID"), {520, 150}, kGreen);
  // A lost level's skip sits under its TRY AGAIN, where a won level's CONTINUE goes.
  UIFactory::RectOf(*skip).Place({0.5f, 0}, {0, 170}, {520, 150});
  // The controller is kept off the button, so it stays active when the button is hidden. The claim
  // below follows the same pattern.
  auto* skipper = s.CreateObject("RVNextLevel")->AddComponent<RVNextLevelButton>();
  skipper->m_RVButton = skip;
  skipper->m_ButtonRV = AddRewardedVideo(s, *skip);

  auto* claim = UIFactory::CreateButton(s, "RVClaimButton", root, "", {520, 150}, kGold, {0.25f, 0.12f, 0.04f, 1});
  // The skip fills heights 170 to 320 and the claim 360 to 510, so the two do not overlap if both
  // are shown.
  UIFactory::RectOf(*claim).Place({0.5f, 0}, {0, 360}, {520, 150});
  auto* claimer = s.CreateObject("RVClaim")->AddComponent<RVClaimButton>();
  claimer->m_RVButton = claim;
  claimer->m_ButtonRV = AddRewardedVideo(s, *claim);
  // By now the button also holds the badge's play sign. This relies on the search meeting the
  // button's own label first, which was created earlier.
  claimer->m_Text = claim->gameObject().GetComponentInChildren<engine::ui::UIText>(true);
  claimer->m_Factor = 3;
  claim->gameObject().SetActive(false);  // the claim shows itself on a won level's final screen
}

}  // namespace

// The warning frame is built first so that the controls lie over it. Redo receives pointers to
// widgets of this scene through m_Reference.
void BuildLevelHud(engine::Scene& s, Redo& redo) {
  auto* canvas = UIFactory::CreateCanvas(s, "LevelHud", 10);
  engine::Transform* root = &canvas->transform();
  BuildOvercarving(s, root);
  BuildRedo(s, root, redo);
  BuildSpongeSlider(s, root);
  BuildRewardedButtons(s, root);
  BuildMoneyCounter(s, root);
  BuildInGameView(s, root);
  auto* perfect = UIFactory::CreateLabel(s, "PerfectPopUp", root, "PERFECT!", 110, kGold);
  perfect->outline = true;
  perfect->outlineColor = {0.35f, 0.18f, 0.02f, 1};
  perfect->outlineWidth = 8;
  UIFactory::RectOf(*perfect).Place({0.5f, 0.5f}, {0, 520}, {1000, 160});
  s.CreateObject("PerfectShapeUI")->AddComponent<PerfectShape::UIController>()->perfectPopUp = &perfect->gameObject();
  auto* hint = UIFactory::CreateLabel(s, "StageHint", root, "", 46, Color::White());
  hint->outline = true;
  // The hint starts empty and its wording varies in length, so it shrinks to stay within 1000 by
  // 80.
  hint->shrinkToFit = true;
  UIFactory::RectOf(*hint).Place({0.5f, 1}, {0, -70}, {1000, 80});
  hint->gameObject().AddComponent<StageHint>()->label = hint;
  BuildWording(s, root);
}

}  // namespace Scenes
