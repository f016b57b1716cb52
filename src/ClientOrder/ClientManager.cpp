/*
 * Builds the scene's queue of clients, serves the one at the front and moves the others up. Start
 * chooses the category data, fixes the seed and creates the clients, each from a random generator
 * reseeded with its id, the level and the seed, so that a reload can rebuild them. From then on
 * events of the game, the offers and the timer drive it: the served client walks off and is
 * removed, and only then is the next one announced. m_Clients runs from front to back, and its
 * size is saved after every change.
 */
#include "ClientOrder/ClientManager.h"

#include <climits>
#include <cstdint>

#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/ClientShape.h"
#include "ClientOrder/ClientTimerManager.h"
#include "ClientOrder/ClientVisual.h"
#include "ClientOrder/FaceCamera.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "UI/MenusManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

using TandryPackages::Tech::PoolManager;

void ClientManager::ClearEvents() {
  EventOnNewClient.Clear();
  EventOnNoClient.Clear();
  EventOnShopOpen.Clear();
  EventOnLastClient.Clear();
  EventOnStartClientsInitialization.Clear();
}

void ClientManager::OnSingletonAwake() {
  m_PoolManager = PoolManager::Instance();
  m_GameManager = GameManager::Instance();
  // Looks the client up when an event arrives; a pointer taken now would go stale as the queue
  // moves.
  auto current = [this] { return CurrentClient(); };
  Track(MenusManager::EventOnFade.Subscribe([this](bool in) {
    // ClientStart waits for the end of the walk, when the served client has been removed, so it
    // announces the next one.
    if (!in) MoveClients([this] { ClientStart(); });
  }));
  Track(GameManager::EventOnMainMenu.Subscribe([this](bool afterWin) {
    // No one has been served on this path, so the front client is announced without a walk. A menu
    // after a win is left out here.
    if (!afterWin) Invoke(0.3f, [this] { ClientStart(); });
  }));
  // An order asked for while the served client still walks off shows when the queue has moved up.
  Track(GameManager::EventOnClientOrder.Subscribe([this] {
    if (!m_Moving) ShowOrder(CurrentClient());
  }));
  Track(GameManager::EventOnStartGame.Subscribe([current] {
    if (Client* c = current(); c && c->m_ClientVisual && c->m_ClientVisual->m_ClientShape)
      c->m_ClientVisual->m_ClientShape->Hide();
  }));
  Track(GameManager::EventOnNextLevel.Subscribe([this, current] {
    if (Client* c = current(); c && c->m_ClientVisual) c->m_ClientVisual->Happy(m_Random);
  }));
  Track(GameManager::EventOnRestartLevel.Subscribe([current] {
    if (Client* c = current(); c && c->m_ClientVisual) c->m_ClientVisual->Sad();
  }));
  Track(ClientOfferManager::EventOnOfferDeclined.Subscribe([this] { OnOfferDeclined(); }));
  Track(ClientOfferManager::EventOnOfferAccepted.Subscribe([this](int) { OnOfferAccepted(); }));
  Track(ClientTimerManager::EventOnClientTimerEnd.Subscribe([this] { OnTimerEnd(); }));
  // Each run of the game meets its own queue; reloads within a run rebuild the same one.
  Track(engine::Application::Quitting().Subscribe([] { engine::Settings::DeleteKey(ClientSeedKey); }));
  // A prefab that is already set is kept. The default one holds only a Client; CreateClient adds
  // the character and the bubble to it.
  if (!m_ClientPool.prefab.build)
    m_ClientPool.prefab = {"Client", [](engine::GameObject& g) { g.AddComponent<Client>(); }};
  m_PoolManager->CreatePool(m_ClientPool);
}

// The order is fixed: BuildQueue needs both the active data and the seed.
void ClientManager::Start() {
  ChooseData();
  ReadOrMakeSeed();
  BuildQueue();
}

void ClientManager::OnDestroy() {
  // A duplicate leaves the events alone, so its removal does not cut off those who listen to the
  // kept instance.
  if (IsDuplicate()) return;
  ClearEvents();
}

