/*
 * Marks rings cut too deep, offers to repair them while the damage is moderate, and restores them
 * after a rewarded video. Each loop cut event leads to AddRedoPoint, which grows m_RedoPoints and
 * shows the pop-up; ClickOnRedo plays the video and passes the marked rings to
 * PerfectShapeController. ClosePopup ends both marking and offering, and nothing here turns them
 * on again. The fade and shake tweens are built in Start and reused.
 */
#include "Lathe/Redo.h"

#include <algorithm>

#include "Analytics/AnalyticsManager.h"
#include "Game/GameEvents.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/WoodPart.h"
#include "engine/core/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sdk/Sdk.h"

void Redo::OnSingletonAwake() {
  // Rings are marked while the chisel cuts; the room is made here, at the level's start.
  m_RedoPoints.reserve(kRingRoom);
  // Alpha 0 is more than looks: AddRedoPoint makes an offer only while the pop-up is fully
  // transparent.
  if (auto* g = m_Reference._CanvasGroup) {
    g->alpha = 0;
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  if (auto* b = m_Reference._RedoButton) Track(b->onClick.Subscribe([this] { ClickOnRedo(); }));
  Track(GameEvents::EventOnSmooting.Subscribe([this] { ClosePopup(); }));
  Track(MeshDeform::EventOnLoopCut.Subscribe([this](int ring, MeshDeform& piece) { AddRedoPoint(ring, piece); }));
}

void Redo::Start() {
  m_PerfectShapeController = PerfectShapeController::Instance();
  // Held in its own member so that ClosePopup can end this one subscription.
  m_DropSubscription = WoodPart::OnDrop.Subscribe([this] { ClosePopup(); });
  // Made before carving starts, so the first overcut ring allocates nothing either.
  if (engine::ui::RectTransform* rt = m_Reference._RectTransform) MakeShake(*rt);
  if (engine::ui::CanvasGroup* g = m_Reference._CanvasGroup) MakeFade(*g);
}

void Redo::FadePopup(float to, bool interactive) {
  engine::ui::CanvasGroup* g = m_Reference._CanvasGroup;
  if (!g) return;
  // Starting from the current alpha avoids a jump when a fade is interrupted. The tween reads both
  // ends from these fields at each step, so setting them before Restart is enough to re-aim it.
  m_FadeFrom = g->alpha;
  m_FadeTo = to;
  // The offer comes and goes with every piece: the same fade starts over from where it is.
  if (!m_Fade || m_FadeTarget != g) MakeFade(*g);
  m_Fade->Restart();
  g->interactable = interactive;
  g->blocksRaycasts = interactive;
}

// The step captures handles, not pointers, and does nothing once the group or this object is gone.
// Fading from 0.4 to 0, it sets 0.2 at e = 0.5.
void Redo::MakeFade(engine::ui::CanvasGroup& g) {
  if (m_Fade) m_Fade->Kill();
  auto group = g.HandleOf(&g);
  auto self = HandleOf(this);
  m_Fade = std::make_shared<engine::Tween>(0.5f, [group, self](float e) {
    const Redo* r = self.Get();
    if (auto* cg = group.Get(); cg && r) cg->alpha = r->m_FadeFrom + (r->m_FadeTo - r->m_FadeFrom) * e;
  });
  m_Fade->SetOwner(LifeToken());
  m_FadeTarget = &g;
}

void Redo::AddRedoPoint(int i, MeshDeform& meshDef) {
  // The fallback covers cuts reported before Start has stored the controller.
  PerfectShapeController* perfect =
      m_PerfectShapeController ? m_PerfectShapeController : PerfectShapeController::Instance();
  if (!m_CanUse || !perfect || !perfect->IsLoopsOverCutted(i, m_MinimumDepth)) return;
  const int rings = std::max(1, meshDef.LoopCount());
  // Counted before this ring is added, so a mark affects the offer only from the next report on.
  // With 40 rings, a first cut that marks 4 still sees 0 percent; the next sees 10 and passes the
  // minimum of 5.
  const int percent = static_cast<int>(m_RedoPoints.size()) * 100 / rings;
  if (percent < m_MaximumError && std::find(m_RedoPoints.begin(), m_RedoPoints.end(), i) == m_RedoPoints.end()) {
    // The upper end is exclusive: ring 10 with a margin of 2 marks rings 8 to 11.
    const int lo = std::max(0, i - m_Margin), hi = std::min(meshDef.LoopCount(), i + m_Margin);
    for (int r = lo; r < hi; ++r)
      if (std::find(m_RedoPoints.begin(), m_RedoPoints.end(), r) == m_RedoPoints.end()) m_RedoPoints.push_back(r);
    std::sort(m_RedoPoints.begin(), m_RedoPoints.end());
  }
  // Offered while the marked share is between the two bounds; once it reaches the maximum
  // the cut is past repair, and an offer that is out closes for good.
  if (m_MinimumError < percent && percent < m_MaximumError) {
    // m_Offered is needed beside the alpha test because alpha is still 0 just after the fade
    // starts. Without a video ready nothing is set, so a later cut tries again.
    if (!m_Offered && PopupAlpha() == 0.0f && engine::Sdk::IsRewardedVideoAvailable()) {
      m_Offered = true;
      FadePopup(1, true);
    }
  } else if (m_Offered && percent >= m_MaximumError) {
    ClosePopup();
  }
  if (engine::ui::RectTransform* rt = m_Reference._RectTransform) {
    // Ended before the anchor is read below, so the new shake does not take a mid-shake position
    // as its origin.
    if (m_Shake) m_Shake->Complete();
    // Grows with the damage: with bounds 5 and 60, a share of 30 percent gives a strength of 5,
    // and 60 or more gives 10.
    const float strength = static_cast<float>(std::clamp(percent, m_MinimumError, m_MaximumError)) /
                           static_cast<float>(m_MaximumError) * 10;
    const engine::Vector2 origin = rt->anchoredPosition;
    // Every overcut ring shakes the pop-up anew, often every frame: the same tween starts over.
    if (!m_Shake || m_ShakeTarget != rt) MakeShake(*rt);
    m_Shake->Shake(origin, 0.5f, strength, 10, 90, true);
  }
}

void Redo::MakeShake(engine::ui::RectTransform& rt) {
  auto rect = rt.HandleOf(&rt);
  m_Shake = std::make_shared<engine::ShakeTween>([rect](engine::Vector2 p) {
    if (auto* r = rect.Get()) r->anchoredPosition = p;
  });
  m_Shake->SetOwner(LifeToken());
  m_ShakeTarget = &rt;
}

// The video's answer arrives through a callback, so this object is looked up again by handle
// there, and once more after the tool's move.
void Redo::ClickOnRedo() {
  AnalyticsManager& analytics = AnalyticsManager::Get();
  analytics.AddNewEvent("RVType", "RVRedoShape");
  analytics.SendEvent("RVStart");
  auto self = HandleOf(this);
  engine::Sdk::ShowRewardedVideo(LifeToken(), [self](bool watched) {
    Redo* redo = self.Get();
    if (!redo) return;
    // Comes before the check of watched, so a cancelled video uses up the offer too. The marked
    // rings stay in the list for the repair.
    redo->ClosePopup();
    AnalyticsManager& a = AnalyticsManager::Get();
    a.AddNewEvent("RVType", "RVRedoShape");
    if (!watched) {
      a.SendEvent("RVCancelled");
      return;
    }
    a.SendEvent("RVWatched");
    AvatarManagersControl* control = AvatarManagersControl::Instance();
    Avatar* tool = control && control->ActiveManager() ? control->ActiveManager()->GetAvatar() : nullptr;
    auto restore = [self] {
      Redo* r = self.Get();
      if (!r) return;
      if (engine::GameObject* fx = r->m_Reference._RepairParticles) {
        // Detached first, so later moves of its former parent do not carry the effect along.
        fx->transform().SetParent(nullptr, true);
        fx->transform().setPosition({0, 0.5f, 0});
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
      }
      if (PerfectShapeController* p = PerfectShapeController::Instance())
        p->RedoPointsList(r->m_RedoPoints, r->m_Margin);
    };
    // With a tool present the repair waits until it has moved to z -1.25, keeping its x and y;
    // otherwise it runs at once.
    if (tool) {
      engine::Vector3 to = tool->transform().position();
      to.z = -1.25f;
      engine::Tweens::Move(tool->transform(), to, 0.25f, tool->LifeToken())->OnComplete(restore);
    } else {
      restore();
    }
  });
}

void Redo::ClosePopup() {
  m_DropSubscription.Reset();
  // Also stops AddRedoPoint from marking, so the list stays as it was when the offer closed.
  m_CanUse = false;
  m_Offered = false;
  // The second test catches a fade-in that has not yet raised alpha above 0.
  if (PopupAlpha() > 0 || (m_Fade && m_Fade->IsActive())) FadePopup(0, false);
  if (auto* g = m_Reference._CanvasGroup) {
    g->interactable = false;
    g->blocksRaycasts = false;
  }
}

void Redo::Update() {
  if (engine::Input::KeyboardAvailable() && engine::Input::GetKeyDown(engine::Key::G)) ClosePopup();
}
