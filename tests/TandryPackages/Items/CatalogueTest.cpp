// The catalogue: shipped definitions, remote overrides (checked), saved state, skins and
// rewards, and the starting amounts of a new installation.
#include <gtest/gtest.h>

#include <filesystem>

#include "TandryPackages/Items/CurrencyDisplays.h"
#include "TandryPackages/Items/ItemsFixture.h"
#include "TandryPackages/Items/Pack.h"
#include "TandryPackages/Items/Payment.h"
#include "TandryPackages/Items/Skin.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIText.h"

namespace {

using namespace items_test;
using TandryPackages::Tech::BinaryPrefs;

// These ids must match the shipped definitions, since the tests look items up by them.
constexpr int32_t kClassicChisel = -1204877431;
constexpr int32_t kSteelChisel = 583920147;
constexpr int32_t kDailyGift = 902114567;

// Returns null both when no SkinManager is alive and when its list lacks the id, so a disabled
// skin reads as null here.
Skin* SkinById(int32_t id) { return SkinManager::Instance() ? SkinManager::Instance()->GetSkin(id) : nullptr; }

class Catalogues : public ItemsFixture {};

TEST_F(Catalogues, ShippedDefinitionsLoadAndAnnounceReadiness) {
  engine::LogCapture log;
  LoadGame();
  ItemManager* items = ItemManager::Instance();
  ASSERT_TRUE(items && items->IsInitialized());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(CurrencyManager::Instance()->MainCurrency(), &Money());
  // The skin count is a lower bound, so adding skins keeps the test valid, while the number of
  // payments is checked exactly.
  EXPECT_GE(SkinManager::Instance()->GetSkins().size(), 7u);
  EXPECT_EQ(Catalogue::Payments().size(), 4u);
  EXPECT_TRUE(items->GetPack(kDailyGift));
  EXPECT_FALSE(items->GetItem(c_NO_ID));
}

TEST_F(Catalogues, BeforeLoadingNothingIsFound) {
  engine::SceneManager::Register(2, "bare", [](engine::Scene& s) {
    // The fixture has already read the definitions into the Catalogue, so the empty answers below
    // come from a manager that was never initialized, not from missing data.
    s.CreateObject("ItemManager")->AddComponent<ItemManager>()->initializeOnAwake = false;
  });
  engine::SceneManager::LoadNow(2);
  ItemManager* items = ItemManager::Instance();
  EXPECT_FALSE(items->GetItem(kMoneyId));
  EXPECT_FALSE(items->GetPack(kDailyGift));
  EXPECT_TRUE(items->GetPacks().empty());
}

TEST_F(Catalogues, SkinsUnlockedAtStartAreGrantedOnceAndSavedUnderTheirId) {
  int bought = 0;
  LoadGame();
  Skin* classic = SkinById(kClassicChisel);
  ASSERT_TRUE(classic);
  EXPECT_TRUE(classic->IsCollected());
  // The save key is the plain decimal form of the id.
  EXPECT_TRUE(BinaryPrefs::HasKey("-1204877431", true));  // negative id, minus sign in the key
  // Already owned at the next load: no second purchase event.
  engine::SceneManager::LoadNow(1);
  // Managers are components of the scene, so the instance to subscribe to exists only after the
  // load. The subscription covers what the first frame raises.
  auto sub = SkinManager::Instance()->OnSkinPurchasedSuccessfully.Subscribe([&](Skin&) { ++bought; });
  Step(1);
  EXPECT_EQ(bought, 0);
}

TEST_F(Catalogues, UsingASkinTwiceSelectsAndSavesOnce) {
  LoadGame();
  Skin* steel = SkinById(kSteelChisel);
  ASSERT_TRUE(steel);
  int selected = 0, bought = 0;
  steel->onSkinSelected.Subscribe([&](Skin&) { ++selected; });
  steel->onSkinPurchasedSuccessfully.Subscribe([&](Skin&) { ++bought; });
  steel->SetIsUsed(true);
  steel->SetIsUsed(true);
  // Selecting is idempotent: the second call finds the skin in use and raises nothing.
  EXPECT_EQ(selected, 1);
  steel->SetIsCollected(true);
  steel->SetIsCollected(true);
  // Collecting is not idempotent in its events: two calls, two purchase announcements. A listener
  // that hands out something per event has to allow for that.
  EXPECT_EQ(bought, 2);
  // Losing a skin also takes it out of use, so a skin that is not owned cannot remain selected.
  SkinManager::LoseSkin(steel);
  EXPECT_FALSE(steel->IsCollected());
  EXPECT_FALSE(steel->IsUsed());
}

TEST_F(Catalogues, RemoteOverridesApplyWhenValidAndBadRecordsAreIgnoredByKey) {
  // Each record is matched by its id and type, while its key serves to name it in the log. The set
  // mixes one good skin record with wrong types, bad ranges, unsafe path-like strings and lists of
  // unequal length.
  const std::string config = R"({
    "steel": {"type": "SkinServer", "id": 583920147, "itemName": "Blue Steel", "price": 750},
    "wrongKind": {"type": "CurrencyServer", "id": 583920147, "maxAmount": 5},
    "disabled": {"type": "SkinServer", "id": -77310245, "enabled": false},
    "negativePrice": {"type": "SkinServer", "id": -930145822, "price": -10},
    "pathImage": {"type": "SkinServer", "id": 1466092018, "image": "../../etc/passwd"},
    "moneyCap": {"type": "CurrencyServer", "id": 1828302912, "itemName": "Money", "maxAmount": -1},
    "badPayment": {"type": "PaymentCurrencyServer", "id": "3f6c2a1e-8d4b-4c7a-9e21-5b7d0c9a4f13", "cost": -3},
    "escapingPayment": {"type": "PaymentCurrencyServer", "id": "../evil", "cost": 1},
    "cheaper": {"type": "PaymentCurrencyServer", "id": "a81d4e5f-2c3b-4f9e-8a76-1d0e9b2c7f45", "currencyId": 1828302912, "cost": 900, "costMultiplier": 0.5},
    "gift": {"type": "RewardServer", "id": 902114567, "itemName": "Big Gift", "contentIds": [1, 2, 3], "contentAmounts": [5, 6]},
    "abValue": {"type": "Value", "value": 3}
  })";
  // The fixture's Reload ran before this text was loaded, so the overrides take effect during
  // LoadGame and the configuration has to be in place first.
  ASSERT_TRUE(engine::RemoteConfig::LoadText(config, "remote.json"));
  engine::LogCapture log;
  LoadGame();
  EXPECT_EQ(SkinById(kSteelChisel)->itemName, "Blue Steel");
  EXPECT_DOUBLE_EQ(SkinById(kSteelChisel)->price, 750);
  EXPECT_FALSE(SkinById(-77310245));  // disabled: not in the skin list
  // A refused record leaves the shipped price of 500 standing.
  EXPECT_DOUBLE_EQ(dynamic_cast<Skin*>(ItemManager::Instance()->GetItem(-930145822))->price, 500);
  EXPECT_GT(Money().maxAmount, 1e14);
  auto* first = dynamic_cast<PaymentCurrency*>(Catalogue::FindPayment("3f6c2a1e-8d4b-4c7a-9e21-5b7d0c9a4f13"));
  EXPECT_DOUBLE_EQ(first->cost, 500);
  auto* second = dynamic_cast<PaymentCurrency*>(Catalogue::FindPayment("a81d4e5f-2c3b-4f9e-8a76-1d0e9b2c7f45"));
  // The price after n purchases is cost * (1 + n * (multiplier - 1)). With 900 and 0.5 it would be
  // 0 at n = 2 and -450 at n = 3. The whole record is dropped, so its valid cost of 900 is not
  // taken either.
  EXPECT_DOUBLE_EQ(second->cost, 1500);  // a multiplier below 1 would let the price turn negative
  Pack* gift = ItemManager::Instance()->GetPack(kDailyGift);
  // Here the refusal is narrower: the new name is applied although the content lists are not.
  EXPECT_EQ(gift->packName, "Big Gift");
  ASSERT_EQ(gift->contents.size(), 1u);  // the lists differ in length: contents kept
  // Each refused record must be named by its key in an error, so that whoever edits the
  // configuration can find it.
  for (const char* key : {"negativePrice", "pathImage", "moneyCap", "badPayment", "escapingPayment", "cheaper"})
    EXPECT_TRUE(log.Contains(std::string("record \"") + key + "\"", engine::LogLevel::Error)) << key;
  EXPECT_FALSE(log.Contains("\"steel\"", engine::LogLevel::Error));
  // Records of type Value are not catalogue entries and are passed over without an error.
  EXPECT_FALSE(log.Contains("abValue", engine::LogLevel::Error));
}

