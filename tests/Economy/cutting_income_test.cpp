// The cutting income: payments every MoneyTime of cutting, and the floating amounts that
// fly into the money counter and are credited when they land.
#include <set>
#include <vector>

#include "EconomyFixture.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/CutterMoney.h"
#include "Lathe/CutterMoneyText.h"
#include "Scenes/EffectsBuild.h"
#include "TandryPackages/Tech/PoolManager.h"
#include "UI/InGameView.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIFactory.h"
#include "support/HeapCounter.h"

namespace economy_test {
namespace {

// A payment as the handler in SetUp records it. The position is dropped, because the tests that
// read the list check the amount and the perfect flag.
struct Payment {
  int amount;
  bool perfect;
};

// Loads a scene holding the money counter, the view, a camera and a chisel, and records each
// payment made on it. The raw pointers are to components of that scene, so they hold only while it
// is loaded. The two money events are static and outlive a scene, which is why both ends of a test
// clear them.
class CuttingIncomeTest : public EconomyFixture {
 protected:
  // UseValues gives the cutter the addresses of these two, so they have to live as long as the
  // fixture.
  IncrementalMoneyData money;
  IncrementalTimerData timer;
  CutterMoney* cutter = nullptr;
  AvatarMovement* tool = nullptr;
  InGameView* view = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<Payment> paid;

