/*
 * Turns pointer drags into a scroll offset and writes that offset into the content's
 * anchoredPosition. A press stops any settling, drags move the offset and track a smoothed
 * velocity, and the release turns the two into a target page or a starting inertia. Update then
 * eases the offset until it rests. Offsets and lengths are in layout units, so pointer deltas are
 * divided by the canvas scale first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::ui {

void ScrollView::SetContent(RectTransform* content) {
  m_Content = content ? content->HandleOf(content) : Handle<RectTransform>();
  Apply();
}

float ScrollView::ViewportLength() const {
  const RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!self) return 0;
  const Rect r = self->LayoutRect();
  return horizontal ? r.width : r.height;
}

float ScrollView::PageLength() const { return pageSize > 0 ? pageSize : ViewportLength(); }

// The largest offset at rest. Three pages of 400 give 800; free content of 1000 in a viewport of
// 600 gives 400, and content shorter than the viewport gives 0.
float ScrollView::MaxOffset() const {
  if (paged) return PageLength() * static_cast<float>(std::max(pageCount - 1, 0));
  float length = contentLength;
  if (length <= 0)
    if (const RectTransform* c = m_Content.Get()) length = horizontal ? c->sizeDelta.x : c->sizeDelta.y;
  return std::max(length - ViewportLength(), 0.0f);
}

void ScrollView::GoToPage(int page, bool animate) {
  if (!paged) return;
  const int clamped = std::clamp(page, 0, std::max(pageCount - 1, 0));
  m_Target = static_cast<float>(clamped) * PageLength();
  m_Settling = true;
  if (!animate) {
    m_Offset = m_Target;
    Apply();
  }
  // Fires as soon as the page is chosen, before the easing has finished, and not at all when the
  // view settles back on the same page.
  if (clamped != m_Page) {
    m_Page = clamped;
    onPageChanged.Fire(m_Page);
  }
}

void ScrollView::OnPointerDown(const PointerEvent&) {
  m_Dragging = true;
  m_Settling = false;
  m_Velocity = m_Inertia = 0;
  // Lets the release tell whether the drag alone already reached another page.
  m_PageAtPress = m_Page;
}

void ScrollView::OnPointerDrag(const PointerEvent& e) {
  if (!m_Dragging) return;
  const float scale = CanvasScaleOf(gameObject());
  // Content follows the finger: dragging left (or up) scrolls forward.
  const float d = (horizontal ? -e.delta.x : e.delta.y) / scale;
  const float max = MaxOffset();
  // Past either end the content moves at half speed, so the player feels the edge.
  const bool beyond = (m_Offset < 0 && d < 0) || (m_Offset > max && d > 0);
  m_Offset += beyond ? d * 0.5f : d;
  // The floor keeps a frame with no elapsed time from dividing by zero below.
  const float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  m_Velocity = m_Velocity * 0.5f + (d / dt) * 0.5f;
  m_LastDragTime = Time::realtimeSinceStartup();
  Apply();
}

void ScrollView::OnPointerUp(const PointerEvent&) {
  if (!m_Dragging) return;
  m_Dragging = false;
  // A finger that stopped before lifting throws nothing.
  if (Time::realtimeSinceStartup() - m_LastDragTime > 0.08) m_Velocity = 0;
  if (paged) {
    const float page = PageLength();
    int target = page > 0 ? static_cast<int>(std::lround(m_Offset / page)) : 0;
    // A flick adds a page only if rounding stayed on the page of the press. With pages of 400, an
    // offset of 120 rounds to page 0, and a velocity of 1000 against a flickSpeed of 900 makes it
    // 1. GoToPage clamps the result at both ends.
    if (std::fabs(m_Velocity) > flickSpeed && target == m_PageAtPress) target += m_Velocity > 0 ? 1 : -1;
    GoToPage(target);
  } else {
    m_Inertia = m_Velocity;
    m_Settling = true;
  }
}

void ScrollView::Update() {
  if (m_Dragging || !m_Settling) return;
  const float dt = Time::unscaledDeltaTime();
  // The share of the remaining distance covered this frame, independent of frame rate: sharpness
  // 12 at 1/60 s gives about 0.18.
  const float k = 1.0f - std::exp(-snapSharpness * dt);
  if (paged) {
    m_Offset += (m_Target - m_Offset) * k;
    // Exponential easing only creeps closer, so the last half unit is jumped to let the settling
    // end.
    if (std::fabs(m_Target - m_Offset) < 0.5f) {
      m_Offset = m_Target;
      m_Settling = false;
    }
  } else {
    m_Offset += m_Inertia * dt;
    m_Inertia *= std::exp(-4.0f * dt);
    const float clamped = std::clamp(m_Offset, 0.0f, MaxOffset());
    // Past an end the throw is dropped, and the offset eases back to the limit instead of jumping
    // there.
    if (clamped != m_Offset) {
      m_Inertia = 0;
      m_Offset += (clamped - m_Offset) * k;
      if (std::fabs(clamped - m_Offset) < 0.5f) m_Offset = clamped;
    }
    if (std::fabs(m_Inertia) < 1.0f && m_Offset == clamped) m_Settling = false;
  }
  Apply();
}

void ScrollView::Apply() {
  RectTransform* c = m_Content.Get();
  if (!c) return;
  if (horizontal)
    c->anchoredPosition.x = -m_Offset;
  else
    c->anchoredPosition.y = m_Offset;
}

}  // namespace engine::ui
