#pragma once
// The client queue in front of the workshop. Index 0 is the current client, whose order
// is the level being played. The queue is rebuilt at each scene load from the run's seed,
// so the same people stand in the same places with the same orders as before the reload.
#include <functional>
#include <string>
#include <vector>

#include "ClientOrder/Client.h"
#include "ClientOrder/ClientData.h"
#include "Game/Singleton.h"
#include "TandryPackages/Tech/PoolManager.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"

class GameManager;

class ClientManager : public Singleton<ClientManager> {
 public:
  static constexpr const char* ClientSeedKey = "ClientSeed";
  static constexpr const char* ClientCountKey = "ClientCount";

  // Editor values.
  engine::Vector3 m_BaseClientPos{0, 0, 0};
  engine::Vector3 m_FinalDestination{2.5f, 0, -0.6f};
  int m_ClientSpawnCountAtStart = 3;
  float m_ClientGap = 0.9f;
  float m_XpositionMax = 0.35f;
  int m_MaxClientCount = 5;
  const ClientCharacterData* m_BaseClientCharacterData = &DefaultClientCharacterData();
  const ClientCharacterDatas* m_ClientCharacterDatas = &DefaultClientCharacterDatas();
  TandryPackages::Tech::PoolObject m_ClientPool{"Client", {}, 6};

  // The type of a VIP whose offer was accepted while it was the only client; the next
  // queue starts with it. Survives reloads for the run.
  static inline EClientType m_LastClientType = EClientType::NONE;

  static inline engine::Event<Client*> EventOnNewClient;
  static inline engine::Event<> EventOnNoClient;
  static inline engine::Event<> EventOnShopOpen;
  static inline engine::Event<> EventOnLastClient;
  // true: the queue is full.
  static inline engine::Event<bool> EventOnStartClientsInitialization;
  static void ClearEvents();

  Client* CurrentClient() const { return m_Clients.empty() ? nullptr : m_Clients[0]; }
  Client* NextClient() const { return m_Clients.size() > 1 ? m_Clients[1] : nullptr; }
  bool HasMaximumClients() const { return static_cast<int>(m_Clients.size()) >= m_MaxClientCount; }
  bool HasClient() const { return !m_Clients.empty(); }
  const std::vector<Client*>& Clients() const { return m_Clients; }
  int ClientSeed() const { return m_ClientSeed; }
  const ClientCharacterData& ActiveData() const { return *m_ActiveData; }
  // The head client's order stands (the queue has settled and the offer is priced).
  bool OrderReady() const { return m_OrderReady && !m_Moving; }

  // One client is due (new-client timer): added when the queue has room.
  void OnClientTimerEnd();
  // The served client walks off and is removed, the queue moves up; then `done` runs.
  void MoveClients(std::function<void()> done = {});
  // The weighted pick of a category type for a uniform draw in [0, 1].
  static EClientType PickType(const ClientCharacterData& data, float draw);
  EClientType SuperiorType(EClientType previous);

  // The game's random source for client draws (seeded per client).
  engine::Random& ClientRandom() { return m_Random; }

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChooseData();
  void ReadOrMakeSeed();
  int InitialQueueSize();
  void BuildQueue();
  void Reseed(int id);
  Client* CreateClient(int id, EClientType type);
  void RemoveClient(Client* client);
  void SaveCount() const;
  void ClientStart();
  void ShowOrder(Client* c);
  void OnOfferDeclined();
  void OnOfferAccepted();
  void OnTimerEnd();
  const ClientDataCategory& CategoryOf(EClientType type);
  bool AfterWin() const;

  TandryPackages::Tech::PoolManager* m_PoolManager = nullptr;
  GameManager* m_GameManager = nullptr;
  std::vector<Client*> m_Clients;
  int m_ClientSeed = 0;
  const ClientCharacterData* m_ActiveData = &DefaultClientCharacterData();
  engine::Random m_Random;
  bool m_Built = false;
  bool m_Moving = false;      // the served client is walking off
  bool m_OrderReady = false;  // the client-start step has run: the head client's order stands
  bool m_WarnedNoOrders = false;
};