TEST_F(Catalogues, RewardGrantsWhatTheCatalogueKnowsAndSucceeds) {
  const std::string config =
      R"({"gift": {"type": "RewardServer", "id": 902114567, "contentIds": [1828302912, 424242], "contentAmounts": [70, 3]}})";
  ASSERT_TRUE(engine::RemoteConfig::LoadText(config, "remote.json"));
  LoadGame();
  Pack* gift = ItemManager::Instance()->GetPack(kDailyGift);
  int ok = 0;
  auto sub = ItemManager::Instance()->OnPackCollectSuccessful.Subscribe([&](Pack&) { ++ok; });
  // Ids and amounts pair up by position: 70 goes to the money and 3 to an id the catalogue does
  // not know. The unknown entry is skipped without failing the pack, so the balance rises by 70
  // and success is announced once.
  const double before = Money().currentAmount;
  gift->Collect();
  EXPECT_DOUBLE_EQ(Money().currentAmount, before + 70);
  EXPECT_EQ(ok, 1);
}

TEST_F(Catalogues, StartingAmountOnlyOnTheFirstSceneOfANewInstallation) {
  LoadGame();
  EXPECT_DOUBLE_EQ(Money().currentAmount, Money().defaultAmount);
  // The announced form of Add also saves, which is what lets the 345 survive the relaunch. A
  // starting amount granted again would overwrite or inflate the sum checked below.
  Money().Add(345, true);
  Relaunch();
  LoadGame();
  EXPECT_DOUBLE_EQ(Money().currentAmount, Money().defaultAmount + 345);
}

