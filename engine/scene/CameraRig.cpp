/*
 * Moves a camera object to the rig with the highest priority, at once or through a timed blend.
 * Rigs add themselves to a shared list in Awake and leave it in OnDestroy; each LateUpdate
 * searches that list and compares the winner with m_Live to notice a change. A change freezes the
 * camera's pose in m_From, while the target is read afresh each frame, so a moving rig is followed
 * even during the blend.
 */
#include "engine/scene/CameraRig.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Camera.h"

namespace engine {

void CameraRig::Awake() {
  if (s_All.capacity() < 16) s_All.reserve(16);
  s_All.push_back(this);
}

void CameraRig::OnDestroy() { std::erase(s_All, this); }

void CameraBrain::Awake() { m_Camera = gameObject().GetComponent<Camera>(); }

CameraRig* CameraBrain::FindLive() const {
  CameraRig* best = nullptr;
  for (CameraRig* r : CameraRig::All()) {
    if (r->IsDestroyed() || !r->gameObject().activeInHierarchy() || &r->gameObject().scene() != &gameObject().scene())
      continue;
    // The strict comparison lets the earlier rig win a tie: priorities 0, 5, 5 pick the second.
    if (!best || r->priority > best->priority) best = r;
  }
  return best;
}

CameraPose CameraBrain::PoseOf(const CameraRig& rig) {
  return {rig.transform().position(), rig.transform().rotation(), rig.lens};
}

CameraPose CameraBrain::Current() const {
  const Transform& t = transform();
  CameraLens lens;
  if (m_Camera) lens = {m_Camera->orthographicSize, m_Camera->fieldOfView};
  return {t.position(), t.rotation(), lens};
}

void CameraBrain::Apply(const CameraPose& p) {
  transform().setPosition(p.position);
  transform().setRotation(p.rotation);
  if (m_Camera) {
    m_Camera->orthographicSize = p.lens.orthographicSize;
    m_Camera->fieldOfView = p.lens.fieldOfView;
  }
}

CameraPose CameraBrain::Blend(const CameraPose& a, const CameraPose& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {Vector3::Lerp(a.position, b.position, t),
          Quaternion::Lerp(a.rotation, b.rotation, t),
          {Lerp(a.lens.orthographicSize, b.lens.orthographicSize, t), Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t)}};
}

void CameraBrain::Cut() {
  CameraRig* live = FindLive();
  // Recording the rig here stops the next LateUpdate from seeing a change and blending over the
  // cut.
  m_Live = live ? live->HandleOf(live) : Handle<CameraRig>();
  m_Blending = false;
  if (live) Apply(PoseOf(*live));
}

void CameraBrain::LateUpdate() {
  CameraRig* live = FindLive();
  if (live != m_Live.Get()) {
    m_Live = live ? live->HandleOf(live) : Handle<CameraRig>();
    if (!live) {
      m_Blending = false;  // no rig: keep the last framing
      return;
    }
    // Starting from the camera's own pose, not the former rig's, avoids a jump when the rig
    // changes in mid-blend.
    m_From = Current();
    m_Elapsed = 0;
    m_Blending = defaultBlendTime > 0;
  }
  if (!live) return;
  const CameraPose to = PoseOf(*live);
  if (!m_Blending) {
    Apply(to);
    return;
  }
  // Time is added before posing, so the camera already moves in the frame of the change.
  m_Elapsed += Time::deltaTime();
  const float p = std::min(1.0f, m_Elapsed / defaultBlendTime);
  Apply(Blend(m_From, to, Evaluate(defaultBlendEase, p)));
  if (p >= 1) m_Blending = false;
}

}  // namespace engine
