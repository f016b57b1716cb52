#pragma once
// The offer phase of a level: the player accepts the current client's order or declines
// it. Each decline sends the client away and makes every later order of this phase pay
// more; past the free declines a decline costs a rewarded video, and one decline more
// turns the offer into a VIP offer. The level flow listens for the accepted offer.
#include "Game/Singleton.h"
#include "engine/core/Event.h"

class Client;

struct ClientOfferDeclineData {
  float m_DeclineFactor = 1.2f;
  float m_DeclineRVFactor = 1.5f;
  int m_DeclineCount = 2;
};

class ClientOfferManager : public Singleton<ClientOfferManager> {
 public:
  ClientOfferDeclineData m_ClientOfferDeclineData;  // editor value

  static inline engine::Event<> EventOnOfferDeclined;
  // declineCount: offers declined before this one.
  static inline engine::Event<int> EventOnOfferAccepted;
  // _MinReward, _MaxReward, _CanDecline (a free decline is allowed), _VIP
  static inline engine::Event<int, int, bool, bool> EventOnNewClient;
  static void ClearEvents() {
    EventOnOfferDeclined.Clear();
    EventOnOfferAccepted.Clear();
    EventOnNewClient.Clear();
  }

  void OnOfferDeclined(bool isRV);
  void OnOfferAccepted();
  int CurrentDeclineCount() const { return m_CurrentDeclineCount; }
  float DeclineFactor() const { return m_DeclineFactor; }
  // The card's arm animation is to play: some client of this phase was declined.
  bool ArmActive() const { return m_ArmActive; }
  // Rounded to the nearest integer, halves to even.
  static int RoundHalfEven(double v);

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void OnNewClient(Client* client);

  int m_CurrentDeclineCount = 0;
  float m_DeclineFactor = 1;
  bool m_ArmActive = false;
  bool m_Answered = false;  // one answer per client: a second press on the same card is ignored
};