void ClientManager::ChooseData() {
  // The base data stands unless a cohort entry matches; of several matching entries the first is
  // taken.
  m_ActiveData = m_BaseClientCharacterData ? m_BaseClientCharacterData : &DefaultClientCharacterData();
  if (m_ClientCharacterDatas) {
    const std::string& cohort = engine::Sdk::CohortName();
    for (const ClientCharacterCohortData& d : m_ClientCharacterDatas->clientCharacterCohortDatas)
      if (d.cohort == cohort) {
        m_ActiveData = &d.characterData;
        break;
      }
  }
  // From here on the active data has at least one category, which CategoryOf relies on when it
  // falls back to the first.
  if (m_ActiveData->m_ClientCategories.empty()) {
    engine::Log::Error("The client data has no category; the workshop's default clients come instead");
    m_ActiveData = &DefaultClientCharacterData();
  }
}

void ClientManager::ReadOrMakeSeed() {
  // The key is tested rather than the value, because 0 is a seed like any other.
  if (engine::Settings::HasKey(ClientSeedKey)) {
    m_ClientSeed = engine::Settings::GetInt(ClientSeedKey, 0);
    return;
  }
  m_ClientSeed = engine::Random::Global().Range(INT_MIN, INT_MAX);
  engine::Settings::SetInt(ClientSeedKey, m_ClientSeed);
}

bool ClientManager::AfterWin() const { return !GameManager::IsFirstLaunch() && !GameManager::HasRestarted(); }

// With the client timer on, the queue resumes at its saved length, including a saved 0. Otherwise
// it has the starting length, plus one place after a win for the client just served, who is still
// to walk off.
int ClientManager::InitialQueueSize() {
  if (ABTestManager::Get().ClientTimer && engine::Settings::HasKey(ClientCountKey)) {
    const int saved = engine::Settings::GetInt(ClientCountKey, 0);
    if (saved >= 0 && saved <= m_MaxClientCount) return saved;
    // A negative count becomes 0 and one that is too large becomes the maximum, so damaged data
    // cannot produce an endless queue.
    const int fixed = saved < 0 ? 0 : m_MaxClientCount;
    engine::Log::Error("The saved client count " + std::to_string(saved) + " is out of range; " +
                       std::to_string(fixed) + " clients are queued instead");
    return fixed;
  }
  return AfterWin() ? m_ClientSpawnCountAtStart + 1 : m_ClientSpawnCountAtStart;
}

// Gives each client its own repeatable stream, independent of how many draws earlier clients used.
// An id of -1 is fine: with level 5 and seed 100 the unsigned sum wraps round to 104.
void ClientManager::Reseed(int id) {
  const int level = m_GameManager ? m_GameManager->Level() : 0;
  // 32-bit wrapping addition, done unsigned so it is defined.
  const uint32_t s = static_cast<uint32_t>(id) + static_cast<uint32_t>(level) + static_cast<uint32_t>(m_ClientSeed);
  m_Random.Seed(s);
}

void ClientManager::BuildQueue() {
  // Read before the loop, since each CreateClient overwrites the saved count with the length
  // reached so far.
  const int size = InitialQueueSize();
  const bool afterWin = AfterWin();
  const bool acceptOrDecline = ABTestManager::Get().AcceptOrDeclineVIPClientOrder;
  for (int i = 0; i < size; ++i) {
    // After a win the ids start at -1, which offsets a level number that has risen by one. With
    // seed 100, the client with id 2 at level 4 is seeded with 106; at level 5 the same place has
    // id 1 and again gets 106, so the same draws follow.
    const int id = afterWin ? i - 1 : i;
    Reseed(id);
    EClientType type;
    // With the accept-or-decline test on, the front client keeps a remembered type, and the last
    // of several clients is made superior to the one before. These choices replace the usual pick
    // by chance.
    if (acceptOrDecline && i == 0 && m_LastClientType != EClientType::NONE)
      type = m_LastClientType;
    else if (acceptOrDecline && i == size - 1 && i > 0)
      type = SuperiorType(m_Clients.back()->Type);
    else
      type = PickType(*m_ActiveData, m_Random.Value());
    CreateClient(id, type);
  }
  // Set only when the queue is complete; until then OnClientTimerEnd adds no one.
  m_Built = true;
  EventOnStartClientsInitialization.Fire(HasMaximumClients());
}

