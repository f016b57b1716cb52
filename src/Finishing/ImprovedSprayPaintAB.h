#pragma once
// Players in the "ImprovedSprayPaint" cohort wait `delay` seconds before paint flows and
// paint with stamps scaled by `size`; everyone else paints at once at full size.
#include <string>

#include "engine/core/GameObject.h"

class Painter;

class ImprovedSprayPaintAB : public engine::Component {
 public:
  Painter* sprayPaint = nullptr;
  float delay = 1;
  float size = 0.5f;
  std::string cohort = "ImprovedSprayPaint";

 protected:
  void Awake() override;
};
