#pragma once
// The art variant of the reveal: at the first touch in STENCIL the design chosen on the
// stencil panel is laid on the piece, the lathe stops, and turning the piece by hand
// brings the design round it while the stencil sheet rolls away.
#include <string>

#include "Finishing/StencilControl.h"

class StencilArt;
class Wood;

class StencilArtControl : public StencilControl {
 public:
  StencilArt* stencil = nullptr;
  std::string shaderPropWoodStencilTex = "_StencilMap";
  std::string shaderPropWoodStencilTreshold = "_StencilTreshold";

  // The design laid on at the first touch ("" before it, or when it had no picture).
  const std::string& ChosenStencil() const { return m_Chosen; }

 protected:
  void Awake() override;
  void Start() override;
  void OnPointerDown() override;
  void UpdateStencil() override;

 private:
  void FollowWood(Wood* wood);
  std::string m_Chosen;
  bool m_Laid = false;
};
