#pragma once
// A currency: a catalogue item holding a balance. Additions and removals move whole units
// only; the balance stays between 0 and maxAmount; every announced change is saved at once, except
// additions made with AddUnsaved, which are saved by the next save.
// Amounts that are negative, not a number or infinite are refused and logged: they never
// change the balance.
#include <limits>
#include <string>

#include "TandryPackages/Items/Item.h"
#include "engine/core/Event.h"

namespace TandryPackages::Tech::Items {

class Currency : public Item {
 public:
  bool enabled = false;
  double defaultAmount = 0;  // given on the first scene of a new installation
  double maxAmount = std::numeric_limits<double>::max();
  double currentAmount = 0;

  engine::Event<Currency&> OnCurrencyAdded;
  engine::Event<Currency&> OnCurrencyRemovedSuccess;
  engine::Event<Currency&> OnCurrencyRemovedFailed;
  engine::Event<Currency&> OnCurrencyChanged;

  // False when refused (a negative or non-finite amount); otherwise true, also when the
  // ceiling cut the addition short.
  bool Add(double _value, bool _fireCallbacks);
  // Adds and announces like Add, but leaves the saved record for SaveIfUnsaved: for a
  // stream of small amounts (the cutting income lands a few times a second), where writing
  // the file on every one would cost a disk write and its allocations each time.
  bool AddUnsaved(double _value);
  // Writes the record if an addition since the last save has not been written; false
  // (logged by the store) when the file could not be written.
  bool SaveIfUnsaved();
  bool HasUnsavedChange() const { return m_Unsaved; }
  // True when the whole units were taken; false when the balance was too small (the
  // failure event is raised with callbacks) or the amount was refused.
  bool Remove(double _value, bool _fireCallbacks);
  // Clamped into [0, maxAmount]; a non-finite value is refused. Always announces and saves.
  void SetValue(double _value);
  void ResetValue() { SetValue(0); }
  bool IsAmountAvailable(double _amount) const { return _amount <= currentAmount; }
  std::string GetDisplayedValue() const;

  void Initialize(const ItemServer& record) override;
  void LoadFrom(const SavedItem& saved) override;
  void Collect(int32_t amount) override { Add(amount, true); }

 private:
  bool AcceptAmount(double value, const char* operation) const;
  void ChangeStep();
  bool m_Unsaved = false;
};

}  // namespace TandryPackages::Tech::Items
