// The client queue: rebuilt identically within a run, moved up after a win, the weighted
// category pick, and a sound fallback for data the queue cannot use.
#include <cmath>

#include "ClientFixture.h"
#include "UI/MenusManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

class ClientQueueTest : public ClientFixture {};

TEST_F(ClientQueueTest, AReloadInTheSameRunRebuildsTheSameQueueAndANewRunANewOne) {
  engine::Settings::SetInt("Level", 4);
  Launch();
  const std::vector<std::string> first = Queue();
  ASSERT_EQ(first.size(), 3u);
  // Client i orders the silhouette of level + i, so level 4 queues shape4, shape5 and shape6.
  EXPECT_EQ(clients->CurrentClient()->m_ClientVisual->m_ClientShape->OrderSprite()->name, "shape4");
  EXPECT_EQ(clients->Clients()[2]->m_ClientVisual->m_ClientShape->OrderSprite()->name, "shape6");
  // The first launch saves its seed. The second reads it back, and that is what makes the two
  // queues equal down to colours and positions.
  const int seed = engine::Settings::GetInt("ClientSeed", 0);
  Launch();
  EXPECT_EQ(Queue(), first);
  EXPECT_EQ(engine::Settings::GetInt("ClientSeed", 0), seed);
  EXPECT_EQ(engine::Settings::GetInt("ClientCount", -1), 3);

  // Quitting forgets the seed: the next run meets other people.
  engine::Application::Quitting().Fire();
  EXPECT_FALSE(engine::Settings::HasKey("ClientSeed"));
  // With the key gone, the next launch needs a new seed. Fixing the global generator keeps the
  // test repeatable.
  engine::Random::Global().Seed(987654);
  Launch();
  EXPECT_NE(Queue(), first);
}

TEST_F(ClientQueueTest, AfterAWinTheServedClientIsRebuiltAtTheHeadAndWalksOff) {
  engine::Settings::SetInt("Level", 5);
  Launch();
  const std::vector<std::string> before = Queue();  // level 5: ids 0..2
  engine::Settings::SetInt("Level", 6);             // the level was won
  // A higher level with a game played and no restart is how the scene recognises a win. The served
  // client is then added in front of the usual three.
  GameManager::s_GamesPlayed = 1;
  Launch();
  ASSERT_EQ(clients->Clients().size(), 4u);
  // The served client has the id -1, so at level 6 it orders 6 - 1 = shape5, the one just carved.
  EXPECT_EQ(clients->CurrentClient()->Id, -1);
  EXPECT_EQ(clients->CurrentClient()->m_ClientVisual->m_ClientShape->OrderSprite()->name, "shape5");
  // The one just served and the two behind are the same people as before the win.
  EXPECT_EQ(Describe(*clients->Clients()[0]), before[0]);
  // Compares just the start of the description, which opens with the type and the look.
  EXPECT_EQ(Describe(*clients->Clients()[1]).substr(0, 20), before[1].substr(0, 20));

  int newClients = 0;
  engine::ScopedSubscription sub = ClientManager::EventOnNewClient.Subscribe([&](Client*) { ++newClients; });
  // Noted before the walk, as the next client has to end up on this very spot.
  const float headZ = clients->Clients()[0]->transform().position().z;
  Client* next = clients->Clients()[1];
  MenusManager::EventOnFade.Fire(false);
  // The walk begins within the event itself, without a frame in between.
  EXPECT_TRUE(next->IsWalking());
  Step(70);
  // The served client has left the list, so the next one is the head. It is announced once, and
  // the saved count is back to 3.
  ASSERT_EQ(clients->Clients().size(), 3u);
  EXPECT_EQ(clients->CurrentClient(), next);
  EXPECT_NEAR(next->transform().position().z, headZ, 1e-4);
  EXPECT_NEAR(next->transform().position().x, clients->m_BaseClientPos.x, 1e-4);
  EXPECT_EQ(next->m_ClientVisual->m_ClientShape->OrderSprite()->name, "shape6");
  EXPECT_EQ(newClients, 1);
  EXPECT_EQ(engine::Settings::GetInt("ClientCount", -1), 3);
}

