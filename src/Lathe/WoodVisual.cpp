#include "Lathe/WoodVisual.h"

#include "Game/GameManager.h"
#include "engine/core/Time.h"

void WoodVisual::Awake() {
  if (!m_Renderer) m_Renderer = gameObject().GetComponent<engine::MeshRenderer>();
  Track(GameManager::EventOnPainting.Subscribe([this] { Set("_UsePaint", 1); }));
  Track(GameManager::EventOnFinal.Subscribe([this] { Set("_UsePaint", 0); }));
}

void WoodVisual::Start() {
  Set("_PaintTreshold", 0);
  Set("_PaintGlossiness", 0.2f);
}

void WoodVisual::Set(const char* property, float value) {
  if (m_Renderer && m_Renderer->material()) m_Renderer->material()->SetFloat(property, value);
}

void Rotate::Update() { transform().Rotate(eulerAngles * speed * engine::Time::deltaTime()); }
