/*
 * Queues advert requests and shows them one at a time, building each panel in code. Present starts
 * the first; after that the view's closed callback drives the queue, clearing m_View and calling
 * ShowNext until nothing waits. Each request's completion moves into its view, which reports the
 * result before it calls closed.
 */
#include "engine/ui/AdvertPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/AdvertPanelView.h"
#include "engine/ui/UIFactory.h"

namespace engine::ui {

void AdvertPanel::Present(bool rewarded, std::function<void(bool)> finished) {
  if (!finished) {
    Log::Warning("AdvertPanel: an advert was asked for without a completion; ignored");
    return;
  }
  m_Queue.push_back({rewarded, std::move(finished)});
  // On a normal close, a completion that asks for another advert gets here while m_View is still
  // set: the request queues, and the closed callback that follows shows it.
  if (!m_View) ShowNext();
}

void AdvertPanel::ShowNext() {
  if (m_Queue.empty()) return;
  Request req = std::move(m_Queue.front());
  m_Queue.pop_front();

  // The persistent scene: a level change under the advert must not close it.
  Scene& scene = SceneManager::Persistent();
  scene.BeginBuild();
  Canvas* canvas = UIFactory::CreateCanvas(scene, "Advert Panel", sortingOrder);
  Transform* root = &canvas->transform();
  UIImage* backdrop = UIFactory::CreatePanel(scene, "Backdrop", root, {0.06f, 0.06f, 0.09f, 1});
  UIFactory::RectOf(*backdrop).Stretch();  // full screen, and it takes every touch

  UIText* title = UIFactory::CreateLabel(scene, "Title", root, "Advert", 110);
  UIFactory::RectOf(*title).Place({0.5f, 1}, {0, -260}, {900, 160});
  UIText* kind = UIFactory::CreateLabel(scene, "Kind", root, req.rewarded ? "Watch to the end for your reward" : "", 44,
                                        {0.75f, 0.75f, 0.8f, 1}, FontStyle::Regular);
  UIFactory::RectOf(*kind).Place({0.5f, 1}, {0, -420}, {960, 80});

  UIImage* track = UIFactory::CreatePanel(scene, "Ring Track", root, {1, 1, 1, 0.12f}, 170);
  UIFactory::RectOf(*track).Place({0.5f, 0.5f}, {0, 120}, {340, 340});
  UIImage* ring = UIFactory::CreatePanel(scene, "Ring", &track->transform(), {1.0f, 0.72f, 0.2f, 1}, 170);
  UIFactory::RectOf(*ring).Stretch();
  // The hole repeats the backdrop's colour, so the ring shows only as a band around it; the two
  // colours must change together.
  UIImage* hole = UIFactory::CreatePanel(scene, "Ring Hole", &track->transform(), {0.06f, 0.06f, 0.09f, 1}, 140);
  UIFactory::RectOf(*hole).Stretch(30);
  UIText* countdown = UIFactory::CreateLabel(scene, "Countdown", &hole->transform(), "", 130);
  UIFactory::RectOf(*countdown).Stretch(16);
  countdown->shrinkToFit = true;

  Button* close = UIFactory::CreateButton(scene, "Close", root, "Close", {520, 150}, {0.93f, 0.33f, 0.3f, 1});
  UIFactory::RectOf(*close).Place({0.5f, 0}, {0, 220}, {520, 150});

  AdvertPanelView* view = canvas->gameObject().AddComponent<AdvertPanelView>();
  view->rewarded = req.rewarded;
  view->seconds = req.rewarded ? rewardedSeconds : interstitialSeconds;
  view->finished = std::move(req.finished);
  view->countdown = countdown;
  view->ring = ring;
  view->closeButton = close;
  // Weak, so the view does not keep the panel alive. The panel must be owned by a shared_ptr, or
  // lock() finds nothing and the queue stops after one advert.
  std::weak_ptr<AdvertPanel> self = weak_from_this();
  view->closed = [self](bool tornDown) {
    auto panel = self.lock();
    if (!panel) return;
    // Cleared before ShowNext, which stores the next view here; the other way round would wipe the
    // new handle.
    panel->m_View.Reset();
    if (!tornDown) {
      panel->ShowNext();
      return;
    }
    // Going away without a close (the game is quitting): the waiting adverts end unwatched.
    std::deque<Request> waiting;
    // Swapped into a local first, so a callback that calls Present cannot change the deque being
    // walked.
    waiting.swap(panel->m_Queue);
    for (Request& r : waiting) r.finished(false);
  };
  m_View = view->HandleOf(view);
  scene.EndBuild();
}

}  // namespace engine::ui