EClientType ClientManager::PickType(const ClientCharacterData& data, float draw) {
  float value = draw * 100.0f;
  for (const ClientDataCategory& c : data.m_ClientCategories) {
    if (value < c.pickChance) return c.type;
    value -= c.pickChance;
  }
  return EClientType::COMMON;
}

// Picks evenly among the categories above the previous type, ignoring their chances. If there is
// none above it, the previous type is returned. NONE is left out throughout because its numeric
// value is the highest.
EClientType ClientManager::SuperiorType(EClientType previous) {
  const auto& cats = m_ActiveData->m_ClientCategories;
  EClientType greatest = EClientType::COMMON;
  for (const ClientDataCategory& c : cats)
    if (c.type > greatest && c.type != EClientType::NONE) greatest = c.type;
  if (previous == greatest) return previous;
  int candidates = 0;
  for (const ClientDataCategory& c : cats)
    if (c.type > previous && c.type != EClientType::NONE) ++candidates;
  if (candidates == 0) return previous;
  int pick = m_Random.Range(0, candidates);
  for (const ClientDataCategory& c : cats)
    if (c.type > previous && c.type != EClientType::NONE && pick-- == 0) return c.type;
  return previous;
}

// Returns a reference into the active data, which clients keep as ClientData, so that data must
// outlive them.
const ClientDataCategory& ClientManager::CategoryOf(EClientType type) {
  for (const ClientDataCategory& c : m_ActiveData->m_ClientCategories)
    if (c.type == type) return c;
  engine::Log::Error(std::string("No client category of type ") + ToString(type) + "; a " +
                     ToString(m_ActiveData->m_ClientCategories.front().type) + " client comes instead");
  return m_ActiveData->m_ClientCategories.front();
}

Client* ClientManager::CreateClient(int id, EClientType type) {
  // Drawn for the front client too, although that one stands at the base position; the draws that
  // follow are then the same for every place in the queue.
  const float x = m_Random.Range(-m_XpositionMax, m_XpositionMax);
  engine::Vector3 pos = m_BaseClientPos;
  // Each newcomer stands one gap behind the last client: with a gap of 2 and the last one at z =
  // 4, at z = 6.
  if (!m_Clients.empty()) pos = {x, m_BaseClientPos.y, m_Clients.back()->transform().position().z + m_ClientGap};
  const ClientDataCategory& category = CategoryOf(type);

  engine::GameObject* obj = m_PoolManager ? m_PoolManager->GetInstance(m_ClientPool.id) : nullptr;
  Client* client = obj ? obj->GetComponent<Client>() : nullptr;
  // A pool that is absent or gives no usable object does not shorten the queue, since a client is
  // created directly in this scene.
  if (!client) {
    engine::Log::Error("The client pool gave no client; one is made on the spot");
    client = gameObject().scene().CreateObject("Client")->AddComponent<Client>();
  }
  client->transform().setPosition(pos);
  client->transform().setRotation(engine::Quaternion());
  client->ClientData = &category;
  // Taken from the category found, not from the argument, so that type and rewards agree even
  // after CategoryOf has fallen back.
  client->Type = category.type;
  client->Id = id;
  client->MinReward = category.clientReward.minReward;
  client->MaxReward = category.clientReward.maxReward;
  client->minAccuracy = category.minAccuracy;

  const ClientCharacterTemplate* look = &FallbackCharacter();
  if (category.characterPrefabs.empty())
    engine::Log::Error(std::string("The ") + ToString(category.type) + " clients have no character; a passer-by comes");
  else
    look = &category.characterPrefabs[static_cast<size_t>(
        m_Random.Range(0, static_cast<int>(category.characterPrefabs.size())))];

  engine::SpriteRef order = m_GameManager ? m_GameManager->GetSpriteByIndexFromLevel(id) : nullptr;
  // The flag limits this message to one, rather than one for each client.
  if (!order && !m_WarnedNoOrders) {
    m_WarnedNoOrders = true;
    engine::Log::Error("There is no silhouette to order; the clients' bubbles show only a question mark");
  }
  engine::Scene& scene = client->gameObject().scene();
  engine::GameObject* character = scene.CreateObject("Character", &client->transform());
  engine::GameObject* bubble = scene.CreateObject("Bubble", &character->transform());
  auto* visual = character->AddComponent<ClientVisual>();
  visual->m_ClientShape = bubble->AddComponent<ClientShape>();
  bubble->AddComponent<FaceCamera>();  // the bubble always faces the camera
  // Continues the same random stream after the type, position and look have been drawn. An extra
  // draw anywhere before this changes the clients that a given seed produces.
  visual->Init(*look, std::move(order), m_Random);
  client->m_ClientVisual = visual;

  m_Clients.push_back(client);
  SaveCount();
  return client;
}