// An unreadable session count used to count as a new installation and wipe the wallet.
TEST_F(Catalogues, UnreadableSessionCountKeepsTheWallet) {
  LoadGame();
  Money().Add(345, true);
  Relaunch();
  // The broken file is written after Relaunch, because Relaunch flushes pending saves and could
  // replace it. It must also precede LoadGame, which reads the count.
  storage_test::WriteRaw(m_Data.File("TimeManager_SessionCount.tandrysave"), "{\"type\":");
  engine::LogCapture log;
  LoadGame();
  EXPECT_DOUBLE_EQ(Money().currentAmount, Money().defaultAmount + 345);
  EXPECT_TRUE(log.Contains("TimeManager_SessionCount", engine::LogLevel::Error));
}

// A record that is corrupt, cut short or of another type is set aside and its default
// used; no other key is touched.
TEST_F(Catalogues, BrokenSavedRecordFallsBackAndSparesTheOthers) {
  LoadGame();
  Money().Add(120, true);
  // The collected skin is the witness: its record lies under another key and must survive each
  // broken balance.
  SkinById(kSteelChisel)->SetIsCollected(true);
  Relaunch();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first three fail as JSON, as an empty file and by type. The last one parses well and is
  // refused for its value, since a balance may not be below 0.
  const Case cases[] = {
      {"corrupt", "{\"type\":\"record\",\"record\":\"SavedCurrency\",\"value\":{\"id\":1828302912,"},
      {"truncated", ""},
      {"wrong type", "{\"type\":\"string\",\"value\":\"lots\"}"},
      {"negative", "{\"type\":\"record\",\"record\":\"SavedCurrency\",\"value\":{\"id\":1828302912,\"value\":-50}}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new run, so nothing remembered from the previous case can hide the
    // broken file.
    Relaunch();
    storage_test::WriteRaw(m_Data.File("1828302912.tandrysave"), c.bytes);
    engine::LogCapture log;
    LoadGame();
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
    // This is not the starting amount: that is granted only to a new installation, and the session
    // count, checked below, shows that this is not one.
    EXPECT_DOUBLE_EQ(Money().currentAmount, 0);  // the definition's own amount
    EXPECT_TRUE(SkinById(kSteelChisel)->IsCollected());
    EXPECT_GT(TimeManager::Instance()->SessionCount(), 1);
  }
}

TEST_F(Catalogues, CounterShowsTheMainCurrencyOrQuestionMarks) {
  LoadGame();
  engine::Scene& s = *engine::SceneManager::Active();
  auto* counter = s.CreateObject("Counter")->AddComponent<CurrencyCounter>();
  counter->amount = s.CreateObject("Amount")->AddComponent<engine::ui::UIText>();
  Step(1);
  Money().SetValue(1500);
  // No frame is stepped between SetValue and this check, so the counter follows the change event
  // rather than polling. The text is the currency sign followed by the short form of the amount.
  EXPECT_EQ(counter->amount->text, "$1.50k");
  // This scene has no CurrencyManager, hence no main currency to show.
  engine::SceneManager::Register(2, "bare", [](engine::Scene& b) {
    auto* c = b.CreateObject("Counter")->AddComponent<CurrencyCounter>();
    c->amount = b.CreateObject("Amount")->AddComponent<engine::ui::UIText>();
  });
  engine::SceneManager::LoadNow(2);
  Step(1);
  // The counter was created inside the scene builder, so it has to be searched for in the active
  // scene.
  std::vector<CurrencyCounter*> found;
  engine::SceneManager::Active()->FindAll(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->amount->text, "???");
}

TEST(CatalogueFiles, BadDefinitionIsLoggedWithItsFileAndFieldAndTheRestLoads) {
  storage_test::TempDataFolder data;
  const auto root = data.Root() / "assets";
  std::filesystem::create_directories(root / "GameData");
  std::filesystem::create_directories(root / "Data");
  // Of the four skins only the first is kept: the second has a negative price, the third repeats
  // id 1 and loses to the earlier entry, and the fourth has an unknown field.
  storage_test::WriteRaw(root / "GameData/Skins.json", R"({"skins": [
      {"id": 1, "itemName": "Good"},
      {"id": 2, "itemName": "Bad", "price": -1},
      {"id": 1, "itemName": "Twin"},
      {"id": 3, "itemName": "Typo", "prise": 5}]})");
  storage_test::WriteRaw(root / "GameData/Currencies.json",
                         R"({"currencies": [{"id": 9, "itemName": "Gold", "maxAmount": 10, "defaultAmount": 20}]})");
  // This payment is well formed by itself. It fails because currency 9 was refused for a default
  // of 20 above its maximum of 10, so the id leads nowhere.
  storage_test::WriteRaw(root / "Data/Payments.json",
                         R"({"payments": [{"type": "PaymentCurrency", "id": "p", "currencyId": 9, "cost": 5}]})");
  const auto oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  engine::LogCapture log;
  Catalogue::Reload();
  // The root is restored before the checks, so a failing check cannot leave later tests reading
  // from the temporary folder.
  engine::Resources::SetRoot(oldRoot);
  EXPECT_EQ(Catalogue::Items().size(), 1u);
  EXPECT_TRUE(log.Contains("GameData/Skins.json: skins[1]: field \"price\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("GameData/Skins.json: skins[2]: field \"id\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("GameData/Skins.json: skins[3]: field \"prise\"", engine::LogLevel::Error));
  EXPECT_TRUE(
      log.Contains("GameData/Currencies.json: currencies[0]: field \"defaultAmount\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Data/Payments.json: payments[0]: field \"currencyId\"", engine::LogLevel::Error));
  // The catalogue is shared by the whole process; reading it again from the restored root removes
  // the broken definitions before other tests use it.
  Catalogue::Reload();
}

}  // namespace
