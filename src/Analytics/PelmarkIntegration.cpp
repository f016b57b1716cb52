/*
 * Sets up the SDK's banners for a scene and reports the start and finish of a game to it. Start
 * shows the banner and consent only on the first scene, but shifts the layout and subscribes to
 * the game's events in each one. The cross-promotion is shown at the start and hidden as soon as
 * play or an order begins.
 */
#include "Analytics/PelmarkIntegration.h"

#include "Game/GameManager.h"
#include "Lathe/Helper.h"
#include "Lathe/ShapeAnalys.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"

void PelmarkIntegration::Start() {
  // The flag is static and cleared at the end of Start, so later scenes of the run read false
  // here.
  const bool first = isGameEnter;
  if (first) engine::Sdk::ShowBanner();
  MakeRoomForBanner();
  if (first) engine::Sdk::ShowConsentBanner();
  GameManager* gm = GameManager::Instance();
  engine::Sdk::GameStarted(std::to_string(gm ? gm->Level() : 0));
  Track(GameManager::EventOnReset.Subscribe([] {
    GameManager* g = GameManager::Instance();
    engine::Sdk::GameFinished(std::to_string(g ? g->Level() : 0), ShapeAnalys::Accuracy > 0, 0);
  }));
  engine::Sdk::ShowCrossPromo(true);
  Track(GameManager::EventOnStartGame.Subscribe([] { engine::Sdk::ShowCrossPromo(false); }));
  Track(GameManager::EventOnClientOrder.Subscribe([] { engine::Sdk::ShowCrossPromo(false); }));
  isGameEnter = false;
}

void PelmarkIntegration::MakeRoomForBanner() {
  isBannerDisplayed = true;
  engine::Camera* cam = Helper::MainCamera();
  const float aspect =
      cam ? cam->aspect() : static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // The offsets are in interface units: read as a viewport point they would be
  // multiplied by the screen size and push the elements off the screen.
  const engine::Vector3 offset = BannerOffsetFor(aspect);
  // The offset is added to the present position, so each call shifts the elements once more.
  for (engine::Transform* t : bannerMoves)
    if (t) t->setLocalPosition(t->localPosition() + offset);
  if (bannerEnables) bannerEnables->SetActive(true);
}

void PelmarkIntegration::GDPRButtonLinstener() {
  // Hidden while the consent settings are open; the callback brings it back.
  engine::Sdk::ShowCrossPromo(false);
  engine::Sdk::ShowConsentSettings(LifeToken(), [] { engine::Sdk::ShowCrossPromo(true); });
}

void PelmarkIntegration::Update() {
  if (engine::Input::KeyboardAvailable() && engine::Input::GetKeyDown(engine::Key::B)) {
    MakeRoomForBanner();
    engine::Log::Info("Simulating banner enabled");
  }
}
