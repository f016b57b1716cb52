// The order phase: declines raise the later rewards and turn into paid and VIP offers,
// acceptance starts the level past the declined clients; notoriety moves the minimum
// accuracy and the reward.
#include <cmath>

#include "ClientFixture.h"
#include "ClientOrder/ClientOfferView.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace {

// The arguments of one EventOnNewClient firing, kept so that a test can look at each offer in
// turn.
struct Offer {
  int minReward = 0, maxReward = 0;
  bool canDecline = false, vip = false;
};

class ClientOfferTest : public ClientFixture {
 protected:
  std::vector<Offer> offersSeen;
  int lastClient = 0;
  // Kept in the fixture because the handlers have to outlive LaunchWithOffers; a local
  // subscription would end with that call.
  engine::ScopedSubscription subOffer, subLast;

  void LaunchWithOffers(const char* cohort = "") {
    // Launch runs this before the first frame, which builds the queue, so the count of 5 is in
    // place in time. The decline data is the factor for a free decline, the factor for a paid one
    // and the number of free declines.
    configure = [this] {
      clients->m_ClientSpawnCountAtStart = 5;
      offers->m_ClientOfferDeclineData = {1.2f, 1.5f, 2};
    };
    Launch(cohort);
    // Subscribed after the first frame but before the steps below, which bring the first offer, so
    // offersSeen starts with the head client's.
    subOffer = ClientOfferManager::EventOnNewClient.Subscribe([this](int mn, int mx, bool can, bool vip) {
      offersSeen.push_back({mn, mx, can, vip});
    });
    subLast = ClientManager::EventOnLastClient.Subscribe([this] { ++lastClient; });
    Step(30);  // the client-start step, 0.3 s after the main menu
  }
  // Base rewards of the client at queue index i.
  std::pair<int, int> Base(size_t i) const {
    // Read from the category data, which stays at the base values when the client's own rewards
    // are raised.
    const ClientDataCategory& c = *clients->Clients()[i]->ClientData;
    return {c.clientReward.minReward, c.clientReward.maxReward};
  }
  void Decline(bool rv) {
    offers->OnOfferDeclined(rv);
    // Waits until the next client's offer is out, so callers may check offersSeen straight away.
    Step(24 + 62);  // the sad smiley, then the walk off
  }
};

TEST_F(ClientOfferTest, DeclinesCompoundTheRewardAndTurnPaidThenVIP) {
  LaunchWithOffers();
  ASSERT_EQ(offersSeen.size(), 1u);
  // The factor each following client's rewards get, and what the card may offer.
  struct Case {
    bool paid;
    double factor;
    bool canDecline, vip;
  };
  // The factors compound: 1.2, then 1.2 * 1.2 = 1.44, then a paid decline gives 1.44 * 1.5 = 2.16.
  // Two free declines are allowed, so the card after the first still has one, the card after the
  // second has none, and the paid decline brings the VIP offer.
  const Case cases[] = {{false, 1.2, true, false}, {false, 1.44, false, false}, {true, 2.16, false, true}};
  EXPECT_TRUE(offersSeen[0].canDecline);
  EXPECT_FALSE(offersSeen[0].vip);
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Taken before the decline, since that removes the head and shifts the indices.
    const auto [mn, mx] = Base(1);  // the next client, before its rewards are raised
    Decline(cases[k].paid);
    // The first offer plus one for each of the k + 1 declines so far.
    ASSERT_EQ(offersSeen.size(), k + 2);
    const Offer& o = offersSeen.back();
    // The factor applies to this client's own base reward, not to the raised reward of the one
    // before. A base of 12 at 1.2 is 14.4 and rounds to 14.
    EXPECT_EQ(o.minReward, static_cast<int>(std::nearbyint(mn * cases[k].factor)));
    EXPECT_EQ(o.maxReward, static_cast<int>(std::nearbyint(mx * cases[k].factor)));
    EXPECT_EQ(o.canDecline, cases[k].canDecline);
    EXPECT_EQ(o.vip, cases[k].vip);
    EXPECT_NEAR(offers->DeclineFactor(), cases[k].factor, 1e-5);
    EXPECT_TRUE(offers->ArmActive());
  }
  // Three of the five clients have been declined.
  EXPECT_EQ(clients->Clients().size(), 2u);
  // The level takes the latest offer's reward.
  EXPECT_FLOAT_EQ(level->Reward(), static_cast<float>(offersSeen.back().maxReward));
}

