/*
 * Plain data carriers between the record readers and the catalogue. Items, packs and payments form
 * three separate families, each with a polymorphic base, so a list can hold mixed records and the
 * receiver can find the concrete type with dynamic_cast.
 */
#pragma once
// Records of the remote configuration that override catalogue definitions. Each field keeps
// its constructor default when the configuration omits it.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace TandryPackages::Tech::Items {

// The smallest 32-bit value, which leaves 0 and the other negative numbers usable as ids.
constexpr int32_t c_NO_ID = std::numeric_limits<int32_t>::min();  // "no id": never looked up

struct ItemServer {
  // Needed because records are owned and deleted through pointers to the base.
  virtual ~ItemServer() = default;
  int32_t id = c_NO_ID;
  std::string itemName;
  std::string image;
  std::string color;
};

struct SkinServer : ItemServer {
  bool enabled = true;
  bool unlockAtStart = false;
  double price = 0;
};

struct CurrencyServer : ItemServer {
  bool enabled = false;
  double defaultAmount = 0;
  double maxAmount = std::numeric_limits<double>::max();
};

struct PackServer {
  virtual ~PackServer() = default;
  int32_t id = c_NO_ID;
  std::string itemName;
  // Paired by index with contentAmounts; Pack::Initialize ignores both lists when their lengths
  // differ.
  std::vector<int32_t> contentIds;
  std::vector<int32_t> contentAmounts;
  std::string image;
  std::string color;
};

struct RewardServer : PackServer {};

struct PaymentServer {
  virtual ~PaymentServer() = default;
  std::string id;
};

struct PaymentCurrencyServer : PaymentServer {
  int32_t currencyId = c_NO_ID;
  double cost = 0;
  // At 1 the price stays at cost however many purchases were made.
  float costMultiplier = 1;
  bool lockedOnNotPurchasable = true;
};

struct PaymentChestRoomServer : PaymentServer {
  std::string message = "Collect in Chest Room";
  double requirement = 3;
};

struct PaymentComingSoonServer : PaymentServer {
  std::string message = "Coming Soon";
};

}  // namespace TandryPackages::Tech::Items
