/*
 * Turns announcements from screens, purchase flows and video buttons into named events with
 * parameters. AttachObservable offers each object to the observers, and those that recognise its
 * interface subscribe to it; objects that come before FillObservers wait in a list until then.
 * Opening a screen stores an identifier in BinaryPrefs, and the later close, collect and video
 * events read it back, which ties them to that opening.
 */
#include "Analytics/AnalyticsFacade.h"

#include <algorithm>

#include "TandryPackages/Tech/BinaryPrefs.h"

using TandryPackages::Tech::BinaryPrefs;
namespace M = MetaAnalyticsHelper;

void AnalyticsObserver::TrackEvent(const std::string& eventName) {
  m_LastTracked = eventName;
  // Without this, parameters would leak into the next event: the source set by an opening would
  // still be there at the close.
  eventCustomData.clear();
}

int AnalyticsObserver::StoredOpenId() { return BinaryPrefs::GetInt(M::kModuleOpenId, 0); }

void MetaScopeAnalyticsObserver::Bind(IAnalyticsObservable* o) {
  auto* screen = dynamic_cast<IMetaScopeAnalytics*>(o);
  if (!screen) return;
  // The subscription is stored under the observable's pointer, so Unbind can end it by erasing
  // that one entry.
  m_Bindings[o].emplace_back(
      screen->showStateChanged.Subscribe([this](IMetaScopeAnalytics* s) { OnShowStateChanged(s); }));
}

void MetaScopeAnalyticsObserver::OnShowStateChanged(IMetaScopeAnalytics* screen) {
  const std::string module = screen->ModuleName();
  if (screen->VisibilityState()) {
    eventCustomData[M::kModuleName] = module;
    // A fresh identifier for this opening, from the SDK's own generator: opening a screen
    // must not move the game's random draws.
    const int openId = engine::Sdk::NewIdentifier();
    // Stored before any other event can ask for it; StoredOpenId returns this value until the next
    // screen opens.
    BinaryPrefs::SetInt(M::kModuleOpenId, openId);
    eventCustomData[M::kModuleOpenId] = openId;
    // The counter is kept per module. For a module "Shop" the key is "Shop_module_open_count"; at
    // the third opening 2 is read and 3 is written and reported.
    const std::string counterKey = module + "_" + M::kModuleOpenCount;
    const int count = BinaryPrefs::GetInt(counterKey, 0) + 1;
    BinaryPrefs::SetInt(counterKey, count);
    eventCustomData[M::kModuleOpenCount] = count;
    eventCustomData[M::kSource] = screen->OpenningSource();
    TrackEvent(M::kRvmOpen);
  } else {
    eventCustomData[M::kModuleName] = module;
    eventCustomData[M::kModuleOpenId] = StoredOpenId();
    TrackEvent(M::kRvmClose);
  }
}

void MetaCollectAnalyticsObserver::Bind(IAnalyticsObservable* o) {
  auto* flow = dynamic_cast<IMetaCollectorAnalytics*>(o);
  if (!flow) return;
  auto& subs = m_Bindings[o];
  subs.emplace_back(flow->packCollected.Subscribe([this](int id, const std::string& name) {
    eventCustomData[M::kPackName] = name;
    eventCustomData[M::kPackId] = id;
    eventCustomData[M::kModuleOpenId] = StoredOpenId();
    TrackEvent(M::kPackCollected);
  }));
  subs.emplace_back(flow->itemCollected.Subscribe([this](int id, const std::string& name, int amount) {
    eventCustomData[M::kItemName] = name;
    eventCustomData[M::kItemId] = id;
    eventCustomData[M::kItemQuantity] = amount;
    eventCustomData[M::kModuleOpenId] = StoredOpenId();
    TrackEvent(M::kItemCollected);
  }));
}

void MetaRVAnalyticsObserver::Bind(IAnalyticsObservable* o) {
  auto* button = dynamic_cast<IMetaRVAnalytics*>(o);
  if (!button) return;
  m_Bindings[o].emplace_back(button->OnRVCompleted.Subscribe([this](IMetaRVAnalytics* b, bool) {
    eventCustomData[M::kModuleOpenId] = StoredOpenId();
    eventCustomData[M::kModuleName] = b->RVType();
    TrackEvent(M::kRvWatched);
  }));
}

void AnalyticsFacade::FillObservers(std::vector<std::unique_ptr<AnalyticsObserver>> list) {
  if (s_IsInitialized) return;
  s_Observers = std::move(list);
  // Must be set before the loop below, or AttachObservable would put the waiting objects back into
  // the early list instead of binding them.
  s_IsInitialized = true;
  auto early = std::move(s_EarlyBindings);
  s_EarlyBindings.clear();
  for (IAnalyticsObservable* o : early) AttachObservable(o);
}

void AnalyticsFacade::AttachObservable(IAnalyticsObservable* o) {
  if (!o) return;
  if (!s_IsInitialized) {
    // An object attached twice while waiting is queued once, so it gets one binding later.
    if (std::find(s_EarlyBindings.begin(), s_EarlyBindings.end(), o) == s_EarlyBindings.end())
      s_EarlyBindings.push_back(o);
    return;
  }
  for (auto& obs : s_Observers)
    if (obs->IsCandidate(o)) obs->Bind(o);
}

void AnalyticsFacade::DettachObservable(IAnalyticsObservable* o) {
  // An object that goes away before the observers exist must leave the list too, or FillObservers
  // would bind a dangling pointer.
  std::erase(s_EarlyBindings, o);
  for (auto& obs : s_Observers)
    if (obs->IsCandidate(o)) obs->Unbind(o);
}

void AnalyticsFacade::ResetForTests() {
  s_Observers.clear();
  s_IsInitialized = false;
  s_EarlyBindings.clear();
}
