#pragma once
// A button that shows a rewarded video when pressed. OnRVLoaded repeats every readiness
// notice of the ads service; OnRVCompleted reports the end of a video this button asked
// for (true: watched to the end). While its video runs, further presses are refused, so
// one press is one video and one reward.
#include <string>

#include "Analytics/AnalyticsFacade.h"
#include "TandryPackages/Tech/Buttons/ButtonHandler.h"

namespace TandryPackages::Tech::Buttons {

using RVEvent = engine::Event<IMetaRVAnalytics*, bool>;

class ButtonRV : public ButtonHandler, public IMetaRVAnalytics {
 public:
  // OnRVCompleted is the analytics observable's event (IMetaRVAnalytics).
  RVEvent OnRVLoaded;

  void OnPointerClick() override;
  std::string RVType() const override { return ""; }
  bool IsWaitingForVideo() const { return m_Waiting; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_Waiting = false;
  bool m_Attached = false;
};

}  // namespace TandryPackages::Tech::Buttons
