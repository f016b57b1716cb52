#pragma once
// The three idle upgrades: each computes its values and its next price from its level and
// saves the level at every change.
#include <chrono>
#include <cstdint>
#include <string>

#include "Economy/IncrementalTuning.h"

enum class EIncrementalType : int32_t { MONEY = 0, TIMER = 1, OFFLINEEARNINGS = 2 };
const char* ToString(EIncrementalType t);

class IncrementalData {
 public:
  virtual ~IncrementalData() = default;
  std::string ID;
  bool RVState = false;
  float Factor = 1;
  float Price = 0;

  int32_t Level() const { return m_Level; }
  void SetLevel(int32_t level) {
    m_Level = level;
    OnLevelIncrease();
  }

 protected:
  virtual void OnLevelIncrease() = 0;
  // The price of the next level: level ^ exponent + basePrice, in single precision.
  static float PriceAt(int32_t level, const IncrementalPriceData& d);
  // The saved level under `key`; a negative or absurd value is logged and read as 0.
  static int32_t ReadLevel(const char* key);
  int32_t m_Level = 0;
};

class IncrementalChiselData : public IncrementalData {
 public:
  virtual void Init(const IncrementalBaseChiselData& data) = 0;

 protected:
  void OnLevelIncrease() override { Price = PriceAt(m_Level, m_BaseChiselData); }
  IncrementalBaseChiselData m_BaseChiselData;
};

class IncrementalMoneyData : public IncrementalChiselData {
 public:
  static constexpr const char* c_KEY = "IncrementalMoneyLevel";
  int32_t MinMoneyAmount = 0;
  int32_t MaxMoneyAmount = 0;
  void Init(const IncrementalBaseChiselData& data) override;

 protected:
  void OnLevelIncrease() override;
};

class IncrementalTimerData : public IncrementalChiselData {
 public:
  static constexpr const char* c_KEY = "IncrementalTimerLevel";
  float MoneyTime = 0;
  float PerfectPercentage = 0;
  int32_t PerfectFactor = 1;
  void Init(const IncrementalBaseChiselData& data) override;

 protected:
  void OnLevelIncrease() override;
};

class IncrementalOffEarningsData : public IncrementalData {
 public:
  static constexpr const char* c_KEY = "IncrementalEarningLevel";
  float OfflineEarnings = 0;  // money per hour away
  void Init(const IncrementalEarningsData& data);
  double GetSpendTimeEarnings(std::chrono::duration<double> span) const;

 protected:
  void OnLevelIncrease() override;

 private:
  IncrementalEarningsData m_EarningsData;
};

// What the cutting income reads live from the two carving upgrades.
struct ChiselData {
  IncrementalMoneyData* m_IncrementalMoneyData = nullptr;
  IncrementalTimerData* m_IncrementalTimerData = nullptr;
};

// One upgrade as the upgrade screen shows it.
struct IncrementalBaseData {
  float price = 0;
  float factor = 0;
  EIncrementalType type = EIncrementalType::MONEY;
  bool rvState = false;
  bool canPay = false;
  std::string id;
};
