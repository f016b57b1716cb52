#pragma once
// The catalogue over a fresh data folder: the shipped definitions read again, no remote
// records, and a scene like the game's (time, items, skins, currencies) loaded on demand.
#include <gtest/gtest.h>

#include "TandryPackages/Items/Catalogue.h"
#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/CurrencyManager.h"
#include "TandryPackages/Items/ItemManager.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "TandryPackages/Items/SkinManager.h"
#include "TandryPackages/Times/TimesFixture.h"
#include "engine/sdk/RemoteConfig.h"

namespace items_test {

using namespace TandryPackages::Tech::Items;
using TandryPackages::Tech::Times::TimeManager;

constexpr int32_t kMoneyId = 1828302912;

inline void BuildCatalogueScene(engine::Scene& s) {
  s.CreateObject("TimeManager")->AddComponent<TimeManager>();
  s.CreateObject("ItemManager")->AddComponent<ItemManager>();
  s.CreateObject("SkinManager")->AddComponent<SkinManager>();
  s.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>()->currencies = Catalogue::Currencies();
}

class ItemsFixture : public times_test::TimesFixture {
 protected:
  void SetUp() override {
    TimesFixture::SetUp();
    RegisterSavedRecords();
    engine::RemoteConfig::Clear();
    Catalogue::Reload();
    engine::SceneManager::Register(1, "catalogue", BuildCatalogueScene);
  }
  void TearDown() override {
    engine::RemoteConfig::Clear();
    TimesFixture::TearDown();
    Catalogue::Reload();
  }
  // A scene load of the game: catalogue, saved state, first frame.
  static void LoadGame() {
    engine::SceneManager::LoadNow(1);
    Step(1);
  }
  // A new run of the game on the same data folder: saves written, memory forgotten.
  static void Relaunch() {
    engine::SceneManager::Shutdown();
    TandryPackages::Tech::BinaryPrefs::ForceSave();
    storage_test::TempDataFolder::Reset();
    Catalogue::Reload();
  }
  static Currency& Money() { return *Catalogue::FindCurrency(kMoneyId); }
};

}  // namespace items_test
