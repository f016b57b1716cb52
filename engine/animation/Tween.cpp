/*
 * Moves values over time from one running set that Tick walks each frame. Tick passes the scaled
 * or unscaled frame time to a tween's Advance, which waits out the delay, runs the start callback,
 * works out the loop and hands the time within it to ApplyAt. A plain tween eases that time and
 * calls its apply function; a sequence instead uses it to advance its child tweens and fire its
 * callbacks. The factory functions build tweens around setter functions and put them in the set at
 * once, so options chained on the result must be set before the next Tick.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

Tween& Tween::SetOwner(std::weak_ptr<const void> owner) {
  m_Owner = std::move(owner);
  // An expired weak_ptr looks the same as one never set, so this flag tells a tween without an
  // owner from one whose owner is gone. Passing an empty pointer therefore counts as gone at once,
  // and the tween never advances.
  m_HasOwner = true;
  return *this;
}

void Tween::Begin() {
  if (m_Started) return;
  m_Started = true;
  if (m_OnStart) m_OnStart();
}

void Tween::Finish() {
  if (m_Done) return;
  // Set before the callback runs, so that a Restart made inside OnComplete is not undone on
  // return.
  m_Done = true;
  if (m_OnComplete) m_OnComplete();
}

void Tween::ApplyAt(float loopTime, int loopIndex) {
  float t = m_Duration > 0 ? std::clamp(loopTime / m_Duration, 0.0f, 1.0f) : 1.0f;
  // Odd passes run backwards. The flip comes before the ease, so the way back retraces the same
  // curve.
  if (m_LoopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1.0f - t;
  if (m_Apply) m_Apply(Evaluate(m_Ease, t));
}

void Tween::Advance(float dt) {
  if (m_Killed || m_Done || OwnerGone()) return;
  m_Elapsed += dt;
  if (m_Elapsed < m_Delay) return;
  Begin();
  const float active = m_Elapsed - m_Delay;
  if (m_Duration <= 0) {
    ApplyAt(0, 0);
    Finish();
    return;
  }
  // With a delay of 0.2, a duration of 0.5 and 1.5 seconds elapsed, 1.3 are active: two loops are
  // over and the third stands at 0.3.
  int loop = static_cast<int>(active / m_Duration);
  if (m_Loops > 0 && loop >= m_Loops) {
    // A long frame can overshoot, so the exact end of the last loop is applied before finishing.
    // For a yoyo with two loops that is the start value again.
    ApplyAt(m_Duration, m_Loops - 1);
    if (m_OnUpdate) m_OnUpdate();
    Finish();
    return;
  }
  ApplyAt(active - static_cast<float>(loop) * m_Duration, loop);
  if (m_OnUpdate) m_OnUpdate();
}

void Tween::Kill(bool complete) {
  if (m_Killed || m_Done) return;
  // Must come before m_Killed is set, as Complete does nothing on a killed tween.
  if (complete) Complete();
  m_Killed = true;
}

void Tween::Restart() {
  m_Elapsed = 0;
  m_Started = m_Done = m_Killed = false;
  // A tween restarted from its own callback during Tick is still marked as running; it is not
  // added twice, and Tick keeps it because it is active again.
  if (!m_Running && !m_InSequence) Tweens::Play(shared_from_this());
}

void Tween::Complete() {
  if (m_Killed || m_Done) return;
  // A tween completed during its delay has not read its start value yet; Begin runs the OnStart
  // that does so.
  Begin();
  const int last = m_Loops < 0 ? 0 : m_Loops - 1;
  ApplyAt(m_Duration, last);
  Finish();
}

Sequence& Sequence::Append(TweenPtr t) {
  float end = 0;
  for (auto& s : m_Steps) end = std::max(end, s.at + (s.tween ? s.tween->FullDuration() : 0.0f));
  m_LastStart = end;
  return Insert(end, std::move(t));
}

Sequence& Sequence::Join(TweenPtr t) { return Insert(m_LastStart, std::move(t)); }

Sequence& Sequence::Insert(float at, TweenPtr t) {
  if (!t) return *this;
  // Tweens from the factories are already in the running set. This flag makes the next Tick drop
  // them, leaving the sequence as their only driver.
  t->m_InSequence = true;
  m_Steps.push_back({at, t, nullptr});
  // The child's length is read here, so its delay and loops must be set before it is inserted.
  m_Duration = std::max(m_Duration, at + t->FullDuration());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  m_Duration += std::max(0.0f, seconds);
  m_LastStart = m_Duration;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) { return InsertCallback(m_Duration, std::move(f)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
  m_Steps.push_back({at, nullptr, std::move(f)});
  m_Duration = std::max(m_Duration, at);
  return *this;
}

void Sequence::ApplyAt(float loopTime, int loopIndex) {
  if (loopIndex != m_Loop) {
    // A new pass of the timeline: children start over.
    m_Loop = loopIndex;
    m_Cursor = -1;
    for (auto& s : m_Steps) {
      s.fired = false;
      if (s.tween) {
        // m_Killed is left alone, so a child killed in one pass stays out of later ones.
        s.tween->m_Elapsed = 0;
        s.tween->m_Started = s.tween->m_Done = false;
      }
    }
  }
  // Steps run in the order they were added, not by time, when one frame reaches several.
  for (auto& s : m_Steps) {
    if (s.call) {
      if (!s.fired && loopTime >= s.at) {
        s.fired = true;
        s.call();
      }
    } else if (loopTime >= s.at && s.tween->IsActive()) {
      const float local = loopTime - s.at;
      // Advance takes a step, not a position, so the child gets the difference: at 1.5 on the
      // timeline, a child placed at 1.0 with 0.3 elapsed moves on by 0.2.
      s.tween->Advance(local - s.tween->m_Elapsed);
    }
  }
  m_Cursor = loopTime;
}

TweenPtr Tweens::Play(TweenPtr t) {
  if (t && !t->m_Running) {
    // Guards against a second entry, which would advance the tween twice a frame.
    t->m_Running = true;
    // Room for a screenful of tweens from the start: a pop-up's fade joining the set should
    // not be what grows it.
    if (s_Active.capacity() == s_Active.size()) s_Active.reserve(std::max<size_t>(kRoomForTweens, 2 * s_Active.size()));
    s_Active.push_back(t);
  }
  return t;
}

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Play(std::make_shared<Tween>(duration, [=](float e) { setter(from + (to - from) * e); }));
}

namespace {
// The start value is read when the tween begins, not when it is made.
template <class T, class Get, class Set>
TweenPtr FromCurrent(float duration, std::weak_ptr<const void> owner, Get get, Set set, T to) {
  // Shared because the start callback and the apply function are separate objects that must see
  // the same value.
  auto start = std::make_shared<T>();
  auto t = std::make_shared<Tween>(duration, [=](float e) { set(*start, to, e); });
  t->OnStart([start, get] { *start = get(); });
  t->SetOwner(std::move(owner));
  return Tweens::Play(t);
}
}  // namespace

TweenPtr Tweens::Move(Transform& tr, Vector3 to, float duration, std::weak_ptr<const void> owner) {
  Transform* p = &tr;
  // The unclamped lerp lets eases that overshoot, such as OutBack, carry past the target.
  return FromCurrent<Vector3>(
      duration, std::move(owner), [p] { return p->position(); },
      [p](Vector3 a, Vector3 b, float e) { p->setPosition(Vector3::LerpUnclamped(a, b, e)); }, to);
}

TweenPtr Tweens::Scale(Transform& tr, Vector3 to, float duration, std::weak_ptr<const void> owner) {
  Transform* p = &tr;
  return FromCurrent<Vector3>(
      duration, std::move(owner), [p] { return p->localScale(); },
      [p](Vector3 a, Vector3 b, float e) { p->setLocalScale(Vector3::LerpUnclamped(a, b, e)); }, to);
}

TweenPtr Tweens::Rotate(Transform& tr, Quaternion to, float duration, std::weak_ptr<const void> owner) {
  Transform* p = &tr;
  return FromCurrent<Quaternion>(
      duration, std::move(owner), [p] { return p->localRotation(); },
      [p](Quaternion a, Quaternion b, float e) { p->setLocalRotation(Quaternion::Lerp(a, b, e)); }, to);
}

TweenPtr Tweens::ColorTo(Color from, Color to, float duration, std::function<void(Color)> setter) {
  return Play(std::make_shared<Tween>(duration, [=](float e) { setter(from + (to - from) * e); }));
}

TweenPtr Tweens::PunchPosition(Transform& tr, Vector3 punch, float duration, int vibrato, float elasticity,
                               std::weak_ptr<const void> owner) {
  Transform* p = &tr;
  auto origin = std::make_shared<Vector3>();
  const float swings = static_cast<float>(std::max(1, vibrato));
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  auto t = std::make_shared<Tween>(duration, [=](float e) {
    // A damped oscillation that starts at the punch and settles at the origin.
    const float decay = 1.0f - e;
    // With four swings the sine crosses zero at each quarter. The first swing is at full strength,
    // peaking near 0.875 of the punch at e = 0.125; later ones are scaled by elasticity and
    // alternate sides, such as -0.3125 at e = 0.375 with elasticity 0.5. The scale changes where
    // the sine is zero, so nothing jumps.
    const float wave = std::sin(e * swings * kPi) * (e < 1.0f / swings ? 1.0f : elasticity);
    p->setLocalPosition(*origin + punch * (wave * decay));
  });
  t->SetEase(EaseType::Linear).OnStart([origin, p] { *origin = p->localPosition(); }).SetOwner(std::move(owner));
  return Play(t);
}

// The apply function captures this, so the object must stay where it was built.
ShakeTween::ShakeTween(std::function<void(Vector2)> setter)
    : Tween(0, [this](float e) { ApplyShake(e); }), m_Setter(std::move(setter)) {
  m_Ease = EaseType::Linear;
  m_Offsets.reserve(kRoomForSteps + 1);  // a shake of up to that vibrato never grows it
}

void ShakeTween::Shake(Vector2 origin, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  m_Steps = std::max(1, vibrato);
  m_Duration = duration < 0 ? 0 : duration;
  m_Origin = origin;
  m_Offsets.clear();
  auto& rnd = Random::Global();
  float angle = rnd.Range(0.0f, 360.0f);
  for (int i = 0; i < m_Steps; ++i) {
    // Each offset points roughly opposite the one before, give or take `randomness` degrees.
    angle += 180.0f + rnd.Range(-randomness, randomness);
    // Fading over four steps gives 1, 0.75, 0.5 and 0.25.
    const float k = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(m_Steps) : 1.0f;
    m_Offsets.push_back({std::cos(angle * kDeg2Rad) * strength * k, std::sin(angle * kDeg2Rad) * strength * k});
  }
  m_Offsets.push_back({0, 0});  // ends where it began
  Restart();
}

void ShakeTween::ApplyShake(float e) {
  if (m_Offsets.empty()) return;  // never shaken yet
  const float pos = e * static_cast<float>(m_Steps);
  // With four steps, e = 0.6 gives position 2.4: 40% of the way from offset 1 to offset 2. The cap
  // keeps e = 1 in the last segment, which heads for zero and so lands exactly on the origin.
  const int i = std::min(static_cast<int>(pos), m_Steps - 1);
  const Vector2 a = i == 0 ? Vector2{} : m_Offsets[static_cast<size_t>(i - 1)];
  const Vector2 b = m_Offsets[static_cast<size_t>(i)];
  const float f = std::clamp(pos - static_cast<float>(i), 0.0f, 1.0f);
  if (m_Setter) m_Setter(m_Origin + (i == m_Steps - 1 ? Vector2::Lerp(a, Vector2{}, f) : Vector2::Lerp(a, b, f)));
}

std::shared_ptr<ShakeTween> Tweens::ShakeValue(Vector2 origin, float duration, float strength, int vibrato,
                                               float randomness, bool fadeOut, std::function<void(Vector2)> setter) {
  auto t = std::make_shared<ShakeTween>(std::move(setter));
  // Shake joins the running set through Restart, so no Play is needed.
  t->Shake(origin, duration, strength, vibrato, randomness, fadeOut);
  return t;
}

TweenPtr Tweens::ShakePosition(Transform& tr, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut, std::weak_ptr<const void> owner) {
  Transform* p = &tr;
  // Read at the call, not when the tween begins as in PunchPosition, so a delay does not refresh
  // it.
  const Vector3 start = tr.localPosition();
  auto t = ShakeValue({0, 0}, duration, strength, vibrato, randomness, fadeOut,
                      [p, start](Vector2 o) { p->setLocalPosition(start + Vector3(o.x, o.y, 0)); });
  t->SetOwner(std::move(owner));
  return t;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  // Steps must be added before the first advance, because an empty sequence has no length and
  // finishes there.
  Play(s);
  return s;
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> f, bool unscaled) {
  // With no duration and nothing to apply, the tween finishes as soon as the delay is over, and
  // OnComplete makes the call.
  auto t = std::make_shared<Tween>(0.0f, nullptr);
  t->SetDelay(seconds).SetUpdate(unscaled).OnComplete(std::move(f));
  return Play(t);
}

void Tweens::Tick(float scaledDt, float unscaledDt) {
  // Tweens started by a callback join the set and first move next frame.
  s_Scratch.swap(s_Active);
  for (auto& t : s_Scratch) {
    if (t->m_InSequence) continue;
    if (t->IsActive() && !t->OwnerGone()) t->Advance(t->Unscaled() ? unscaledDt : scaledDt);
    // Checked again because callbacks run by Advance may have killed or restarted the tween or
    // released its owner.
    if (t->IsActive() && !t->OwnerGone())
      s_Active.push_back(std::move(t));
    else
      t->m_Running = false;
  }
  s_Scratch.clear();
  // The two lists trade places every frame: each keeps room for as many as the other, so
  // the set grows once, not once in each list.
  if (s_Scratch.capacity() < s_Active.capacity()) s_Scratch.reserve(s_Active.capacity());
}

void Tweens::KillAll() {
  for (auto& t : s_Active) {
    // Killed without completing: values stay where they are and OnComplete does not run.
    t->Kill();
    t->m_Running = false;
  }
  s_Active.clear();
}

size_t Tweens::ActiveCount() { return s_Active.size(); }

}  // namespace engine