void ClientManager::SaveCount() const { engine::Settings::SetInt(ClientCountKey, static_cast<int>(m_Clients.size())); }

void ClientManager::RemoveClient(Client* client) {
  for (size_t i = 0; i < m_Clients.size(); ++i) {
    if (m_Clients[i] != client) continue;
    // The character is made anew for each client, so it must be destroyed before the pooled object
    // goes back; otherwise the next use would carry two characters. The pointer is cleared for the
    // same reason.
    if (client->m_ClientVisual) engine::Destroy(&client->m_ClientVisual->gameObject());
    client->m_ClientVisual = nullptr;
    if (client->m_MoveTweener) client->m_MoveTweener->Kill();
    if (m_PoolManager) m_PoolManager->FreeInstance(m_ClientPool.id, &client->gameObject());
    m_Clients.erase(m_Clients.begin() + static_cast<long>(i));
    SaveCount();
    // Once a client leaves, no remembered type applies to the next queue.
    m_LastClientType = EClientType::NONE;
    // Leaving at once matters, as the erase has shifted the elements behind this index.
    return;
  }
}

// Sends the front client off and everyone else one place forward, then removes the front client
// and runs done. With an empty queue done runs immediately, so callers have to expect that no
// client is left.
void ClientManager::MoveClients(std::function<void()> done) {
  if (m_Clients.empty()) {
    if (done) done();
    return;
  }
  // Every target is read before any walk has moved anyone.
  Client* served = m_Clients[0];
  const size_t n = m_Clients.size();
  engine::Vector3 targets[16];
  const size_t moved = n < 16 ? n : 16;
  for (size_t i = 1; i < moved; ++i) {
    const engine::Vector3 own = m_Clients[i]->transform().position();
    const float ahead = m_Clients[i - 1]->transform().position().z;
    // Each client takes the depth of the one ahead but keeps its own sideways position, except the
    // new front client, who goes to the base x. With depths 0, 2 and 4, the second walks to 0 and
    // the third to 2.
    targets[i] = i == 1 ? engine::Vector3{m_BaseClientPos.x, own.y, ahead} : engine::Vector3{own.x, own.y, ahead};
  }
  // The walk may outlast the manager or the client, so the callback holds handles and checks them
  // instead of keeping raw pointers.
  auto self = HandleOf(this);
  auto servedHandle = served->HandleOf(served);
  m_Moving = true;
  served->Move(m_FinalDestination, [self, servedHandle, done] {
    ClientManager* m = self.Get();
    if (!m) return;
    m->m_Moving = false;
    // Removed before done runs, so that done finds the next client at the front.
    if (Client* c = servedHandle.Get()) m->RemoveClient(c);
    if (done) done();
  });
  // These walks need no callback: Client::Move takes one second for each, so they end along with
  // the served client's.
  for (size_t i = 1; i < moved; ++i) m_Clients[i]->Move(targets[i]);
}