TEST_F(ClientOfferTest, AcceptingAfterTwoDeclinesSkipsTwoSilhouettesAndStartsCarving) {
  engine::Settings::SetInt("Level", 3);
  LaunchWithOffers();
  gm->OnPlayButtonClicked();
  ASSERT_EQ(gm->State(), GameState::CLIENT);
  EXPECT_TRUE(clients->CurrentClient()->m_ClientVisual->m_ClientShape->Visible());
  Decline(false);
  Decline(false);
  Client* accepted = clients->CurrentClient();
  // The head orders the silhouette of the current level and the ones behind it the next in turn.
  // From level 3, two declines pass over shape3 and shape4.
  EXPECT_EQ(accepted->m_ClientVisual->m_ClientShape->OrderSprite()->name, "shape5");
  EXPECT_TRUE(accepted->m_ClientVisual->m_ClientShape->Visible()) << "the next client shows its order";
  EXPECT_TRUE(accepted->m_ClientVisual->m_ClientShape->ShowsSilhouette());
  offers->OnOfferAccepted();
  offers->OnOfferAccepted();  // a second press on the same card
  // The smiley takes the silhouette's place at once, before any frame has run. The carving state
  // is checked only after the steps below.
  EXPECT_TRUE(accepted->m_ClientVisual->m_ClientShape->ShowsSmiley());
  EXPECT_EQ(accepted->m_ClientVisual->m_ClientShape->SmileyReaction(), EClientReaction::HAPPY);
  Step(30);
  EXPECT_EQ(gm->State(), GameState::TURNING);
  // The level moves by the two declined clients, 3 + 2 = 5, and so agrees with the silhouette the
  // client asked for. The second accept must not move it further.
  EXPECT_EQ(gm->Level(), 5);
  EXPECT_EQ(gm->CurrentSprite()->name, "shape5");
  EXPECT_FLOAT_EQ(level->Reward(), static_cast<float>(accepted->MaxReward));
  EXPECT_FLOAT_EQ(level->MinAccuracy(), accepted->ClientData->minAccuracy);
}

TEST_F(ClientOfferTest, TheLastClientCannotBeDeclined) {
  configure = [this] { clients->m_ClientSpawnCountAtStart = 2; };
  Launch();
  subLast = ClientManager::EventOnLastClient.Subscribe([this] { ++lastClient; });
  Step(30);
  offers->OnOfferDeclined(false);
  // Covers the 24 frames of the sad smiley and the 62 of the walk. One client is then left, and it
  // is announced as the last exactly once.
  Step(90);
  EXPECT_EQ(clients->Clients().size(), 1u);
  EXPECT_EQ(lastClient, 1);
}

TEST_F(ClientOfferTest, AnAcceptedLoneVIPIsRememberedForTheNextQueue) {
  // With a queue of one, the head is also the last client, whose type gets remembered on
  // acceptance.
  configure = [this] { clients->m_ClientSpawnCountAtStart = 1; };
  Launch("AcceptOrDeclineVIPOrder");
  Step(30);
  const EClientType type = clients->CurrentClient()->Type;
  offers->OnOfferAccepted();
  EXPECT_EQ(ClientManager::m_LastClientType, type);
  GameManager::s_GamesPlayed = 1;
  // Marks the second launch as a restart and not as the scene after a win, where the served client
  // would stand at the head again and be taken for the current one.
  GameManager::s_Restarted = true;
  Launch("AcceptOrDeclineVIPOrder");
  EXPECT_EQ(clients->CurrentClient()->Type, type);
}

class NotorietyTest : public ClientFixture {};

