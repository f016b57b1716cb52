#include "Scenes/ScreensBuild.h"

#include "Scenes/SceneLayout.h"
#include "UI/MenusManager.h"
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
  // The counter: the piece a little lower, the workshop around it.
  cams->StartMenuCamera = Rig(s, &root->transform(), "StartMenuCamera", play + Vector3{0, 0, -0.1f}, 1.55f);
  cams->ClientOrderCamera = Rig(s, &root->transform(), "ClientOrderCamera", play + Vector3{0, 0, -0.2f}, 1.6f);
  cams->NoClientOrderCamera = Rig(s, &root->transform(), "NoClientOrderCamera", play + Vector3{0, 0, -0.3f}, 1.7f);
  cams->InGameCamera = Rig(s, &root->transform(), "InGameCamera", play, L::kMainCameraSize);
  // The finished piece stands upright around z = -0.2: framed whole above the end panel.
  cams->EndGameCamera = Rig(s, &root->transform(), "EndGameCamera", {0, 5, -0.55f}, 1.5f);
  cams->LeftMetaCamera = Rig(s, &root->transform(), "LeftMetaCamera", play + Vector3{-1.5f, 0, 0}, 1.6f);
  cams->RightMetaCamera = Rig(s, &root->transform(), "RightMetaCamera", play + Vector3{1.5f, 0, 0}, 1.6f);
  return cams;
}

void BuildScreens(engine::Scene& s, VirtualCamerasManager* /*cams*/) {
  // The main menu's group: the start screen's buttons and counters.
  auto* menuCanvas = UIFactory::CreateCanvas(s, "MainMenu", 20);
  menuCanvas->gameObject().AddComponent<engine::ui::CanvasGroup>();

  // Above everything: the raycast blocker and the black fade.
  auto* top = UIFactory::CreateCanvas(s, "Fades", 100);
  auto* blocker = UIFactory::CreateRect(s, "RaycastBlocker", &top->transform());
  blocker->Stretch();
  auto* blockerGroup = blocker->gameObject().AddComponent<engine::ui::CanvasGroup>();
  blockerGroup->interactable = false;
  blockerGroup->blocksRaycasts = false;
  auto* blockerImage = UIFactory::CreatePanel(s, "RaycastBlockerImage", &blocker->transform(), {0, 0, 0, 0});
  UIFactory::RectOf(*blockerImage).Stretch();
  auto* black = UIFactory::CreatePanel(s, "BlackFade", &top->transform(), {0, 0, 0, 0});
  UIFactory::RectOf(*black).Stretch();
  black->raycastTarget = false;

  auto* menus = menuCanvas->gameObject().AddComponent<MenusManager>();
  menus->m_RaycastBlocker = blockerGroup;
  menus->m_BlackFade = black;
}

}  // namespace Scenes
