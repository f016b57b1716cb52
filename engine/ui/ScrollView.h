#pragma once
// A viewport the player drags its content through, along one axis. Paged, it settles on
// whole pages (a quick flick turns one page); free, it stops anywhere inside the content
// and eases back when pulled past an end. Buttons inside it still click on a tap: once the
// finger travels the view takes the touch over from them.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine::ui {

class ScrollView : public Component, public UIPointerHandler {
 public:
  bool horizontal = true;
  bool paged = true;
  float pageSize = 0;        // layout units; 0: the viewport's length
  int pageCount = 1;         // paged views
  float contentLength = 0;   // free views, layout units; 0: the content's own size
  float snapSharpness = 12;  // how fast it settles (1/s)
  float flickSpeed = 900;    // layout units per second that turn a page
  Event<int> onPageChanged;

  void SetContent(RectTransform* content);
  RectTransform* Content() const { return m_Content.Get(); }
  int CurrentPage() const { return m_Page; }
  void GoToPage(int page, bool animate = true);
  // How far the content is scrolled, in layout units from the start.
  float Offset() const { return m_Offset; }
  bool IsDragging() const { return m_Dragging; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerCancel() override { m_Dragging = false; }
  bool TakesOverDrags() const override { return true; }

 protected:
  void Update() override;

 private:
  float ViewportLength() const;
  float PageLength() const;
  float MaxOffset() const;
  void Apply();
  Handle<RectTransform> m_Content;
  float m_Offset = 0, m_Target = 0, m_Velocity = 0, m_Inertia = 0;
  double m_LastDragTime = 0;
  int m_Page = 0, m_PageAtPress = 0;
  bool m_Dragging = false, m_Settling = false;
};

}  // namespace engine::ui