  void SetUp() override {
    EconomyFixture::SetUp();
    // Cleared before the scene loads: the view and the wallet subscribe while it starts, and
    // clearing later would cut them off.
    CutterMoney::OnMoneyCut.Clear();
    InGameView::OnMoneyAnimation.Clear();
    engine::Screen::SetSize(540, 960);
    engine::SceneManager::Register(5, "carving", [this](engine::Scene& s) {
      s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
      Scenes::BuildEconomy(s);
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      auto* canvas = engine::ui::UIFactory::CreateCanvas(s, "Hud");
      Scenes::BuildMoneyCounter(s, &canvas->transform());
      Scenes::BuildInGameView(s, &canvas->transform());
      auto* eye = s.CreateObject("MainCamera");
      eye->transform().setPosition({0, 0, -10});
      auto* cam = eye->AddComponent<engine::Camera>();
      cam->orthographic = true;
      cam->orthographicSize = 5;
      camera = cam;
      auto* chisel = s.CreateObject("Chisel");
      tool = chisel->AddComponent<AvatarMovement>();
      cutter = chisel->AddComponent<CutterMoney>();
    });
    engine::SceneManager::LoadNow(5);
    // The first frame starts the components and makes the label pool, which the floating amounts
    // need.
    Step(1);
    view = engine::SceneManager::FindFirstActive<InGameView>();
    CutterMoney::OnMoneyCut.Subscribe([this](engine::Vector3, int v, bool p) { paid.push_back({v, p}); });
  }
  void TearDown() override {
    // The recording handler captures this fixture, so it has to go before the fixture does.
    CutterMoney::OnMoneyCut.Clear();
    InGameView::OnMoneyAnimation.Clear();
    EconomyFixture::TearDown();
  }
  void UseValues(int min, int max, float time, float perfectChance, int factor) {
    money.MinMoneyAmount = min;
    money.MaxMoneyAmount = max;
    timer.MoneyTime = time;
    timer.PerfectPercentage = perfectChance;
    timer.PerfectFactor = factor;
    cutter->m_ChiselData = {&money, &timer};
    // Cutting time left from an earlier case would bring the first payment forward and spoil the
    // frame counts.
    cutter->m_CutTimer = 0;
  }
  // Calls the cutter directly with a fixed frame time and does not step the world, so cutting time
  // passes without engine frames.
  void Cut(int frames) {
    for (int i = 0; i < frames; ++i) cutter->OnCut({0, 0, 0}, 1.0f / 60);
  }
  // A label back in the pool may stay a child of the view but is inactive, so active children are
  // the amounts in flight.
  int LabelsShown() const {
    int n = 0;
    for (engine::Transform* c : view->transform().children()) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(CuttingIncomeTest, PaysEveryMoneyTimeOfCuttingWithinTheUpgradesRange) {
  struct Case {
    int min, max;
    // Only 0 and 1 are used, which makes the outcome certain without seeding the random numbers.
    float perfectChance;
    int factor;
    int lowest, highest;
    bool perfect;
  };
  const Case cases[] = {
      {5, 10, 0, 3, 5, 9, false},   // min to max - 1
      {5, 10, 1, 3, 15, 27, true},  // every cut perfect, three times the amount
      {4, 4, 0, 2, 4, 4, false},    // equal bounds pay the bound
  };
  for (const Case& c : cases) {
    paid.clear();
    UseValues(c.min, c.max, 0.5f, c.perfectChance, c.factor);
    Cut(29);
    EXPECT_TRUE(paid.empty()) << "half a second of cutting is 30 frames";
    Cut(1);
    ASSERT_EQ(paid.size(), 1u);
    // Time away from the wood does not count: the next payment is 30 cutting frames on.
    Step(120);
    Cut(29);
    EXPECT_EQ(paid.size(), 1u);
    // With the 29 frames above this makes 570, or 19 times 30: 19 more payments after the first.
    Cut(30 * 18 + 1);
    ASSERT_EQ(paid.size(), 20u);
    for (const Payment& p : paid) {
      EXPECT_GE(p.amount, c.lowest);
      EXPECT_LE(p.amount, c.highest);
      EXPECT_EQ(p.perfect, c.perfect);
      // The draw is scaled as a whole: 5 to 9 times 3 gives 15, 18, 21, 24 or 27. A draw straight
      // from 15 to 27 could give 16.
      if (c.perfect) {
        EXPECT_EQ(p.amount % c.factor, 0);
      }
    }
  }
  // No upgrade values (the idle layer not yet read): nothing is paid.
  paid.clear();
  cutter->m_ChiselData = {};
  // At half a second each, these 120 frames would have brought four payments.
  Cut(120);
  EXPECT_TRUE(paid.empty());
}

TEST_F(CuttingIncomeTest, SeveralCutsInOneFrameCountTheFrameOnce) {
  UseValues(1, 2, 0.5f, 0, 1);
  for (int frame = 0; frame < 30; ++frame) {
    // Goes through the tool's event, as real cutting does. If each call added a frame's time, the
    // 90 calls would pay three times instead of once.
    for (int i = 0; i < 3; ++i) tool->EventOnCut.Fire({1, 2}, {0, 0, 0});
    Step();
  }
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(CuttingIncomeTest, AFloatingAmountLandsInTheCounterAfterItsFlightAndItsLabelIsReused) {
  ASSERT_NE(view, nullptr);
  auto* pool = TandryPackages::Tech::PoolManager::Instance()->FindPool(InGameView::c_POOL_NAME);
  ASSERT_NE(pool, nullptr) << "the idle cohort makes the label pool on the first frame";
  // Later checks are relative to this, so the wallet may start with any amount.
  const double before = Wallet().Money();
  // Fired without the cutter, so the amount is exact and no draw is involved.
  CutterMoney::OnMoneyCut.Fire({0, 0, 0}, 7, false);
  EXPECT_EQ(LabelsShown(), 1);
  EXPECT_EQ(view->InFlight(), 1);
  const float flight = CutterMoneyText::c_GROW_TIME + CutterMoneyText::c_MOVE_TIME + CutterMoneyText::c_SHRINK_TIME;
  // Stops about two frames short of landing; the three frames after it carry the label just past
  // the end of its shrinking.
  Step(static_cast<int>(flight * 60) - 2);
  EXPECT_DOUBLE_EQ(Wallet().Money(), before) << "credited when it lands, not before";
  Step(3);
  EXPECT_DOUBLE_EQ(Wallet().Money(), before + 7);
  EXPECT_EQ(LabelsShown(), 0);
  EXPECT_EQ(view->InFlight(), 0);

  // The next amount takes the same label back out of the pool.
  const size_t spares = pool->m_FreeInstances.size();
  CutterMoney::OnMoneyCut.Fire({0, 0, 0}, 3, true);
  EXPECT_EQ(pool->m_FreeInstances.size(), spares - 1);
  Step(static_cast<int>(flight * 60) + 2);
  EXPECT_EQ(pool->m_FreeInstances.size(), spares);
  EXPECT_DOUBLE_EQ(Wallet().Money(), before + 10);

  // More at once than the pool holds: it grows, and every amount is credited.
  int sent = 0;
  // The amounts differ, so losing or repeating one changes the total: 1 to 20 add up to 210.
  for (int i = 1; i <= 20; ++i) {
    CutterMoney::OnMoneyCut.Fire({0, 0, 0}, i, false);
    sent += i;
  }
  EXPECT_EQ(view->InFlight(), 20);
  Step(static_cast<int>(flight * 60) + 2);
  EXPECT_DOUBLE_EQ(Wallet().Money(), before + 10 + sent);
  EXPECT_EQ(view->InFlight(), 0);
}

TEST_F(CuttingIncomeTest, AnAmountRisesFromAboveTheCutAndEndsOnTheCounter) {
  const engine::Vector3 cut{1, -2, 0};
  const engine::Vector3 onScreen = camera->WorldToScreenPoint(cut);
  // Screen points are in pixels and label positions in layout units; dividing by this converts one
  // to the other.
  const float scale = engine::ui::CanvasScaleOf(view->gameObject());
  CutterMoney::OnMoneyCut.Fire(cut, 4, false);
  CutterMoneyText* label = nullptr;
  // One amount has been fired, so the only active child is its label. No frame is stepped first:
  // the checks below see the starting position.
  for (engine::Transform* c : view->transform().children())
    if (c->gameObject().activeSelf()) label = c->gameObject().GetComponent<CutterMoneyText>();
  ASSERT_NE(label, nullptr);
  // Layout units from the screen's bottom-left: the cut's point, 120 higher.
  EXPECT_NEAR(label->Position().x, onScreen.x / scale, 0.5f);
  EXPECT_NEAR(label->Position().y, onScreen.y / scale + InGameView::c_MARGIN, 0.5f);
  EXPECT_EQ(label->Value(), 4);
  // The shrink time is left out on purpose: the label has arrived but is still active and can be
  // measured.
  const float flight = CutterMoneyText::c_GROW_TIME + CutterMoneyText::c_MOVE_TIME;
  Step(static_cast<int>(flight * 60) + 1);
  const engine::Rect counter = view->m_DestinationTr->LayoutRect();
  EXPECT_NEAR(label->Position().x, counter.x + counter.width / 2, 0.5f);
  EXPECT_NEAR(label->Position().y, counter.y + counter.height / 2, 0.5f);

  // A cut off the top of the screen still starts its amount on the screen.
  CutterMoney::OnMoneyCut.Fire({0, 40, 0}, 2, false);
  // The first label is still shrinking and is skipped below. The count proves that the loop did
  // check the second one.
  int checked = 0;
  for (engine::Transform* c : view->transform().children()) {
    auto* other = c->gameObject().GetComponent<CutterMoneyText>();
    if (!c->gameObject().activeSelf() || other == label) continue;
    EXPECT_LT(other->Position().y, 1920.0f);
    ++checked;
  }
  EXPECT_EQ(checked, 1);
}

TEST_F(CuttingIncomeTest, ALabelFlightAllocatesNothingOnceThePoolIsWarm) {
  const float flight = CutterMoneyText::c_GROW_TIME + CutterMoneyText::c_MOVE_TIME + CutterMoneyText::c_SHRINK_TIME;
  CutterMoney::OnMoneyCut.Fire({0, 0, 0}, 5, false);
  Step(static_cast<int>(flight * 60) + 2);
  // The flight alone: the wallet's saving of each credit is its own business.
  InGameView::OnMoneyAnimation.Clear();
  int landed = 0;
  InGameView::OnMoneyAnimation.Subscribe([&landed](int v) { landed += v; });
  paid.reserve(8);
  if (!heap_counter::Available()) GTEST_SKIP() << "allocation counting is unavailable in this build";
  // The first flight's saves are written by the save writer thread: wait for them here, so
  // that thread's allocations are not counted as the flight's.
  engine::Settings::Flush();
  heap_counter::Start();
  CutterMoney::OnMoneyCut.Fire({0, 0, 0}, 6, false);
  for (int i = 0; i < static_cast<int>(flight * 60) + 2; ++i) Step();
  EXPECT_EQ(heap_counter::Stop(), 0);
  EXPECT_EQ(landed, 6);
}

}  // namespace
}  // namespace economy_test
