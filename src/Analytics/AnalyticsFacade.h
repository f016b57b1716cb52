/*
 * Declares the contract between the objects that announce something and the observers that record
 * it. An announcing class implements one or more of the interfaces and registers with
 * AnalyticsFacade; each observer finds its own interface by dynamic_cast and subscribes to the
 * events there. All state of the facade is static, so it outlives scenes, while the objects it
 * points to may not: they have to be detached before they are destroyed.
 */
#pragma once
// Meta analytics: screens, purchase flows and rewarded-video buttons announce what
// happens to them; observers assemble "meta" events from it and keep per-screen open
// counters in the record store. The assembled events are not forwarded anywhere.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/Sdk.h"

// The common handle under which objects are registered. The virtual destructor also makes the type
// polymorphic, which the dynamic_cast in the observers needs.
class IAnalyticsObservable {
 public:
  virtual ~IAnalyticsObservable() = default;
};

// The inheritance is virtual so that a class implementing several of these interfaces has a single
// IAnalyticsObservable part. Otherwise its conversion to that base would be ambiguous, and one
// object could have several addresses as a binding key.
class IMetaScopeAnalytics : public virtual IAnalyticsObservable {
 public:
  engine::Event<IMetaScopeAnalytics*> showStateChanged;
  virtual bool VisibilityState() const = 0;
  virtual std::string OpenningSource() const = 0;
  virtual void SetOpenningSource(std::string source) = 0;
  virtual std::string ModuleName() const = 0;
};

class IMetaCollectorAnalytics : public virtual IAnalyticsObservable {
 public:
  engine::Event<int, const std::string&> packCollected;
  engine::Event<int, const std::string&, int> itemCollected;
};

class IMetaRVAnalytics : public virtual IAnalyticsObservable {
 public:
  engine::Event<IMetaRVAnalytics*, bool> OnRVCompleted;
  virtual std::string RVType() const = 0;
};

namespace MetaAnalyticsHelper {
inline constexpr const char* kRvmOpen = "meta_rvm_open";
inline constexpr const char* kRvmClose = "meta_rvm_close";
inline constexpr const char* kPackCollected = "meta_pack_collected";
inline constexpr const char* kItemCollected = "meta_item_collected";
inline constexpr const char* kRvWatched = "meta_rv_watched";
inline constexpr const char* kSource = "source";
inline constexpr const char* kModuleName = "module_name";
// Serves both as an event parameter and as the BinaryPrefs key of the stored identifier, so
// changing the text also abandons the stored value.
inline constexpr const char* kModuleOpenId = "module_open_id";
// Also the ending of each module's counter key; a new text would start the counts again from 1.
inline constexpr const char* kModuleOpenCount = "module_open_count";
inline constexpr const char* kPackName = "pack_name";
inline constexpr const char* kPackId = "pack_id";
inline constexpr const char* kItemName = "item_name";
inline constexpr const char* kItemId = "item_id";
inline constexpr const char* kItemQuantity = "item_quantity";
}  // namespace MetaAnalyticsHelper

class AnalyticsObserver {
 public:
  virtual ~AnalyticsObserver() = default;
  // Filled by a handler just before TrackEvent, which empties it; every handler therefore has to
  // set all its parameters anew.
  std::map<std::string, engine::AnalyticsValue> eventCustomData;

  // Must agree with the cast in Bind. It inspects the live object, so detaching has to happen
  // while the derived part still exists, not from a base destructor.
  virtual bool IsCandidate(IAnalyticsObservable* o) const = 0;
  virtual std::string EventType() const { return "meta"; }
  virtual void Bind(IAnalyticsObservable* o) = 0;
  // Erasing the entry destroys its scoped subscriptions, which ends them; an object that was never
  // bound is simply not found.
  void Unbind(IAnalyticsObservable* o) { m_Bindings.erase(o); }
  // Clears the assembled parameters; nothing is sent.
  void TrackEvent(const std::string& eventName);
  const std::string& LastTracked() const { return m_LastTracked; }

 protected:
  std::map<IAnalyticsObservable*, std::vector<engine::ScopedSubscription>> m_Bindings;
  // Gives 0 when no opening has been recorded yet.
  static int StoredOpenId();

 private:
  std::string m_LastTracked;
};

class MetaScopeAnalyticsObserver : public AnalyticsObserver {
 public:
  bool IsCandidate(IAnalyticsObservable* o) const override { return dynamic_cast<IMetaScopeAnalytics*>(o); }
  void Bind(IAnalyticsObservable* o) override;

 private:
  void OnShowStateChanged(IMetaScopeAnalytics* screen);
};

class MetaCollectAnalyticsObserver : public AnalyticsObserver {
 public:
  bool IsCandidate(IAnalyticsObservable* o) const override { return dynamic_cast<IMetaCollectorAnalytics*>(o); }
  void Bind(IAnalyticsObservable* o) override;
};

class MetaRVAnalyticsObserver : public AnalyticsObserver {
 public:
  bool IsCandidate(IAnalyticsObservable* o) const override { return dynamic_cast<IMetaRVAnalytics*>(o); }
  void Bind(IAnalyticsObservable* o) override;
};

class AnalyticsFacade {
 public:
  // Only the first call has an effect, until ResetForTests.
  static void FillObservers(std::vector<std::unique_ptr<AnalyticsObserver>> list);
  static void AttachObservable(IAnalyticsObservable* o);
  static void DettachObservable(IAnalyticsObservable* o);
  static bool IsInitialized() { return s_IsInitialized; }
  static const std::vector<IAnalyticsObservable*>& EarlyBindings() { return s_EarlyBindings; }
  static const std::vector<std::unique_ptr<AnalyticsObserver>>& Observers() { return s_Observers; }
  static void ResetForTests();

 private:
  static inline std::vector<std::unique_ptr<AnalyticsObserver>> s_Observers;
  static inline bool s_IsInitialized = false;
  // Holds objects only until FillObservers runs; the pointers are not owned.
  static inline std::vector<IAnalyticsObservable*> s_EarlyBindings;
};
