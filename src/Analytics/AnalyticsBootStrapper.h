/*
 * Builds the three observers on Awake and gives them to AnalyticsFacade, which keeps the first
 * list it receives and drops the list of any later Awake.
 */
#pragma once
#include "Analytics/AnalyticsFacade.h"
#include "engine/core/GameObject.h"

// Installs the meta observers once per run.
class AnalyticsBootStrapper : public engine::Component {
 public:
  void Awake() override {
    std::vector<std::unique_ptr<AnalyticsObserver>> list;
    list.push_back(std::make_unique<MetaScopeAnalyticsObserver>());
    list.push_back(std::make_unique<MetaCollectAnalyticsObserver>());
    list.push_back(std::make_unique<MetaRVAnalyticsObserver>());
    AnalyticsFacade::FillObservers(std::move(list));
  }
};
