#pragma once
// The cutting income of the idle cohort: while the chisel bites, every MoneyTime seconds of
// cutting pays a small random amount (sometimes a perfect cut that pays several times
// more). The payment is announced with OnMoneyCut; the in-game view flies it to the money
// counter and credits it there.
#include <cstdint>
#include <vector>

#include "Economy/IncrementalData.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

class AvatarMovement;

class CutterMoney : public engine::Component {
 public:
  AvatarMovement* m_CutterMovement = nullptr;  // none: the one on this object
  ChiselData m_ChiselData;
  float m_CutTimer = 0;

  // (where the cut is, in the world; the amount; a perfect cut)
  static inline engine::Event<engine::Vector3, int, bool> OnMoneyCut;

  // One frame's cut at `at`: pays when enough cutting time has gathered.
  void OnCut(engine::Vector3 at, float frameTime);

 protected:
  void Awake() override;

 private:
  engine::Random m_Random;
  int64_t m_LastCutFrame = -1;
};
