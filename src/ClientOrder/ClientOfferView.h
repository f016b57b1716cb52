#pragma once
// The offer card of the client order screen: what the order pays, whether it is a VIP
// order, and the buttons to accept it or decline it (free, or with a rewarded video once
// the free declines are spent). The last client of the queue cannot be declined.
#include <string>

#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class UIText;
}  // namespace engine::ui
class ClientOfferManager;

class ClientOfferView : public engine::Component {
 public:
  engine::ui::UIText* m_RewardTxt = nullptr;
  engine::ui::UIText* m_OfferTxt = nullptr;
  engine::ui::Button* m_DeclineOfferButton = nullptr;
  engine::ui::Button* m_RVDeclineOfferButton = nullptr;
  engine::ui::Button* m_AcceptOfferButton = nullptr;
  engine::ui::CanvasGroup* m_Group = nullptr;

  // Fills the card for an order (the manager's new-client event).
  void Fill(int _MinReward, int _MaxReward, bool _CanDecline, bool _VIP);
  // The reward shown on the card, as text: the number and the currency sign.
  static std::string RewardText(int minReward, int maxReward, const std::string& language);
  bool Shown() const { return m_Shown; }
  bool IsVIP() const { return m_VIP; }
  int ShownReward() const { return m_ShownReward; }

  void Awake() override;
  void Start() override;

 private:
  void SetShown(bool shown);
  void Decline(bool rv);
  void Accept();

  ClientOfferManager* m_ClientOfferManager = nullptr;
  bool m_Shown = false;
  bool m_Filled = false;
  bool m_VIP = false;
  bool m_LastClient = false;
  int m_ShownReward = 0;
};

namespace engine {
class Scene;
}
// The card with its texts and buttons, on its own canvas, hidden until an order shows.
ClientOfferView* BuildClientOfferView(engine::Scene& s);
