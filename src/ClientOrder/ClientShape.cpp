/*
 * Runs two separate scale tweens, one for the bubble and one for the smiley inside it. Show and
 * Hide share the bubble's tween, so each kills the running one before it starts its own. Switching
 * to a reaction changes only the content and leaves the bubble's size and visibility alone.
 */
#include "ClientOrder/ClientShape.h"

#include "engine/core/Log.h"

const BubbleSmileyData& BubbleSmileyData::Default() {
  static const BubbleSmileyData data{{{EClientReaction::HAPPY, {0, 1, 2}}, {EClientReaction::SAD, {0, 1}}}};
  return data;
}

void ClientShape::SetOrder(engine::SpriteRef silhouette) {
  m_ClientSprite = std::move(silhouette);
  m_ShowSilhouette = true;
  m_ShowQuestionMark = true;
  m_ShowSmiley = false;
}

void ClientShape::StopBubbleTween() {
  if (m_OrderSpriteTween) m_OrderSpriteTween->Kill();
  m_OrderSpriteTween.reset();
}

void ClientShape::Show() {
  // The bubble's own size is taken only while it is at rest: a bubble caught growing or
  // shrinking (shown twice in a row, or shown as it hides) pops back to its own size.
  const bool animating = m_OrderSpriteTween && m_OrderSpriteTween->IsActive();
  // After a finished Hide the scale is 0, which must not become the rest size, or the bubble would
  // grow from 0 to 0.
  if (!animating && m_Scale > 0) m_RestScale = m_Scale;
  StopBubbleTween();
  m_Scale = 0;
  m_Visible = true;
  // The tween callbacks capture this, so they test the life token before touching a member.
  auto life = LifeToken();
  m_OrderSpriteTween = engine::Tweens::Float(0, m_RestScale, 1.0f, [this, life](float v) {
    if (!life.expired()) m_Scale = v;
  });
  m_OrderSpriteTween->SetEase(engine::EaseType::OutBounce).SetOwner(life);
}

void ClientShape::Hide() {
  StopBubbleTween();
  auto life = LifeToken();
  m_OrderSpriteTween = engine::Tweens::Float(m_Scale, 0, 0.3f, [this, life](float v) {
    if (!life.expired()) m_Scale = v;
  });
  m_OrderSpriteTween->SetEase(engine::EaseType::OutQuad).SetOwner(life);
  // The bubble stays visible while it shrinks and is switched off only at the end.
  m_OrderSpriteTween->OnComplete([this, life] {
    if (!life.expired()) m_Visible = false;
  });
}

void ClientShape::ShowReaction(EClientReaction reaction, engine::Random& random) {
  const SmileyData* found = nullptr;
  if (m_BubbleSmileyData)
    for (const SmileyData& d : m_BubbleSmileyData->smileyDatas)
      if (d.reaction == reaction && !d.sprites.empty()) {
        found = &d;
        break;
      }
  m_ShowSilhouette = false;
  m_ShowQuestionMark = false;
  m_ShowSmiley = true;
  m_SmileyReaction = reaction;
  // Range must leave out its upper bound here: the default HAPPY entry has three faces, at indexes
  // 0 to 2.
  m_SmileyFace =
      found ? found->sprites[static_cast<size_t>(random.Range(0, static_cast<int>(found->sprites.size())))] : 0;
  if (!found) engine::Log::Warning("No smiley for this reaction; the first face is shown");
  if (m_SmileyTween) m_SmileyTween->Kill();
  m_SmileyScale = 0;
  auto life = LifeToken();
  m_SmileyTween = engine::Tweens::Float(0, 1, 0.4f, [this, life](float v) {
    if (!life.expired()) m_SmileyScale = v;
  });
  m_SmileyTween->SetEase(engine::EaseType::OutQuad).SetOwner(life);
}
