#pragma once
// A tap target: onClick fires when a press that began on it is released over it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerUp(const PointerEvent& e) override;
};

}  // namespace engine::ui
