#pragma once
// Draws the client queue in front of the workshop while the level waits for its order:
// each client a figure made of simple shapes in their own colours, walking, idling and
// reacting, and over the head client the order bubble with the silhouette to carve, a
// question mark, or a smiley. Deeper clients stand higher up the screen and smaller.
#include "engine/ui/UIGraphic.h"

class ClientManager;
class Client;

class ClientQueueView : public engine::ui::UIGraphic {
 public:
  ClientQueueView() { raycastTarget = false; }
  // Where the head of the queue stands, in layout units from the bottom-left of the screen,
  // and how many layout units one world unit of the queue spans.
  engine::Vector2 headFoot{540, 560};
  float unitsPerWorldX = 620;
  float unitsPerWorldZ = 300;
  float depthShrink = 0.5f;

  void Draw(engine::Image& target, const engine::ui::UIDrawArgs& args) override;
  engine::Rect DrawBounds(const engine::ui::UIDrawArgs& args) override { return args.rect; }

 private:
  bool Showing() const;
  void DrawClient(engine::Image& target, const Client& c, engine::Vector2 foot, float s, float time) const;
  void DrawBubble(engine::Image& target, const Client& c, engine::Vector2 headTop, float s) const;
};