TEST_F(NotorietyTest, LevelResultsMoveItWithinZeroAndOne) {
  struct Case {
    float saved;
    bool completed;
    float after;
  };
  // With a step of 0.25, 0.9 goes up to 1.15 and stops at 1, and 0.1 goes down to -0.15 and stops
  // at 0. A saved 7 is first brought down to 1, so a failure leaves 0.75. NAN counts as 0, so a
  // win gives 0.25.
  for (const Case& c : {Case{0.9f, true, 1.0f}, Case{0.1f, false, 0.0f}, Case{0.5f, true, 0.75f},
                        Case{7.0f, false, 0.75f}, Case{NAN, true, 0.25f}}) {
    SCOPED_TRACE(c.saved);
    engine::Settings::SetFloat("Notoriety", c.saved);
    configure = [this] { notoriety->m_NotorietyData.step = 0.25f; };
    Launch("Notoriety");
    (c.completed ? ShapeAnalys::EventOnLevelCompleted : ShapeAnalys::EventOnLevelFailed).Fire();
    EXPECT_FLOAT_EQ(notoriety->Notoriety(), c.after);
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("Notoriety", -1), c.after);
  }
}

TEST_F(NotorietyTest, ItSetsTheLevelsMinimumAccuracyAndRewardAtTheNextStart) {
  engine::Settings::SetFloat("Notoriety", 0.5f);
  configure = [this] {
    // In order: the step, the lowest and highest reward factor, the lowest and highest minimum
    // accuracy. Notoriety 0.5 lies halfway in both ranges, which gives an accuracy of 0.7 and 100
    // * 1.5 = 150.
    notoriety->m_NotorietyData = {0.1f, 1.0f, 2.0f, 0.6f, 0.8f};
    level->maxReward = 100;
  };
  Launch("Notoriety");
  EXPECT_NEAR(level->MinAccuracy(), 0.7f, 1e-6);
  EXPECT_NEAR(level->Reward(), 150.0f, 1e-4);
  // A completed level counts from the next scene start on.
  ShapeAnalys::EventOnLevelCompleted.Fire();
  // The win has raised notoriety to 0.6, but this scene keeps its 0.7. The next launch gets 0.6 +
  // 0.6 * 0.2 = 0.72 and 100 * 1.6 = 160.
  EXPECT_NEAR(level->MinAccuracy(), 0.7f, 1e-6);
  Launch("Notoriety");
  EXPECT_NEAR(level->MinAccuracy(), 0.72f, 1e-5);
  EXPECT_NEAR(level->Reward(), 160.0f, 1e-3);
}

// The client's order and notoriety both reach the level; carving starting must not undo
// what notoriety set at the scene's start.
TEST_F(NotorietyTest, ItHoldsThroughTheOrderAndTheStartOfCarving) {
  struct Case {
    float saved;
    float minAccuracy, factor;
  };
  for (const Case& c : {Case{0.0f, 0.6f, 1.0f}, Case{0.5f, 0.7f, 1.5f}, Case{1.0f, 0.8f, 2.0f}}) {
    SCOPED_TRACE(c.saved);
    engine::Settings::SetFloat("Notoriety", c.saved);
    configure = [this] { notoriety->m_NotorietyData = {0.1f, 1.0f, 2.0f, 0.6f, 0.8f}; };
    Launch("Notoriety");
    Step(30);  // the client-start step prices the first order
    const Client* client = clients->CurrentClient();
    ASSERT_NE(client, nullptr);
    // Once the order is priced, the factor applies to the client's reward and no longer to the
    // level's own maximum.
    EXPECT_NEAR(level->Reward(), static_cast<float>(client->MaxReward) * c.factor, 1e-3);
    gm->OnPlayButtonClicked();
    offers->OnOfferAccepted();
    Step(30);
    ASSERT_EQ(gm->State(), GameState::TURNING);
    // The accuracy still comes from notoriety here, whereas outside this cohort accepting an order
    // takes it from the client's category.
    EXPECT_NEAR(level->MinAccuracy(), c.minAccuracy, 1e-6);
    EXPECT_NEAR(level->Reward(), static_cast<float>(client->MaxReward) * c.factor, 1e-3);
  }
}

