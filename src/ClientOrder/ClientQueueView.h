#pragma once
// Draws the client queue in front of the workshop while the level waits for its order:
// each client a figure made of simple shapes in their own colours, walking, idling and
// reacting, and over the head client the order bubble with the silhouette to carve, a
// question mark, or a smiley. Deeper clients stand higher up the screen and smaller.
#include "engine/core/Handle.h"
#include "engine/ui/UIGraphic.h"

class ClientManager;
class Client;
class ClientPanel;
class LumberJack;

class ClientQueueView : public engine::ui::UIGraphic {
 public:
  ClientQueueView() { raycastTarget = false; }
  // Taking the order: the head client stands at the counter in front of the lathe, the
  // queue behind going up the screen. Where the head of the queue stands, in layout units
  // from the bottom-left of the screen, and how many layout units one world unit spans.
  engine::Vector2 headFoot{540, 560};
  float unitsPerWorldX = 620;
  float unitsPerWorldZ = 300;
  float depthShrink = 0.5f;
  // Waiting on the start screen: the queue lines up on the floor below the lathe, the head
  // client on the right, the others further left and smaller, so the piece stays in view.
  engine::Vector2 waitingHeadFoot{870, 350};
  engine::Vector2 waitingUnitsPerDepth{-300, 55};  // one world unit of queue depth
  float waitingUnitsPerWorldX = 110;               // the sideways offsets, kept small
  float waitingScale = 0.7f;
  float waitingDepthShrink = 0.3f;
  // Seconds the queue takes to step up to the counter when the order is asked for.
  float stepUpTime = 0.6f;
  // The closed workshop (client-timer variant): the lumberjack waits where the queue would,
  // on the left, and the closed sign hangs on the right. Where each stands once in place,
  // and how far their world moves carry them on screen.
  engine::Handle<LumberJack> lumberJack;
  engine::Handle<ClientPanel> clientPanel;
  engine::Vector2 lumberJackFoot{300, 330};
  engine::Vector2 panelCentre{790, 560};
  float panelUnitsPerHeight = 420;

  void Update() override;
  void Draw(engine::Image& target, const engine::ui::UIDrawArgs& args) override;
  engine::Rect DrawBounds(const engine::ui::UIDrawArgs& args) override { return args.rect; }

 private:
  bool Showing() const;
  // Where a client at world position p stands and how large, in pixels, at `atCounter`
  // (0 waiting on the start screen, 1 taking the order).
  void Place(engine::Vector3 p, engine::Vector3 base, const engine::ui::UIDrawArgs& args, float atCounter,
             engine::Vector2& foot, float& scale) const;
  void DrawClient(engine::Image& target, const Client& c, engine::Vector2 foot, float s, float time) const;
  void DrawBubble(engine::Image& target, const Client& c, engine::Vector2 headTop, float s) const;
  void DrawLumberJack(engine::Image& target, const LumberJack& jack, const engine::ui::UIDrawArgs& args,
                      float time) const;
  void DrawPanel(engine::Image& target, const ClientPanel& panel, const engine::ui::UIDrawArgs& args) const;

  float m_AtCounter = 0;
};
