/*
 * Keeps the looks of each tool and decides which one follows the drags. A manager builds its looks
 * once, saves the chosen index in Settings under its header and passes drag deltas to that look's
 * movement. The control sends drags to one active manager, and drops them while a swap runs. A
 * change of look or tool goes through SwapAnimation, which moves the old look out and then the new
 * one in. GetAvatar has nothing to return until its manager is initialized.
 */
#include "Lathe/AvatarManager.h"

#include "Game/GameEvents.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/DragReader.h"
#include "Progression/BossLevelManager.h"
#include "engine/animation/Tween.h"
#include "engine/storage/Settings.h"

void Avatar::Awake() {
  if (!movement) movement = gameObject().GetComponent<AvatarMovement>();
}

int AvatarManager::ActiveAvatar() const { return engine::Settings::GetInt(header, 0); }

void AvatarManager::SetActiveAvatar(int i) {
  if (i >= 0 && static_cast<size_t>(i) < avatars.size()) avatars[static_cast<size_t>(i)]->gameObject().SetActive(true);
  engine::Settings::SetInt(header, i);
}

Avatar* AvatarManager::GetAvatar() const {
  const int i = ActiveAvatar();
  if (avatars.empty()) return nullptr;
  // A saved index beyond the list (an older save) falls back to the first look.
  return avatars[static_cast<size_t>(i >= 0 && static_cast<size_t>(i) < avatars.size() ? i : 0)];
}

void AvatarManager::Initialize() {
  // Both Start and Activate come here, in either order; a second run would create another set of
  // looks.
  if (isInitialized) return;
  avatars.clear();
  for (size_t i = 0; i < avatarTemplates.size(); ++i) {
    engine::GameObject* obj = gameObject().scene().Instantiate(avatarTemplates[i], &transform());
    Avatar* a = obj->GetComponent<Avatar>();
    if (!a) a = obj->AddComponent<Avatar>();
    a->index = static_cast<int>(i);
    a->m_Type = m_Type;
    obj->SetActive(false);
    avatars.push_back(a);
  }
  unlockedAvatars.clear();
  LockedAvatars.clear();
  // The split is taken once, from what isCollected answers at this moment.
  for (Avatar* a : avatars) (a->IsUnlocked() ? unlockedAvatars : LockedAvatars).push_back(a);
  // Taken as the looks are created, before MoveAvatar has one to move; ResetAvatarStartPos returns
  // to this point.
  if (Avatar* a = GetAvatar()) cutterStartPos = a->transform().position();
  isInitialized = true;
  Track(BossLevelManager::OnBossNextStep.Subscribe([this](int) {
    if (enabled() && gameObject().activeInHierarchy()) ResetAvatarStartPos(true);
  }));
}

void AvatarManager::Activate() {
  Initialize();
  if (Avatar* a = GetAvatar()) a->gameObject().SetActive(true);
}

void AvatarManager::MoveAvatar(engine::Vector2 delta) {
  if (Avatar* a = GetAvatar(); a && a->movement) a->movement->Move(delta);
}

void AvatarManager::ResetAvatarStartPos(bool useTween) {
  Avatar* a = GetAvatar();
  if (!a) return;
  if (useTween)
    engine::Tweens::Move(a->transform(), cutterStartPos, 0.2f, a->LifeToken())->SetEase(engine::EaseType::OutBack);
  else
    a->transform().setPosition(cutterStartPos);
}

int AvatarManager::GetAvatarIndex(const Avatar* a) const {
  for (size_t i = 0; i < avatars.size(); ++i)
    if (avatars[i] == a) return static_cast<int>(i);
  return -1;
}

void AvatarManager::ChooseOwnedAvatar(int ownedIndex, EAvatarType type) {
  if (type != m_Type || ownedIndex < 0 || static_cast<size_t>(ownedIndex) >= unlockedAvatars.size()) return;
  // Read before the save, because GetAvatar follows the saved index.
  Avatar* oldLook = GetAvatar();
  // The owned list skips locked looks, so the entry's own index gives its place in avatars: with
  // looks 0 and 2 owned, ownedIndex 1 saves 2.
  SetActiveAvatar(unlockedAvatars[static_cast<size_t>(ownedIndex)]->index);
  EventOnAvatarChanged.Fire(oldLook, GetAvatar());
}

