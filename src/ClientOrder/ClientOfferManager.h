#pragma once
#include "engine/core/Event.h"

// The client order's offer card. The level flow listens for an accepted offer and the
// level manager for the reward a new client brings.
class ClientOfferManager {
 public:
  // declineCount: offers declined before this one.
  static inline engine::Event<int> EventOnOfferAccepted;
  // _MinReward, _MaxReward, _CanDecline, _VIP
  static inline engine::Event<float, float, bool, bool> EventOnNewClient;
};
