#pragma once
// One design on the stencil panel: its picture, a lock until it is bought or opened by a
// video (saved under the button's object name), and its price.
#include "Finishing/TextureMapping.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
}

class StencilPanelButton : public engine::Component {
 public:
  engine::GameObject* lockIcon = nullptr;
  // Shown around the chosen design.
  engine::GameObject* activeFrame = nullptr;
  TextureMapping texture;
  engine::ui::Button* button = nullptr;
  // Open from the start (scene data, never saved by itself).
  bool unlocked = false;
  int price = 3000;
  // Ignores the saved unlock (for trying the locks out).
  bool debug = false;

  // Open when authored so, or saved as 1 under the object's name (unless debug).
  bool IsUnlocked() const;
  // Keeps the flag and saves it as 0 or 1.
  void SetIsUnlocked(bool v);
  // The chosen design: its button takes no taps.
  bool IsActive() const;
  void SetIsActive(bool v);
  void Unlock();
  const std::string& Key() const;

 protected:
  void Start() override;
};
