#pragma once
// The stencil picker: one button per design, the chosen one saved; a locked design opens
// the buy window, and the design is chosen once it is unlocked.
#include <vector>

#include "Finishing/TextureMapping.h"
#include "Game/Singleton.h"

class StencilPanelButton;
class StencilBuyView;

class StencilPanel : public Singleton<StencilPanel> {
 public:
  static constexpr const char* ActiveButtonStr = "ActiveStencil";
  static inline engine::Event<const TextureMapping&> EventOnStencilChanged;

  // In picker order.
  std::vector<StencilPanelButton*> buttons;
  StencilBuyView* buyVeiw = nullptr;

  // The saved choice; a saved index outside the panel or of a locked design reads as 0.
  int ActiveButtonI() const;
  // The chosen design; null without buttons.
  const TextureMapping* ActiveStencil() const;
  // What a tap on button i does: choose it, or offer to unlock it.
  void OnButtonClicked(int i);
  // Chooses design i (it must be unlocked); out of range is logged and changes nothing.
  void ActivateStencil(int i);
  void TrackStencilChanged(int i);

 protected:
  void Start() override;
  void OnDestroy() override;
};
