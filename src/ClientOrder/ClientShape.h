#pragma once
// The order bubble over a client's head: the silhouette the client wants carved with a
// question mark, or, once the client reacts, a smiley. It pops in and out with a scale
// animation; the view that draws it reads its state.
#include <vector>

#include "ClientOrder/ClientData.h"
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

// Smiley faces are drawn in code; a face is an index of the drawn variants of its reaction.
struct SmileyData {
  EClientReaction reaction = EClientReaction::HAPPY;
  std::vector<int> sprites;
};
struct BubbleSmileyData {
  std::vector<SmileyData> smileyDatas;
  static const BubbleSmileyData& Default();
};

class ClientShape : public engine::Component {
 public:
  const BubbleSmileyData* m_BubbleSmileyData = &BubbleSmileyData::Default();

  void SetOrder(engine::SpriteRef silhouette);
  void Show();
  void Hide();
  void ShowReaction(EClientReaction reaction, engine::Random& random);

  const engine::SpriteRef& OrderSprite() const { return m_ClientSprite; }
  bool Visible() const { return m_Visible; }
  bool ShowsSilhouette() const { return m_ShowSilhouette; }
  bool ShowsQuestionMark() const { return m_ShowQuestionMark; }
  bool ShowsSmiley() const { return m_ShowSmiley; }
  EClientReaction SmileyReaction() const { return m_SmileyReaction; }
  int SmileyFace() const { return m_SmileyFace; }
  float Scale() const { return m_Scale; }
  float SmileyScale() const { return m_SmileyScale; }

 private:
  void StopBubbleTween();

  engine::SpriteRef m_ClientSprite;
  bool m_Visible = false;
  bool m_ShowSilhouette = true;
  bool m_ShowQuestionMark = true;
  bool m_ShowSmiley = false;
  EClientReaction m_SmileyReaction = EClientReaction::HAPPY;
  int m_SmileyFace = 0;
  float m_Scale = 1;
  float m_RestScale = 1;
  float m_SmileyScale = 0;
  engine::TweenPtr m_OrderSpriteTween;
  engine::TweenPtr m_SmileyTween;
};
