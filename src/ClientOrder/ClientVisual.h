#pragma once
// One client's character: its build, its random colours and beard, and its animation
// state (idle variant, walking, happy or sad). The figure view draws from this state.
#include "ClientOrder/ClientData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

class ClientShape;

class ClientVisual : public engine::Component {
 public:
  ClientShape* m_ClientShape = nullptr;
  const ColorCharacterData* m_ColorCharacterData = nullptr;

  // Builds the look from `random`, in a fixed order of draws so a rebuilt client looks the same.
  void Init(const ClientCharacterTemplate& look, engine::SpriteRef order, engine::Random& random);
  void SetWalk(bool walking) { m_Walk = walking; }
  void ToggleWalk() { m_Walk = !m_Walk; }
  void Happy(engine::Random& random);
  void Sad();

  const ClientCharacterTemplate& Look() const { return m_Look; }
  const engine::Color& MaterialColor(int index) const { return m_Colors[index]; }
  bool BeardShown() const { return m_BeardShown; }
  int IdleIndex() const { return m_IdleIndex; }
  int HappyIndex() const { return m_HappyIndex; }
  bool Walk() const { return m_Walk; }
  // Seconds since the last happy or sad trigger; negative when none was set.
  float ReactionAge() const { return m_ReactionAge; }
  bool LastReactionHappy() const { return m_LastHappy; }

  void Update() override;

 private:
  void Colour(engine::Random& random);

  ClientCharacterTemplate m_Look;
  engine::Color m_Colors[kMaterialCount];
  bool m_BeardShown = false;
  int m_IdleIndex = 0;
  int m_HappyIndex = 0;
  bool m_Walk = false;
  float m_ReactionAge = -1;
  bool m_LastHappy = true;
};