void SwapAnimation::Swap(Avatar* a, Avatar* b, std::function<void()> done) {
  next = a;
  old = b;
  if (b) endPos = b->transform().position();
  if (a) {
    a->gameObject().SetActive(true);
    a->transform().setPosition(startPos);
  }
  setEnabled(true);
  interpolator.SetUp(0.0f, 1.0f, speed, std::move(done));
  StepFrame(0);
}

void SwapAnimation::StepFrame(float dt) {
  if (!interpolator.IsInterpolated()) {
    const float p0 = interpolator.P();
    interpolator.Upd(dt);
    const float u = interpolator.P();
    // The old look leaves in the first half and the new one arrives in the second: at u = 0.25 old
    // is halfway to startPos, at 0.75 next is halfway to endPos.
    if (u <= 0.5f && old) old->transform().setPosition(endPos + (startPos - endPos) * std::min(1.0f, 2 * u));
    if (u >= 0.5f && next)
      next->transform().setPosition(startPos + (endPos - startPos) * engine::Clamp01(2 * (u - 0.5f)));
    // Holds for the step that crosses the middle, such as 0.48 to 0.52, and not for the steps
    // after it.
    if (p0 <= 0.5f && u > 0.5f) EventOnSwap.Fire(next, old);
  }
  if (interpolator.IsInterpolated()) {
    if (old) old->gameObject().SetActive(false);
    setEnabled(false);
  }
}

void AvatarManagersControl::OnSingletonAwake() {
  Track(DragReader::EventOnDragCamSpace.Subscribe([this](engine::Vector2 d) {
    if (enabled() && activeManager && (!swapAnim || swapAnim->IsReady())) activeManager->MoveAvatar(d);
  }));
  Track(GameEvents::EventOnSmooting.Subscribe([this] {
    AvatarManager* chisel = GetAvatarManagerByType(EAvatarType::CHISEL);
    SetActiveManager(GetAvatarManagerByType(EAvatarType::SPOONGE));
    // SetActiveManager has initialized the new manager by now, so its GetAvatar has looks to
    // choose from.
    if (chisel && activeManager) ChangeLook(chisel->GetAvatar(), activeManager->GetAvatar());
  }));
  auto sendAway = [this] {
    if (swapAnim && activeManager) swapAnim->Swap(nullptr, activeManager->GetAvatar(), nullptr);
    // The drag handler tests enabled(), so the tool no longer follows drags once it is sent away.
    setEnabled(false);
  };
  Track(GameEvents::EventOnPainting.Subscribe(sendAway));
  Track(GameEvents::EventOnFinalForced.Subscribe(sendAway));
  // The chisel is in hand from the start.
  SetActiveManager(GetAvatarManagerByType(EAvatarType::CHISEL));
}

void AvatarManagersControl::SetActiveManager(AvatarManager* m) {
  if (!m) {
    activeManager = nullptr;
    return;
  }
  Track(m->EventOnAvatarChanged.Subscribe([this](Avatar* o, Avatar* n) { ChangeLook(o, n); }));
  m->Activate();
  activeManager = m;
}

AvatarManager* AvatarManagersControl::GetAvatarManagerByType(EAvatarType t) const {
  for (AvatarManager* m : avatarsManager)
    if (m && m->Type() == t) return m;
  return nullptr;
}

void AvatarManagersControl::ChangeLook(Avatar* oldLook, Avatar* newLook) {
  if (!swapAnim) return;
  // The callback makes a zero-length move: once movement is allowed, that still tests contact with
  // the piece and applies the position limits without a drag.
  swapAnim->Swap(newLook, oldLook, [newLook] {
    if (newLook && newLook->movement) newLook->movement->Move({0, 0});
  });
}