TEST_F(NotorietyTest, OutsideItsCohortNothingChanges) {
  engine::Settings::SetFloat("Notoriety", 0.5f);
  // No cohort is given, so neither the saved 0.5 nor the win below may have an effect.
  Launch();
  ShapeAnalys::EventOnLevelCompleted.Fire();
  EXPECT_FLOAT_EQ(engine::Settings::GetFloat("Notoriety", -1), 0.5f);
  EXPECT_FLOAT_EQ(level->MinAccuracy(), 0.0f);
}

}  // namespace

namespace {

// Each amount lies 60% of the way from the minimum to the maximum: 100 + 60 = 160, 80 + 36 = 116.
// The narrow ranges watch the rounding, as 0.6 has no exact binary form and 0.6 * 5 must still
// come out as 3, not 2 or 4.
TEST(ClientOfferCard, ShowsTheRewardWithTheCurrencySignWhereTheLanguageWantsIt) {
  EXPECT_EQ(ClientOfferView::RewardText(100, 200, "EN"), "160$");
  EXPECT_EQ(ClientOfferView::RewardText(100, 200, "JA"), "$160");
  EXPECT_EQ(ClientOfferView::RewardText(80, 140, "EN"), "116$");
  EXPECT_EQ(ClientOfferView::RewardText(10, 15, "EN"), "13$");
  EXPECT_EQ(ClientOfferView::RewardText(0, 5, "EN"), "3$");
  EXPECT_EQ(ClientOfferView::RewardText(1, 6, "EN"), "4$");
  EXPECT_EQ(ClientOfferView::RewardText(0, 25, "EN"), "15$");
}

class ClientOfferCardTest : public ClientFixture {};

TEST_F(ClientOfferCardTest, TheCardOffersWhatTheOrderAllowsAndAnswersOnce) {
  configure = [this] {
    clients->m_ClientSpawnCountAtStart = 5;
    // Just one free decline, so the second card already has to show the paid button.
    offers->m_ClientOfferDeclineData = {1.2f, 1.5f, 1};
  };
  Launch();
  // Built before the steps that bring the first offer, so that the card is there to receive it.
  ClientOfferView* card = BuildClientOfferView(ActiveScene());
  Step(30);
  gm->OnPlayButtonClicked();
  ASSERT_TRUE(card->Shown());
  EXPECT_TRUE(card->m_DeclineOfferButton->gameObject().activeSelf());
  EXPECT_FALSE(card->m_RVDeclineOfferButton->gameObject().activeSelf());
  int declined = 0;
  engine::ScopedSubscription sub = ClientOfferManager::EventOnOfferDeclined.Subscribe([&] { ++declined; });
  card->m_DeclineOfferButton->onClick.Fire();
  card->m_DeclineOfferButton->onClick.Fire();  // twice in one frame
  // The first press hides the card and the second must find it already answered. Otherwise one
  // touch could send two clients away.
  EXPECT_EQ(declined, 1);
  EXPECT_FALSE(card->Shown());
  Step(90);
  ASSERT_TRUE(card->Shown()) << "the next client brings the card back";
  EXPECT_FALSE(card->m_DeclineOfferButton->gameObject().activeSelf());
  // The free button gives way to the paid one. Using that makes the third card a VIP order.
  EXPECT_TRUE(card->m_RVDeclineOfferButton->gameObject().activeSelf());
  EXPECT_EQ(card->m_OfferTxt->text, "NEW ORDER");
  card->m_RVDeclineOfferButton->onClick.Fire();
  Step(90);
  EXPECT_EQ(declined, 2);
  EXPECT_TRUE(card->IsVIP());
  EXPECT_EQ(card->m_OfferTxt->text, "VIP ORDER!");
  card->m_AcceptOfferButton->onClick.Fire();
  card->m_AcceptOfferButton->onClick.Fire();
  Step(30);
  EXPECT_EQ(gm->State(), GameState::TURNING);
  EXPECT_FALSE(card->Shown());
}

}  // namespace
