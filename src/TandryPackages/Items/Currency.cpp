/*
 * Keeps a balance under its ceiling and ties its changes to events and to the saved record. Add,
 * AddUnsaved and Remove vet the amount and move whole units, while SetValue clamps. ChangeStep
 * announces and writes at once; AddUnsaved marks the write as owed and SaveIfUnsaved settles it.
 * Add or Remove without callbacks changes the balance alone: nothing is fired, written or marked.
 */
#include "TandryPackages/Items/Currency.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "TandryPackages/Items/ExtensionMethodsDouble.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "engine/core/Log.h"

namespace TandryPackages::Tech::Items {
namespace {
// The whole part, dropped toward zero: 2.9 counts as 2.
double WholeUnits(double v) { return v - std::fmod(v, 1.0); }
}  // namespace

bool Currency::AcceptAmount(double value, const char* operation) const {
  // Zero passes, so adding 0 with callbacks still fires the events and saves.
  if (std::isfinite(value) && value >= 0) return true;
  engine::Log::Error(std::string("Refused to ") + operation + " " + std::to_string(value) + " of currency \"" +
                     itemName + "\" (" + SaveKey() + "): the amount must be a finite number of at least 0");
  return false;
}

bool Currency::Add(double _value, bool _fireCallbacks) {
  if (!AcceptAmount(_value, "add")) return false;
  // The fraction is cut from the amount, not from the sum: 10 plus 2.9 gives 12, or 11 when
  // maxAmount is 11.
  currentAmount = std::min(currentAmount + WholeUnits(_value), maxAmount);
  if (_fireCallbacks) {
    OnCurrencyAdded.Fire(*this);
    ChangeStep();
  }
  return true;
}

bool Currency::AddUnsaved(double _value) {
  if (!AcceptAmount(_value, "add")) return false;
  currentAmount = std::min(currentAmount + WholeUnits(_value), maxAmount);
  // Set before the events, so a listener that calls SaveIfUnsaved writes this addition too.
  m_Unsaved = true;
  OnCurrencyAdded.Fire(*this);
  OnCurrencyChanged.Fire(*this);
  return true;
}

bool Currency::SaveIfUnsaved() {
  if (!m_Unsaved) return true;
  auto record = std::make_shared<SavedCurrency>();
  record->id = id;
  record->value = currentAmount;
  // Kept owed when the write fails, so the next save tries again.
  m_Unsaved = !SaveRecordNow(SaveKey(), record);
  return !m_Unsaved;
}

bool Currency::Remove(double _value, bool _fireCallbacks) {
  if (!AcceptAmount(_value, "remove")) return false;
  const double w = WholeUnits(_value);
  // Compares whole units, so a balance of 2 can pay 2.9, which takes 2. There is no partial
  // payment.
  const bool paid = currentAmount >= w;
  if (paid) currentAmount -= w;
  if (_fireCallbacks) {
    if (paid) {
      OnCurrencyRemovedSuccess.Fire(*this);
      ChangeStep();
    } else {
      OnCurrencyRemovedFailed.Fire(*this);
    }
  }
  return paid;
}

void Currency::SetValue(double _value) {
  // NaN must stop here: std::max(0.0, NaN) yields 0, so the clamp below would silently empty the
  // balance.
  if (std::isnan(_value)) {
    engine::Log::Error("Refused to set currency \"" + itemName + "\" (" + SaveKey() +
                       ") to a value that is not a number");
    return;
  }
  currentAmount = std::min(std::max(0.0, _value), maxAmount);
  ChangeStep();
}

// The record is filled after the event, so an amount that a listener adds during it is written as
// well.
void Currency::ChangeStep() {
  OnCurrencyChanged.Fire(*this);
  m_Unsaved = false;  // the record written below holds every earlier addition
  auto record = std::make_shared<SavedCurrency>();
  record->id = id;
  record->value = currentAmount;
  SaveRecordNow(SaveKey(), record);
}

std::string Currency::GetDisplayedValue() const { return ExtensionMethodsDouble::ToShortString(currentAmount); }

void Currency::Initialize(const ItemServer& record) {
  const auto* c = dynamic_cast<const CurrencyServer*>(&record);
  if (!c) return;
  Item::Initialize(record);
  enabled = c->enabled;
  defaultAmount = c->defaultAmount;
  maxAmount = c->maxAmount;
}

// Going through SetValue clamps the saved balance to maxAmount, so Initialize has to set that
// limit first. It also announces the value and writes it back.
void Currency::LoadFrom(const SavedItem& saved) {
  if (const auto* s = dynamic_cast<const SavedCurrency*>(&saved)) SetValue(s->value);
}

}  // namespace TandryPackages::Tech::Items
