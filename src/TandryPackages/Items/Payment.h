#pragma once
// How something is paid for: a currency price that grows with each purchase, or a
// placeholder for items that are not bought in the shop.
#include <cstdint>
#include <memory>
#include <string>

#include "TandryPackages/Items/ServerRecords.h"

namespace TandryPackages::Tech::Items {

class Currency;
struct SavedPayment;

class Payment {
 public:
  virtual ~Payment() = default;
  std::string id;  // a GUID's text; also the key of its saved record
  bool IsAvailable() const { return IsPaymentAvailable(); }
  virtual bool IsPaymentAvailable() const = 0;
  virtual void Initialize(const PaymentServer& record) { id = record.id; }
  virtual void LoadFrom(const SavedPayment& saved) = 0;
  // The full type name a picker shows as its object's name.
  virtual const char* TypeName() const = 0;
};

class PaymentCurrency : public Payment {
 public:
  Currency* currency = nullptr;
  double cost = 0;
  float costMultiplier = 1;
  bool lockedOnNotPurchasable = true;

  bool IsPaymentAvailable() const override;
  void Initialize(const PaymentServer& record) override;
  void LoadFrom(const SavedPayment& saved) override;
  const char* TypeName() const override { return "TandryPackages.Tech.Items.PaymentCurrency"; }

  double Price() const { return GetPrice(numberOfPurchaseDone); }
  // ((costMultiplier - 1) * n + 1) * cost, in single precision.
  float GetPrice(int32_t _purchaseNumber) const;
  // Takes the price; only a purchase that was paid is counted and saved. False when the
  // balance was too small (nothing taken, nothing counted).
  bool Purchase();
  int32_t NumberOfPurchaseDone() const { return numberOfPurchaseDone; }
  void SetNumberOfPurchaseDone(int32_t n);

 private:
  void Save();
  int32_t numberOfPurchaseDone = 0;
};

class PaymentChestRoom : public Payment {
 public:
  std::string message = "Collect in Chest Room";
  double requirement = 3;
  bool IsPaymentAvailable() const override { return true; }
  void Initialize(const PaymentServer& record) override;
  void LoadFrom(const SavedPayment&) override {}
  const char* TypeName() const override { return "TandryPackages.Tech.Items.PaymentChestRoom"; }
};

class PaymentComingSoon : public Payment {
 public:
  std::string message = "Coming Soon";
  bool IsPaymentAvailable() const override { return true; }
  void Initialize(const PaymentServer& record) override;
  void LoadFrom(const SavedPayment&) override {}
  const char* TypeName() const override { return "TandryPackages.Tech.Items.PaymentComingSoon"; }
};

}  // namespace TandryPackages::Tech::Items