TEST_F(ClientQueueTest, ARestartKeepsTheHeadClientAndMakesItSad) {
  Launch();
  const std::vector<std::string> before = Queue();
  GameManager::EventOnRestartLevel.Fire();
  // The restart event makes the head client sad in the running scene; the rebuilt queue is
  // compared separately below.
  EXPECT_FALSE(clients->CurrentClient()->m_ClientVisual->LastReactionHappy());
  GameManager::s_GamesPlayed = 1;
  // With this flag set, no served client is added in front, so the queue matches the earlier one
  // entry for entry.
  GameManager::s_Restarted = true;
  Launch();
  EXPECT_EQ(Queue(), before);
}

TEST_F(ClientQueueTest, TheWeightedPickWalksTheCategoriesInOrder) {
  ClientCharacterData data;
  for (auto [type, chance] : {std::pair{EClientType::COMMON, 70.f}, {EClientType::RARE, 25.f}, {EClientType::VIP, 5.f}})
    data.m_ClientCategories.push_back({type, chance, 0.5f, {1, 2}, {}});
  struct Case {
    float draw;
    EClientType want;
  };
  // The chances 70, 25 and 5 add up to the bounds 0.70, 0.95 and 1.00. A draw equal to a bound
  // belongs to the next category, so 0.70 is RARE. A draw of 1.0 lies past the last bound and
  // falls back to the first category.
  for (const Case& c :
       {Case{0.0f, EClientType::COMMON}, Case{0.6999f, EClientType::COMMON}, Case{0.70f, EClientType::RARE},
        Case{0.9499f, EClientType::RARE}, Case{0.95f, EClientType::VIP}, Case{1.0f, EClientType::COMMON}})
    EXPECT_EQ(ClientManager::PickType(data, c.draw), c.want) << c.draw;
  // The chances are taken as percentages and not scaled to their sum. A draw of 0.98 is past 0.97
  // and gets the first category too.
  data.m_ClientCategories[2].pickChance = 2;  // the chances sum to 97
  EXPECT_EQ(ClientManager::PickType(data, 0.98f), EClientType::COMMON);
}

TEST_F(ClientQueueTest, OverManyDrawsEachCategoryComesAsOftenAsItsChance) {
  const ClientCharacterData& data = DefaultClientCharacterData();
  engine::Random random(2024);
  const int n = 200000;
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) ++counts[static_cast<int>(ClientManager::PickType(data, random.Value()))];
  for (int k = 0; k < 3; ++k) {
    // Using k for both the category and the type needs the default data to list its categories in
    // the order of EClientType.
    const double p = data.m_ClientCategories[static_cast<size_t>(k)].pickChance / 100.0;
    const double sigma = std::sqrt(n * p * (1 - p));
    // The room is five standard deviations of a binomial count. At a chance of 50% that is 5 *
    // sqrt(50000), about 1118 around 100000. The fixed seed gives the same counts on every run.
    EXPECT_NEAR(counts[k], n * p, 5 * sigma) << ToString(static_cast<EClientType>(k));
  }
}

TEST_F(ClientQueueTest, WithDeclinableVIPOrdersTheLastClientIsSuperiorToTheOneBefore) {
  for (int run = 0; run < 30; ++run) {
    // Without this the saved seed would rebuild the same queue in every round, and the thirty
    // rounds would test one queue.
    engine::Settings::DeleteKey("ClientSeed");
    engine::Random::Global().Seed(static_cast<uint64_t>(run) + 1);
    Launch("AcceptOrDeclineVIPOrder");
    const auto& q = clients->Clients();
    ASSERT_EQ(q.size(), 3u);
    const EClientType before = q[1]->Type, last = q[2]->Type;
    // VIP is the top category, so nothing can be above it and another VIP is accepted. Below it
    // the last client must be strictly higher, which relies on the enum running from COMMON up to
    // VIP.
    if (before == EClientType::VIP)
      EXPECT_EQ(last, EClientType::VIP);
    else
      EXPECT_GT(last, before);
  }
}

// Data the queue cannot use must never leave a hole in it: each client still comes, with
// a sound default, and the problem is logged.
class ClientQueueFallbackTest : public ClientFixture {
 protected:
  // Members and not locals, because the manager is given a pointer to them and the scene lives
  // until TearDown.
  ClientCharacterData noVip, noCharacters, empty;
  void SetUp() override {
    ClientFixture::SetUp();
    noVip.m_ClientCategories = {{EClientType::COMMON, 100, 0.4f, {10, 20}, {FallbackCharacter()}}};
    // This one has a category without characters, while `empty` stays as it is and has no category
    // at all.
    noCharacters.m_ClientCategories = {{EClientType::COMMON, 100, 0.4f, {10, 20}, {}}};
  }
};

