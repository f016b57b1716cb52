#pragma once
// The idle layer's two screens on the start screen: the upgrade panel (three tabs, the
// upgrade's name and multiplier, one buy button with the price or a video icon) and the
// offline-earnings pop-up (a plain claim, and a multiplied claim for a rewarded video).
// They show what the idle upgrades send and report the player's choices back.
#include <vector>

#include "Economy/IncrementalData.h"
#include "Game/Singleton.h"
#include "UI/PressGuard.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class UIText;
class UIImage;
}  // namespace engine::ui
class Window;

class IncrementalTabButton : public engine::Component {
 public:
  engine::ui::Button* m_Button = nullptr;
  engine::ui::UIImage* m_ButtonImage = nullptr;
  engine::Color m_ActiveColor{0.96f, 0.72f, 0.16f, 1};
  engine::Color m_DisabledColor{0.42f, 0.32f, 0.24f, 1};
  EIncrementalType type = EIncrementalType::MONEY;

  static inline engine::Event<EIncrementalType> OnTabClick;

  bool IsSelected() const { return m_IsSelected; }
  void SetSelected(bool s);
  void OnPressed();

 protected:
  void Awake() override;

 private:
  bool m_IsSelected = false;
};

class IncrementalButton : public engine::Component {
 public:
  engine::ui::Button* m_IncrementalButton = nullptr;
  engine::ui::UIText* m_PriceText = nullptr;
  engine::GameObject* m_RVIcon = nullptr;
  engine::ui::UIImage* m_ButtonImage = nullptr;
  engine::Color m_ActivatedColor{0.22f, 0.66f, 0.34f, 1};
  engine::Color m_DisabledColor{0.45f, 0.45f, 0.45f, 1};
  bool IsRVState = false;
  bool interactable = false;

  void Refresh(float price, bool isRV, bool canPay);
  void OnPressed();

 protected:
  void Awake() override;

 private:
  PressGuard m_Guard;
};

class IncrementalView : public Singleton<IncrementalView> {
 public:
  engine::ui::UIText* m_TypeText = nullptr;
  engine::ui::UIText* m_FactorText = nullptr;
  engine::Transform* m_FactorPanel = nullptr;
  IncrementalButton* m_IncrementalButton = nullptr;
  engine::GameObject* m_UpgradeShine = nullptr;
  std::vector<IncrementalTabButton*> m_IncrementalTabButtons;
  Window* m_Window = nullptr;

  static inline engine::Event<bool, EIncrementalType> OnDataUpgrade;
  static inline engine::Event<EIncrementalType> OnTypeChanged;

  EIncrementalType SelectedType() const { return m_SelectedType; }
  void IncreaseSelectedStatLevel(bool isRV) { OnDataUpgrade.Fire(isRV, m_SelectedType); }
  void OnTabChanged(EIncrementalType type);
  void Refresh(const IncrementalBaseData& data, bool upgraded);

  static void ClearEvents() {
    OnDataUpgrade.Clear();
    OnTypeChanged.Clear();
    IncrementalTabButton::OnTabClick.Clear();
  }

 protected:
  void OnSingletonAwake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowRecord(const IncrementalBaseData& data);
  IncrementalBaseData m_Pending;
  float m_PulseTime = 0;
  bool m_Pulsing = false;
  bool m_PendingShown = false;
  EIncrementalType m_SelectedType = EIncrementalType::MONEY;
};

class OfflineEarningsView : public Singleton<OfflineEarningsView> {
 public:
  engine::ui::UIText* m_OfflineEarningTxt = nullptr;
  Window* m_Window = nullptr;
  // The plain claim's own window: with a video ready it comes after m_Delay, so the
  // multiplied claim is offered alone first.
  Window* m_ClaimWindow = nullptr;
  engine::GameObject* m_RVButton = nullptr;
  float m_Delay = 1.5f;

  static inline engine::Event<bool> OnEarnings;

  void OnEarningsClick(bool isRV);
  void OnRVClaim();
  bool IsOpen() const;

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void Announce(double amount);
  PressGuard m_Guard;
  bool m_Claimed = false;
};
