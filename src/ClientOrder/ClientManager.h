#pragma once
#include "Game/Singleton.h"

// The order the current client brings to the workshop.
struct ClientOrderTerms {
  float MaxReward = 0;
  float minAccuracy = 0;
};

// The client queue. The level manager reads the served client's terms when carving starts.
class ClientManager : public Singleton<ClientManager> {
 public:
  const ClientOrderTerms* CurrentClient() const { return m_HasClient ? &m_Current : nullptr; }
  void SetCurrentClient(const ClientOrderTerms& terms) {
    m_Current = terms;
    m_HasClient = true;
  }

 private:
  ClientOrderTerms m_Current;
  bool m_HasClient = false;
};