TEST_F(ClientQueueFallbackTest, AnUnknownCategoryBecomesTheFirstCategory) {
  ClientManager::m_LastClientType = EClientType::VIP;  // remembered from an accepted VIP
  configure = [this] { clients->m_BaseClientCharacterData = &noVip; };
  engine::LogCapture log;
  Launch("AcceptOrDeclineVIPOrder");
  ASSERT_EQ(clients->Clients().size(), 3u);
  for (const Client* c : clients->Clients()) {
    EXPECT_EQ(c->Type, EClientType::COMMON);
    // The maximum of 20 comes from noVip, so the clients were really built from its first category
    // and not from the default data.
    EXPECT_EQ(c->MaxReward, 20);
  }
  EXPECT_TRUE(log.Contains("No client category of type VIP", engine::LogLevel::Error));
}

TEST_F(ClientQueueFallbackTest, MissingCharactersAndAnEmptyCategoryListGetDefaults) {
  struct Case {
    ClientCharacterData* data;
    const char* logged;
  };
  for (const Case& c : {Case{&noCharacters, "have no character"}, Case{&empty, "has no category"}}) {
    SCOPED_TRACE(c.logged);
    // Launch runs this within the same pass, while c still exists.
    configure = [this, &c] { clients->m_BaseClientCharacterData = c.data; };
    engine::LogCapture log;
    Launch();
    ASSERT_EQ(clients->Clients().size(), 3u);
    for (const Client* c2 : clients->Clients()) ASSERT_NE(c2->m_ClientVisual, nullptr);
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
  }
}

TEST_F(ClientQueueFallbackTest, NoSilhouettesLeavesTheBubblesWithAQuestionMark) {
  // Set before Launch, whose load callback reads it; the game manager then gets no shapes.
  shapeCount = 0;
  engine::LogCapture log;
  Launch();
  ASSERT_EQ(clients->Clients().size(), 3u);
  EXPECT_EQ(clients->CurrentClient()->m_ClientVisual->m_ClientShape->OrderSprite(), nullptr);
  EXPECT_TRUE(log.Contains("no silhouette to order", engine::LogLevel::Error));
  GameManager::EventOnClientOrder.Fire();
  Step(70);
  // Even without a sprite to order, the bubble has to open when the order is asked for.
  EXPECT_TRUE(clients->CurrentClient()->m_ClientVisual->m_ClientShape->Visible());
}

TEST_F(ClientQueueFallbackTest, ASavedClientCountOutOfRangeIsClamped) {
  struct Case {
    int saved, queued;
  };
  // The saved count is held between 0 and 5: -4 queues nobody and 99 queues five. A count of 2 is
  // kept and must log no error, which is why the expected log result is saved != queued.
  for (const Case& c : {Case{-4, 0}, Case{99, 5}, Case{2, 2}}) {
    SCOPED_TRACE(c.saved);
    engine::Settings::SetInt("ClientCount", c.saved);
    // A fresh capture for each pass, so that an earlier case's error can't count for a later one.
    engine::LogCapture log;
    Launch("ClientTimer");
    EXPECT_EQ(static_cast<int>(clients->Clients().size()), c.queued);
    EXPECT_EQ(log.Contains("saved client count", engine::LogLevel::Error), c.saved != c.queued);
  }
}

}  // namespace

namespace {

class OrderBubbleTest : public ClientFixture {};

// The order can be asked for as the queue opens: the bubble is then shown twice in a row.
TEST_F(OrderBubbleTest, ShownAgainWhileGrowingOrShrinkingItStillReachesItsOwnSize) {
  Launch();
  ClientShape* bubble = clients->CurrentClient()->m_ClientVisual->m_ClientShape;
  bubble->Show();
  // Six frames leave the bubble partly grown, and the two asserts make sure of that. If the second
  // Show took the current scale as its target, the bubble would stay too small.
  Step(6);
  ASSERT_GT(bubble->Scale(), 0.0f);
  ASSERT_LT(bubble->Scale(), 0.9f);
  bubble->Show();
  Step(70);
  EXPECT_NEAR(bubble->Scale(), 1.0f, 1e-4);
  bubble->Hide();
  // The same from the other side: the bubble is caught while shrinking and must still grow back to
  // 1.
  Step(6);
  bubble->Show();
  Step(70);
  EXPECT_NEAR(bubble->Scale(), 1.0f, 1e-4);
}

}  // namespace
