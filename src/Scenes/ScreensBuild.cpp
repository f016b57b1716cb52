#include "Scenes/ScreensBuild.h"

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Scenes/EffectsBuild.h"
#include "Scenes/IdleScreensBuild.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/ScreenPalette.h"
#include "TandryPackages/Items/CurrencyDisplays.h"
#include "UI/ButtonAnimation.h"
#include "UI/LevelScreens.h"
#include "UI/MenusManager.h"
#include "UI/ReplayButton.h"
#include "UI/RigSway.h"
#include "UI/ScreenKeys.h"
#include "UI/VirtualCamerasManager.h"
#include "engine/scene/CameraRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"

namespace Scenes {
namespace L = Layout;
using engine::Vector3;
using engine::ui::UIFactory;

namespace {

engine::GameObject* Rig(engine::Scene& s, engine::Transform* parent, const char* name, Vector3 position, float size) {
  auto* obj = s.CreateObject(name, parent);
  obj->transform().setPosition(position);
  obj->transform().setRotation(L::TopDown());
  obj->AddComponent<engine::CameraRig>()->lens.orthographicSize = size;
  return obj;
}

}  // namespace

VirtualCamerasManager* MakeCameraRigs(engine::Scene& s) {
  auto* root = s.CreateObject("CameraRigs");
  auto* cams = root->AddComponent<VirtualCamerasManager>();
  const Vector3 play = L::kMainCameraPosition;
  // The counter: the piece a little lower, the workshop around it. The start screen's rig
  // sways idly about the view until the level starts.
  auto* startHolder = s.CreateObject("StartMenuCamera", &root->transform());
  auto* sway = startHolder->AddComponent<RigSway>();
  startHolder->AddComponent<VirtualCameraMover>()->animation = sway;
  Rig(s, &startHolder->transform(), "StartMenuLens", play + Vector3{0, 0, -0.1f}, 1.55f);
  cams->StartMenuCamera = startHolder;
  cams->ClientOrderCamera = Rig(s, &root->transform(), "ClientOrderCamera", play + Vector3{0, 0, -0.2f}, 1.6f);
  cams->NoClientOrderCamera = Rig(s, &root->transform(), "NoClientOrderCamera", play + Vector3{0, 0, -0.3f}, 1.7f);
  cams->InGameCamera = Rig(s, &root->transform(), "InGameCamera", play, L::kMainCameraSize);
  // The finished piece stands upright around z = -0.2: framed whole above the end panel.
  cams->EndGameCamera = Rig(s, &root->transform(), "EndGameCamera", {0, 5, -0.45f}, 1.9f);
  cams->LeftMetaCamera = Rig(s, &root->transform(), "LeftMetaCamera", play + Vector3{-1.5f, 0, 0}, 1.6f);
  cams->RightMetaCamera = Rig(s, &root->transform(), "RightMetaCamera", play + Vector3{1.5f, 0, 0}, 1.6f);
  // The view is orthographic, so the lens angle changes nothing on screen; at 60 degrees
  // drags reach the tools one to one. The target outline's holder keeps its own size.
  auto* ortho = root->AddComponent<OrthoCameraManager>();
  ortho->FOV = 60;
  ortho->cinemaCam = cams->InGameCamera;
  ortho->shapeScale = {1, 1, 1};
  // The workshop's clear colour, a warm tone drawn per level, seen only where the workshop
  // picture does not cover the screen.
  root->AddComponent<BackgroundManager>()->colors = {
      {0.93f, 0.86f, 0.74f, 1}, {0.90f, 0.82f, 0.70f, 1}, {0.95f, 0.88f, 0.78f, 1}, {0.88f, 0.80f, 0.66f, 1}};
  return cams;
}

namespace {
using engine::Color;
const Color kPanel{0.13f, 0.09f, 0.07f, 0.86f};

engine::ui::UIText* Label(engine::Scene& s, const char* name, engine::Transform* parent, const char* text, float size,
                          Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box) {
  auto* l = UIFactory::CreateLabel(s, name, parent, text, size, color);
  l->outline = true;
  l->outlineColor = {0.2f, 0.1f, 0.04f, 1};
  l->shrinkToFit = true;
  UIFactory::RectOf(*l).Place(anchor, pos, box);
  return l;
}

engine::ui::Button* BigButton(engine::Scene& s, const char* name, engine::Transform* parent, const char* text,
                              Color face, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                              Color textColor = Color::White()) {
  auto* b = UIFactory::CreateButton(s, name, parent, text, size, face, textColor);
  UIFactory::RectOf(*b).Place(anchor, pos, size);
  return b;
}

void BuildStartScreen(engine::Scene& s, engine::Transform* menu) {
  auto* title = Label(s, "GameTitle", menu, "SPINDLE", 150, kGold, {0.5f, 1}, {0, -300}, {900, 190});
  title->outlineWidth = 10;
  auto* tap = Label(s, "TapToStart", menu, "TAP TO START", 64, Color::White(), {0.5f, 1}, {0, -520}, {900, 100});
  s.CreateObject("StartMenu")->AddComponent<StartMenu>()->disableOnStart = {&tap->gameObject(), &title->gameObject()};
  auto* play = BigButton(s, "PlayButton", menu, "PLAY", kGreen, {0.5f, 0}, {0, 170}, {560, 170});
  AddShineAndPulse(s, *play);
  // Its size pulse is the shine's companion; the press animation only answers the finger.
  ButtonAnimation::AddTo(play->gameObject(), false);
  BuildCohortText(s, menu);
  auto* pb = play->gameObject().AddComponent<PlayButton>();
  pb->button = play;
  // The counter is open as soon as the workshop is up, and again when clients come back
  // to a closed workshop; with nobody to serve there is nothing to play.
  auto handle = pb->HandleOf(pb);
  pb->Track(GameManager::EventOnMainMenu.Subscribe([handle](bool) {
    if (PlayButton* p = handle.Get()) p->ShowButton();
  }));
  pb->Track(ClientManager::EventOnShopOpen.Subscribe([handle] {
    GameManager* gm = GameManager::Instance();
    if (PlayButton* p = handle.Get(); p && gm && gm->State() == GameState::START) p->ShowButton();
  }));
  pb->Track(ClientManager::EventOnNoClient.Subscribe([handle] {
    if (PlayButton* p = handle.Get()) p->gameObject().SetActive(false);
  }));
}

ButtonsController* BuildLevelButtons(engine::Scene& s, engine::Transform* root) {
  auto* ctrl = s.CreateObject("ButtonsController")->AddComponent<ButtonsController>();
  auto* next = BigButton(s, "ContinueButton", root, "DONE", kGreen, {1, 0}, {-40, 560}, {300, 130});
  auto* replay = BigButton(s, "RestartButton", root, "RETRY", kRed, {1, 1}, {-40, -162}, {220, 100});
  ButtonAnimation::AddTo(next->gameObject(), false);
  ButtonAnimation::AddTo(replay->gameObject(), false);
  replay->gameObject().AddComponent<ReplayButton>()->m_AnchoredPosition = {-40, -162};
  ctrl->next = next;
  ctrl->replay = replay;
  ctrl->continueDelay = 1.0f;
  ctrl->enableOnMenuClosed = {&next->gameObject(), &replay->gameObject()};
  return ctrl;
}

void BuildEndScreen(engine::Scene& s, engine::Transform* root, ButtonsController& ctrl) {
  auto* panel = UIFactory::CreatePanel(s, "FinalMenu", root, kPanel, 48);
  UIFactory::RectOf(*panel).Place({0.5f, 0}, {0, 540}, {940, 520});
  panel->raycastTarget = false;
  auto* t = &panel->transform();
  auto* title = Label(s, "FinalTitle", t, "WELL DONE!", 86, kGold, {0.5f, 1}, {0, -30}, {880, 110});
  auto* acc = Label(s, "FinalAccuracy", t, "", 50, Color::White(), {0.5f, 1}, {0, -150}, {860, 70});
  auto* track = UIFactory::CreatePanel(s, "AccuracyTrack", t, {0.3f, 0.22f, 0.16f, 1}, 22);
  UIFactory::RectOf(*track).Place({0.5f, 1}, {0, -240}, {760, 44});
  auto* fillHolder = UIFactory::CreateRect(s, "AccuracyBar", &track->transform(), {760, 44});
  fillHolder->Place({0, 0.5f}, {0, 0}, {760, 44});
  fillHolder->pivot = {0, 0.5f};
  auto* fill = UIFactory::CreatePanel(s, "AccuracyFill", &fillHolder->transform(), kGreen, 22);
  UIFactory::RectOf(*fill).Stretch();
  // The sign and the counted number are one centred text, so the pair stays in the
  // middle of the panel however many digits the count has reached.
  auto* money = Label(s, "FinalMoney", t, "$0", 110, kGold, {0.5f, 1}, {0, -300}, {860, 140});
  money->alignment = engine::TextAlign::Center;
  auto* restart = BigButton(s, "FinalRestartButton", root, "TRY AGAIN", kRed, {0.5f, 0}, {0, 360}, {520, 150});
  restart->gameObject().SetActive(false);
  auto* cont = BigButton(s, "FinalContinueButton", root, "CONTINUE", kGreen, {0.5f, 0}, {0, 170}, {520, 150});
  ButtonAnimation::AddTo(restart->gameObject(), false);
  ButtonAnimation::AddTo(cont->gameObject(), true);
  auto* contHandle = &ctrl;
  ctrl.Track(cont->onClick.Subscribe([contHandle] { contHandle->OnFinalContinue(); }));
  ctrl.Track(restart->onClick.Subscribe([] {
    if (GameManager* gm = GameManager::Instance()) gm->OnRestartLevel();
  }));
  ctrl.m_ContinueButton = &cont->gameObject();
  auto* fm = s.CreateObject("FinalMenuManager")->AddComponent<FinalMenu>();
  fm->content = &panel->gameObject();
  fm->finalMoney = money;
  fm->bar = &fillHolder->transform();
  fm->accuracy = acc;
  fm->title = title;
  fm->restartButton = &restart->gameObject();
  if (auto* claim = s.FindObject("RVClaimButton")) fm->m_RVClaimButton = claim;
  // The wallet's counter at the top of the level screens moves with the count-up.
  if (auto* counter = s.FindObject("MoneyCounter"))
    fm->moneyCounter = counter->GetComponent<TandryPackages::Tech::Items::CurrencyCounter>();
}

}  // namespace

void BuildScreens(engine::Scene& s, VirtualCamerasManager* /*cams*/) {
  // The main menu's group: the start screen's buttons and counters.
  auto* menuCanvas = UIFactory::CreateCanvas(s, "MainMenu", 20);
  menuCanvas->gameObject().AddComponent<engine::ui::CanvasGroup>();
  BuildStartScreen(s, &menuCanvas->transform());
  // The idle layer's upgrade panel and offline pop-up belong to its cohort.
  if (ABTestManager::Get().TestingIncremental) BuildIdleScreens(s, &menuCanvas->transform());

  // Over the level: the level number throughout, the buttons, the end screen.
  auto* hud = UIFactory::CreateCanvas(s, "LevelScreens", 15);
  auto* level =
      Label(s, "LevelNumber", &hud->transform(), "LEVEL 1", 52, Color::White(), {0.5f, 1}, {0, -170}, {360, 84});
  level->gameObject().AddComponent<LevelLabel>()->label = level;
  ButtonsController* ctrl = BuildLevelButtons(s, &hud->transform());
  // The client order screen's accept button is the offer card's (ClientOfferView).
  BuildEndScreen(s, &hud->transform(), *ctrl);
  BuildConfetti(s, &hud->transform());
  s.CreateObject("ScreenKeys")->AddComponent<ScreenKeys>();

  // Above everything: the raycast blocker and the black fade.
  auto* top = UIFactory::CreateCanvas(s, "Fades", 100);
  auto* blocker = UIFactory::CreateRect(s, "RaycastBlocker", &top->transform());
  blocker->Stretch();
  auto* blockerGroup = blocker->gameObject().AddComponent<engine::ui::CanvasGroup>();
  blockerGroup->interactable = false;
  blockerGroup->blocksRaycasts = false;
  auto* blockerImage = UIFactory::CreatePanel(s, "RaycastBlockerImage", &blocker->transform(), {0, 0, 0, 0});
  UIFactory::RectOf(*blockerImage).Stretch();
  BuildWhiteFlash(s, &top->transform());
  auto* black = UIFactory::CreatePanel(s, "BlackFade", &top->transform(), {0, 0, 0, 0});
  UIFactory::RectOf(*black).Stretch();
  black->raycastTarget = false;

  auto* menus = menuCanvas->gameObject().AddComponent<MenusManager>();
  menus->m_RaycastBlocker = blockerGroup;
  menus->m_BlackFade = black;
}

}  // namespace Scenes
