/*
 * Builds one client's look from a template and a random source, then keeps the clock of its latest
 * reaction. Init copies the template's colours and beard flag first, because Colour overwrites
 * some of them. Happy and Sad restart the clock at 0, and Update advances it.
 */
#include "ClientOrder/ClientVisual.h"

#include "ClientOrder/ClientShape.h"
#include "engine/core/Time.h"

void ClientVisual::Init(const ClientCharacterTemplate& look, engine::SpriteRef order, engine::Random& random) {
  m_Look = look;
  m_ColorCharacterData = look.colorData;
  for (int i = 0; i < kMaterialCount; ++i) m_Colors[i] = look.baseColors[i];
  m_BeardShown = look.hasBeard;
  if (m_ClientShape) m_ClientShape->SetOrder(std::move(order));
  m_IdleIndex = random.Range(0, 3);
  if (m_ColorCharacterData) Colour(random);
  if (m_BeardShown && random.Range(0, 2) == 0) m_BeardShown = false;
}

void ClientVisual::Colour(engine::Random& random) {
  const auto& sets = m_ColorCharacterData->colorsData;
  for (size_t i = 0; i < sets.size(); ++i) {
    const ColorData& set = sets[i];
    if (set.colors.empty() || set.materialIndex < 0 || set.materialIndex >= kMaterialCount) continue;
    const engine::Color c = set.colors[static_cast<size_t>(random.Range(0, static_cast<int>(set.colors.size())))];
    m_Colors[set.materialIndex] = c;
    // A beard that is still there faces one coin toss per usable colour set, then another in Init,
    // so with two usable sets about 1 in 8 survives.
    if (m_BeardShown) {
      if (random.Value() > 0.5f)
        m_BeardShown = false;
      else if (i + 1 == sets.size())
        m_Colors[kHair] = c;  // the beard takes the last colour set's colour
    }
  }
}

void ClientVisual::Happy(engine::Random& random) {
  m_HappyIndex = random.Range(0, 2);
  m_LastHappy = true;
  m_ReactionAge = 0;
}

void ClientVisual::Sad() {
  m_LastHappy = false;
  m_ReactionAge = 0;
}

void ClientVisual::Update() {
  if (m_ReactionAge >= 0) m_ReactionAge += engine::Time::deltaTime();
}
