#include "UI/Confettis.h"

#include "UI/ConfettiBurst.h"
#include "UI/LevelScreens.h"

void Confettis::Awake() {
  if (!m_ParticleSystem) m_ParticleSystem = gameObject().GetComponent<ConfettiBurst>();
  // Tracked: the subscription ends with this component.
  Track(FinalMenu::OnWin.Subscribe([this] { Play(); }));
}

void Confettis::Play() {
  if (m_ParticleSystem) m_ParticleSystem->Play();
}
