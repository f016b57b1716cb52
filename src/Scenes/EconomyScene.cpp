/*
 * Creates the economy's manager objects and the on-screen money counter. BuildEconomy registers
 * the saved records before it adds a manager, then gives the currency and upgrade managers their
 * starting data. BuildMoneyCounter only lays out a panel and label and hands the label to a
 * CurrencyCounter.
 */
#include "Scenes/EconomyScene.h"

#include "Economy/IncrementalManager.h"
#include "Economy/LevelRewardPayer.h"
#include "Economy/MoneyManager.h"
#include "TandryPackages/Items/Catalogue.h"
#include "TandryPackages/Items/CurrencyDisplays.h"
#include "TandryPackages/Items/CurrencyManager.h"
#include "TandryPackages/Items/ItemManager.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "TandryPackages/Items/SkinManager.h"
#include "TandryPackages/Tech/Times/TimeManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"

namespace Scenes {

using namespace TandryPackages::Tech;

void BuildEconomy(engine::Scene& s) {
  Items::RegisterSavedRecords();
  s.CreateObject("TimeManager")->AddComponent<Times::TimeManager>();
  s.CreateObject("ItemManager")->AddComponent<Items::ItemManager>();
  s.CreateObject("SkinManager")->AddComponent<Items::SkinManager>();
  s.CreateObject("CurrencyManager")->AddComponent<Items::CurrencyManager>()->currencies =
      Items::Catalogue::Currencies();
  s.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  auto* incremental = s.CreateObject("IncrementalManager")->AddComponent<IncrementalManager>();
  // A file that fails to load leaves the manager's own default data in place; the same goes for
  // the earnings below.
  if (auto chisel = IncrementalBaseChiselData::Load("Data/IncrementalBaseChiselData.json"))
    incremental->m_BaseChiselData = *chisel;
  if (auto earnings = IncrementalEarningsData::Load("Data/IncrementalEarningsData.json"))
    incremental->m_BaseEarningData = *earnings;
  incremental->m_RVOfflineFactor = 2;
  s.CreateObject("LevelRewardPayer")->AddComponent<LevelRewardPayer>();
}

void BuildMoneyCounter(engine::Scene& s, engine::Transform* root) {
  using engine::ui::UIFactory;
  // BuildInGameView looks this object up by name, so keep the name and build the counter first if
  // the cutting income is to fly here.
  auto* panel = UIFactory::CreatePanel(s, "MoneyCounter", root, {0.13f, 0.09f, 0.07f, 0.78f}, 36);
  UIFactory::RectOf(*panel).Place({0, 1}, {40, -170}, {300, 84});
  // Neither the panel nor its label takes touches, so they do not block the controls beneath.
  panel->raycastTarget = false;
  auto* amount = UIFactory::CreateLabel(s, "MoneyAmount", &panel->transform(), "$0", 52, {0.98f, 0.80f, 0.25f, 1});
  UIFactory::RectOf(*amount).Place({0.5f, 0.5f}, {0, 0}, {280, 80});
  amount->raycastTarget = false;
  auto* counter = panel->gameObject().AddComponent<Items::CurrencyCounter>();
  counter->amount = amount;
}

}  // namespace Scenes