void ClientManager::ShowOrder(Client* c) {
  if (c && c->m_ClientVisual && c->m_ClientVisual->m_ClientShape) c->m_ClientVisual->m_ClientShape->Show();
}

// Announces the state of the queue. An empty one fires only EventOnNoClient; otherwise the shop
// opens before the client is announced. The order bubble appears at once only in the counter test
// or when the game is already in its CLIENT state; in other cases EventOnClientOrder shows it
// later.
void ClientManager::ClientStart() {
  m_OrderReady = true;
  if (m_Clients.empty()) {
    EventOnNoClient.Fire();
    return;
  }
  EventOnShopOpen.Fire();
  EventOnNewClient.Fire(CurrentClient());
  const bool ordering = m_GameManager && m_GameManager->State() == GameState::CLIENT;
  if (ABTestManager::Get().CounterTestingVersion || ordering) ShowOrder(CurrentClient());
}

void ClientManager::OnOfferDeclined() {
  Client* c = CurrentClient();
  if (!c) return;
  if (c->m_ClientVisual && c->m_ClientVisual->m_ClientShape)
    c->m_ClientVisual->m_ClientShape->ShowReaction(EClientReaction::SAD, m_Random);
  // The pause leaves the sad reaction visible before the client walks off. The rest runs only
  // after the walk, when the declined client is gone and the queue is one shorter.
  Invoke(0.4f, [this] {
    MoveClients([this] {
      Client* next = CurrentClient();
      if (!next) {
        EventOnNoClient.Fire();
        return;
      }
      EventOnNewClient.Fire(next);
      // Fired after EventOnNewClient, so listeners already know the client who turns out to be the
      // last.
      if (m_Clients.size() == 1) EventOnLastClient.Fire();
      if (next->m_ClientVisual && next->m_ClientVisual->m_ClientShape) next->m_ClientVisual->m_ClientShape->Show();
    });
  });
}

void ClientManager::OnOfferAccepted() {
  Client* c = CurrentClient();
  if (!c) return;
  // Only the type of a sole remaining client is remembered; BuildQueue gives it to the front
  // client if it has not been reset by then.
  if (ABTestManager::Get().AcceptOrDeclineVIPClientOrder && m_Clients.size() == 1) m_LastClientType = c->Type;
  if (c->m_ClientVisual && c->m_ClientVisual->m_ClientShape)
    c->m_ClientVisual->m_ClientShape->ShowReaction(EClientReaction::HAPPY, m_Random);
  // The client may be gone when the half second is over, so the delayed hiding goes through a
  // handle.
  auto handle = c->HandleOf(c);
  Invoke(0.5f, [handle] {
    if (Client* cl = handle.Get(); cl && cl->m_ClientVisual && cl->m_ClientVisual->m_ClientShape)
      cl->m_ClientVisual->m_ClientShape->Hide();
  });
}

void ClientManager::OnClientTimerEnd() {
  // A full queue ignores the timer, and so does one still to be built.
  if (!m_Built || HasMaximumClients()) return;
  // The newcomer's id is the index it will take, and it is seeded in the same way as the clients
  // of BuildQueue.
  const int id = static_cast<int>(m_Clients.size());
  Reseed(id);
  CreateClient(id, PickType(*m_ActiveData, m_Random.Value()));
}

void ClientManager::OnTimerEnd() {
  // Noted before the newcomer is added: only a change from empty to one client needs an
  // announcement, because otherwise someone is already being served at the front.
  const bool wasEmpty = m_Clients.empty();
  OnClientTimerEnd();
  if (!wasEmpty || m_Clients.size() != 1) return;
  EventOnNewClient.Fire(CurrentClient());
  EventOnShopOpen.Fire();
  const bool ordering = m_GameManager && m_GameManager->State() == GameState::CLIENT;
  if (ABTestManager::Get().CounterTestingVersion || ordering) ShowOrder(CurrentClient());
}
