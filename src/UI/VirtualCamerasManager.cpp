/*
 * Frames each screen by activating camera rig objects, and prepares lens, background and idle sway
 * when the scene wakes. The manager's handlers for menu, level and client events first deactivate
 * all rigs and then activate the one wanted, if any, leaving the blend to the main camera's brain.
 * The other components do their work in Awake, and two of them also react to GameManager events.
 */
#include "UI/VirtualCamerasManager.h"

#include <algorithm>
#include <cmath>

#include "ClientOrder/ClientManager.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Lathe/DragReader.h"
#include "Lathe/HelperSprites.h"
#include "UI/MenusManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraRig.h"

void VirtualCamerasManager::OnSingletonAwake() {
  m_ClientTimer = ABTestManager::Get().ClientTimer;
  // Kept as the fixed origin for SetRightMetaCameraPos, so it has to be read before anything moves
  // the rig.
  if (RightMetaCamera) _defaultRightCameraPosX = RightMetaCamera->transform().position().x;
  if (engine::Camera* main = engine::Camera::main())
    _brainCamera = main->gameObject().GetComponent<engine::CameraBrain>();
  // Copied once for the pause at the start of a game, while BlendTime reads the brain's current
  // value. With no brain the copy is zero and the pause has no added delay.
  _transitionDuration = _brainCamera ? _brainCamera->defaultBlendTime : 0.0f;
  DeactivateAll();
  Track(MenusManager::OnChangeState.Subscribe([this](MenuState o, MenuState n) { OnMenuChanged(o, n); }));
  auto swingBack = [this] {
    DeactivateAll();
    Live(ClientOrderCamera);
  };
  Track(GameManager::EventOnNextLevel.Subscribe(swingBack));
  Track(GameManager::EventOnRestartLevel.Subscribe(swingBack));
  if (m_ClientTimer) Track(ClientManager::EventOnNoClient.Subscribe([this] { OnNoClient(); }));
}

void VirtualCamerasManager::OnDestroy() {
  if (_moveTween) _moveTween->Kill();
}

float VirtualCamerasManager::BlendTime() const {
  return _brainCamera ? _brainCamera->defaultBlendTime : _transitionDuration;
}

void VirtualCamerasManager::DeactivateAll() {
  for (engine::GameObject* g : {StartMenuCamera, ClientOrderCamera, NoClientOrderCamera, InGameCamera, EndGameCamera,
                                LeftMetaCamera, RightMetaCamera})
    if (g) g->SetActive(false);
}

void VirtualCamerasManager::Live(engine::GameObject* rig) {
  if (rig) rig->SetActive(true);
}

void VirtualCamerasManager::OnNoClient() {
  // This method is public, so a direct call outside the cohort must be turned away too, not just
  // the event.
  if (!m_ClientTimer) return;
  DeactivateAll();
  Live(NoClientOrderCamera);
}

void VirtualCamerasManager::OnMenuChanged(MenuState /*oldState*/, MenuState newState) {
  DeactivateAll();
  switch (newState) {
    case MenuState::StartMenu: Live(IncrementalIsUnlocked() ? StartMenuCamera : ClientOrderCamera); break;
    case MenuState::CLIENTORDER: Live(ClientOrderCamera); break;
    case MenuState::InGame: {
      Live(InGameCamera);
      // No drag made during the blend may reach the chisel.
      if (GameManager* gm = GameManager::Instance()) gm->SetIsPause(true);
      // The pause lasts one blend. Both managers are looked up again when it ends because either
      // may be gone by then, and the reader is reset so that a drag begun during the blend is not
      // carried on.
      Invoke(_transitionDuration, [] {
        if (GameManager* gm = GameManager::Instance()) gm->SetIsPause(false);
        if (DragReader* reader = DragReader::Instance()) reader->Reset();
      });
      break;
    }
    case MenuState::LeftMeta: Live(LeftMetaCamera); break;
    case MenuState::RightMeta: Live(RightMetaCamera); break;
    case MenuState::Shop: break;  // the view keeps its framing under the shop
    case MenuState::EndGame: Live(EndGameCamera); break;
  }
}

void VirtualCamerasManager::SetRightMetaCameraPos(float distFromOrigin) {
  if (!RightMetaCamera) return;
  // Two running moves would both write the rig's position.
  if (_moveTween) _moveTween->Kill();
  engine::Transform& t = RightMetaCamera->transform();
  engine::Vector3 to = t.position();
  // Measured from the remembered x, not the current one, so repeated calls do not add up: an
  // origin of 2 and a distance of 5 give 7 each time.
  to.x = _defaultRightCameraPosX + distFromOrigin;
  _moveTween = engine::Tweens::Move(t, to, 0.3f, LifeToken());
}

void OrthoCameraManager::Awake() {
  const float fov = std::isfinite(FOV) && FOV > 0 ? FOV : 60.0f;
  // The main camera's lens is set only when no rig object is assigned.
  if (cinemaCam) {
    if (auto* rig = cinemaCam->GetComponent<engine::CameraRig>()) rig->lens.fieldOfView = fov;
  } else if (engine::Camera* main = engine::Camera::main()) {
    main->fieldOfView = fov;
  }
  // With FOV 14 this is about 4.29. The sensivity is multiplied by it here, divided by it when
  // painting starts and multiplied again when painting ends, so the two events must alternate or
  // the scale drifts.
  const float coef = 60.0f / fov;
  if (DragReader* reader = DragReader::Instance()) reader->sensivity *= coef;
  if (HelperSprites* helper = HelperSprites::Instance()) helper->transform().setLocalScale(shapeScale);
  Track(GameManager::EventOnPainting.Subscribe([coef] {
    if (DragReader* reader = DragReader::Instance()) reader->sensivity /= coef;
  }));
  Track(GameManager::EventOnPaintingEnd.Subscribe([coef] {
    if (DragReader* reader = DragReader::Instance()) reader->sensivity *= coef;
  }));
}

void BackgroundManager::Awake() {
  if (colors.empty()) return;
  engine::Camera* main = engine::Camera::main();
  if (!main) return;
  const int i = engine::Random::Global().Range(0, static_cast<int>(colors.size()));
  // The clamp keeps the index valid whether or not Range can return its upper bound.
  main->backgroundColor = colors[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(colors.size()) - 1))];
}

void VirtualCameraMover::Awake() {
  Track(GameManager::EventOnStartGame.Subscribe([this] {
    // The sway goes off before the rotation is reset, so that it does not turn the rig again.
    if (animation) animation->setEnabled(false);
    transform().setRotation(engine::Quaternion::Identity());
  }));
}
