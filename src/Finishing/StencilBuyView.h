#pragma once
// The window that unlocks a stencil design: pay its price from the wallet, or watch a
// rewarded video. Any touch on the workshop closes it. With a fading window on its
// content it fades in and out like the other windows; without one it switches at once.
#include <functional>

#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class UIText;
}  // namespace engine::ui
class AnalyticsManager;
class StencilPanelButton;
class Window;

class StencilBuyView : public engine::Component {
 public:
  static constexpr const char* PriceFormat = "{0}$";

  engine::ui::Button* RVwatch = nullptr;
  engine::ui::Button* buy = nullptr;
  engine::ui::UIText* priceLabel = nullptr;
  // The window's root, shown while it is open.
  engine::GameObject* content = nullptr;
  Window* window = nullptr;  // on content: its fade; none: shown and hidden at once
  AnalyticsManager* m_AnalyticsManager = nullptr;
  StencilPanelButton* item = nullptr;
  std::function<void()> OnUnlockedCallback;

  void OpenView(StencilPanelButton* button, std::function<void()> onUnlocked);
  void CloseView();
  bool IsOpen() const;
  void OnBuyClicked();
  void OnRVClicked();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void UnlockItem();
  AnalyticsManager& Analytics();
  bool m_Bound = false;
};
