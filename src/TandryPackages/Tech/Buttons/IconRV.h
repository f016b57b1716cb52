#pragma once
// The video icon of a rewarded-video button: the ready look when a video can be shown, a
// turning loading look while none is ready. ButtonRVVisual keeps it in step with the ads
// service; the button itself stays pressable either way.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {
class UIImage;
}
namespace TandryPackages::Tech {
class EasedAnimation;
}

namespace TandryPackages::Tech::Buttons {

class ButtonRV;

class IconRV : public engine::Component {
 public:
  engine::ui::UIImage* image = nullptr;
  engine::SpriteRef rvSprite;
  engine::SpriteRef loadingSprite;
  engine::Color rvColor = engine::Color::White();
  engine::Color loadingColor{1, 1, 1, 0.7f};
  EasedAnimation* genericAnimation = nullptr;  // the loading motion
  // Shown only while loading, moving by itself (a turning ring); optional.
  engine::GameObject* loadingSpinner = nullptr;

  void UpdateDisplay(bool rvReady);
  bool ShowsReady() const { return m_Ready; }

 private:
  bool m_Ready = true;
};

class ButtonRVVisual : public engine::Component {
 public:
  ButtonRV* rvButton = nullptr;
  IconRV* rvIcon = nullptr;

  void SetInteractivity(bool rvReady);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  bool m_Started = false;
};

}  // namespace TandryPackages::Tech::Buttons
