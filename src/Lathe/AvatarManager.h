#pragma once
// Which tool and which of its looks is on the lathe: drags go to the active look's
// movement, smoothing swaps the chisel for the sponge, painting sends the tool away.
#include <functional>
#include <string>
#include <vector>

#include "Game/GameState.h"
#include "Game/Singleton.h"
#include "Lathe/EAvatarType.h"
#include "TandryPackages/Tech/FloatInterpolator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

class AvatarMovement;

// One look of a tool (a scene object with its own movement).
class Avatar : public engine::Component {
 public:
  AvatarMovement* movement = nullptr;
  EAvatarType m_Type = EAvatarType::CHISEL;
  int index = 0;
  // Whether the look is owned (its skin record); a look without one is owned.
  std::function<bool()> isCollected;
  bool IsUnlocked() const { return !isCollected || isCollected(); }
  void Awake() override;
};

class AvatarManager : public engine::Component {
 public:
  std::vector<engine::Prefab> avatarTemplates;  // editor order
  std::vector<Avatar*> avatars;
  std::vector<Avatar*> unlockedAvatars;
  std::vector<Avatar*> LockedAvatars;
  std::string header = "CHISELS";
  engine::Vector3 cutterStartPos;
  EAvatarType m_Type = EAvatarType::CHISEL;
  bool isInitialized = false;
  engine::Event<Avatar*, Avatar*> EventOnAvatarChanged;

  int ActiveAvatar() const;
  void SetActiveAvatar(int i);
  Avatar* GetAvatar() const;
  EAvatarType Type() const { return m_Type; }

  void Initialize();
  void Activate();
  void MoveAvatar(engine::Vector2 delta);
  void ResetAvatarStartPos(bool useTween);
  int GetAvatarIndex(const Avatar* a) const;
  // A look chosen from the owned looks of this tool.
  void ChooseOwnedAvatar(int ownedIndex, EAvatarType type);

  void Start() override { Initialize(); }
};

class SwapAnimation : public engine::Component {
 public:
  TandryPackages::Tech::FloatInterpolator interpolator;
  float speed = 2;  // swaps per second
  engine::Vector3 startPos{0, 0, -3};
  engine::Vector3 endPos;
  Avatar* next = nullptr;
  Avatar* old = nullptr;
  static inline engine::Event<Avatar*, Avatar*> EventOnSwap;

  bool IsReady() const { return interpolator.IsInterpolated(); }
  void Swap(Avatar* a, Avatar* b, std::function<void()> done);
  void Update() override { StepFrame(engine::Time::deltaTime()); }
  void OnDestroy() override { EventOnSwap.Clear(); }

 private:
  void StepFrame(float dt);
};

class AvatarManagersControl : public Singleton<AvatarManagersControl> {
 public:
  std::vector<AvatarManager*> avatarsManager;
  SwapAnimation* swapAnim = nullptr;

  AvatarManager* ActiveManager() const { return activeManager; }
  void SetActiveManager(AvatarManager* m);
  AvatarManager* GetAvatarManagerByType(EAvatarType t) const;

 protected:
  void OnSingletonAwake() override;

 private:
  void ChangeLook(Avatar* oldLook, Avatar* newLook);
  AvatarManager* activeManager = nullptr;
};
