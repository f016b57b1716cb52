#pragma once
// A screen that fades in and out as one group: invisible at creation, Show and Hide fade it
// over their durations (it ignores touches while it fades), the Instant forms switch at once.
// Window raises its events for every window (class-level); View<T> adds events of its own
// instance, for screens that others listen to one by one.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class CanvasGroup;
}

class Window : public engine::Component {
 public:
  static inline engine::Event<> OnHide;
  static inline engine::Event<> OnShow;
  static inline engine::Event<> OnTransitionFinished;

  float m_FadeInDuration = 0.3f;
  float m_FadeOutDuration = 0.3f;
  engine::ui::CanvasGroup* m_Group = nullptr;  // none: the group on this object

  bool IsVisible() const { return m_Visible; }
  bool InTransition() const { return m_InTransition; }

  virtual void Init();
  virtual void Show();
  virtual void ShowInstant();
  virtual void Hide();
  virtual void HideInstant();
  void Transition(bool visible, bool instant);

 protected:
  void Awake() override;
  void Update() override;
  virtual void RaiseShow() { OnShow.Fire(); }
  virtual void RaiseHide() { OnHide.Fire(); }
  virtual void RaiseTransitionFinished() { OnTransitionFinished.Fire(); }

 private:
  void StartTransition(bool visible);
  void SetGroup(float alpha, bool live);

  bool m_Visible = false;
  float m_StartTime = 0;
  float m_Duration = 0;
  bool m_InTransition = false;
};

// The packages' fading screen: a Window whose events belong to each screen.
template <class T>
class View : public Window {
 public:
  engine::Event<> OnShow;
  engine::Event<> OnHide;
  engine::Event<> OnTransitionFinished;

 protected:
  void RaiseShow() override { OnShow.Fire(); }
  void RaiseHide() override { OnHide.Fire(); }
  void RaiseTransitionFinished() override { OnTransitionFinished.Fire(); }
};
