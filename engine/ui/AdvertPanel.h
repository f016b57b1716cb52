#pragma once
// How adverts look in the window: a full-screen dark panel over everything, a title, a
// countdown ring and a Close button. A rewarded video closed before its countdown ends
// reports that it was not watched. Adverts asked for while one is open wait their turn.
// Each request's callback runs exactly once, even when the panel is torn down early.
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/sdk/Sdk.h"

namespace engine::ui {

class AdvertPanelView;

class AdvertPanel : public AdvertPresenter, public std::enable_shared_from_this<AdvertPanel> {
 public:
  float interstitialSeconds = 3.0f;
  float rewardedSeconds = 5.0f;
  int sortingOrder = 1000;  // above every game canvas

  void Present(bool rewarded, std::function<void(bool)> finished) override;
  bool IsShowing() const { return static_cast<bool>(m_View); }
  size_t Waiting() const { return m_Queue.size(); }
  // The open panel, for tests and debug keys (null when none).
  AdvertPanelView* View() const { return m_View.Get(); }

 private:
  struct Request {
    bool rewarded;
    std::function<void(bool)> finished;
  };
  void ShowNext();
  std::deque<Request> m_Queue;
  Handle<AdvertPanelView> m_View;
};

}  // namespace engine::ui
