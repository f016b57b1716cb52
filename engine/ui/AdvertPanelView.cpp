/*
 * Runs one advert from countdown to report. Start sets the remaining time, Update lowers it and
 * redraws, and Close and OnDestroy both end in Report, whose flag lets only the first through.
 */
#include "engine/ui/AdvertPanelView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine::ui {

void AdvertPanelView::Start() {
  // A zero, negative or non-finite length counts as already over, so even a rewarded advert can be
  // closed at once as watched.
  m_Remaining = seconds > 0 && std::isfinite(seconds) ? seconds : 0.0f;
  if (closeButton) Track(closeButton->onClick.Subscribe([this] { Close(); }));
  ShowRemaining();
}

void AdvertPanelView::Update() {
  if (m_Remaining <= 0) return;
  m_Remaining = std::max(m_Remaining - Time::unscaledDeltaTime(), 0.0f);
  ShowRemaining();
}

void AdvertPanelView::ShowRemaining() {
  if (ring) ring->fillAmount = seconds > 0 ? m_Remaining / seconds : 0.0f;
  const int whole = static_cast<int>(std::ceil(m_Remaining));
  // Stops repeat work within a second, and keeps the font from shrinking again on a later call
  // with 0.
  if (!countdown || whole == m_ShownSeconds) return;
  m_ShownSeconds = whole;
  if (whole > 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", whole);
    countdown->text.assign(buf);
  } else {
    countdown->text.assign(rewarded ? "Reward\nearned" : "Done");
    countdown->fontSize *= 0.4f;
  }
}

void AdvertPanelView::Close() {
  if (m_Reported) return;
  // An interstitial has nothing to earn: it counts as seen whenever it is closed.
  Report(!rewarded || m_Remaining <= 0, false);
  Destroy(&gameObject());
}

void AdvertPanelView::Report(bool watched, bool tornDown) {
  if (m_Reported) return;
  m_Reported = true;
  auto done = std::move(finished);
  auto next = std::move(closed);
  if (done) done(watched);
  if (next) next(tornDown);
}

void AdvertPanelView::OnDestroy() { Report(false, true); }

}  // namespace engine::ui
