#pragma once
// Tweens: a value moved over time with an ease, optionally delayed and looped, owned by
// a scene object (it dies with it), killable and completable. Sequences play tweens,
// intervals and callbacks on one timeline. The game loop advances them once per frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Easing.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Apply = std::function<void(float eased)>;
  Tween(float duration, Apply apply) : m_Duration(duration < 0 ? 0 : duration), m_Apply(std::move(apply)) {}
  virtual ~Tween() = default;

  Tween& SetEase(EaseType e) {
    m_Ease = e;
    return *this;
  }
  Tween& SetDelay(float d) {
    m_Delay = d < 0 ? 0 : d;
    return *this;
  }
  // loops < 0: forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    m_Loops = loops == 0 ? 1 : loops;
    m_LoopType = type;
    return *this;
  }
  Tween& SetUpdate(bool unscaledTime) {
    m_Unscaled = unscaledTime;
    return *this;
  }
  Tween& OnStart(std::function<void()> f) {
    m_OnStart = std::move(f);
    return *this;
  }
  Tween& OnUpdate(std::function<void()> f) {
    m_OnUpdate = std::move(f);
    return *this;
  }
  Tween& OnComplete(std::function<void()> f) {
    m_OnComplete = std::move(f);
    return *this;
  }
  Tween& SetOwner(std::weak_ptr<const void> owner);

  // Stops it; with complete, jumps to the end first (and runs OnComplete).
  void Kill(bool complete = false);
  // Plays it again from the start (its delay included), joining the running set again if it
  // had left it; the same tween, so nothing is allocated.
  void Restart();
  // Jumps to the end of the last loop and runs OnComplete.
  void Complete();
  bool IsActive() const { return !m_Killed && !m_Done; }
  bool IsComplete() const { return m_Done; }
  float Duration() const { return m_Duration; }
  // Whole length with delay and loops; infinite loops count once.
  float FullDuration() const { return m_Delay + m_Duration * static_cast<float>(m_Loops < 0 ? 1 : m_Loops); }

  // Advances by dt seconds (the manager calls it; sequences call it for their children).
  virtual void Advance(float dt);
  bool OwnerGone() const { return m_HasOwner && m_Owner.expired(); }
  bool Unscaled() const { return m_Unscaled; }

 protected:
  void Begin();
  void Finish();
  virtual void ApplyAt(float loopTime, int loopIndex);

  float m_Duration;
  Apply m_Apply;
  EaseType m_Ease = EaseType::OutQuad;
  float m_Delay = 0;
  int m_Loops = 1;
  LoopType m_LoopType = LoopType::Restart;
  bool m_Unscaled = false;
  std::function<void()> m_OnStart, m_OnUpdate, m_OnComplete;
  std::weak_ptr<const void> m_Owner;
  bool m_HasOwner = false;
  float m_Elapsed = 0;
  bool m_Started = false, m_Done = false, m_Killed = false;
  bool m_InSequence = false;  // driven by its sequence, not by the running set
  bool m_Running = false;     // in the running set
  friend class Sequence;
  friend class Tweens;
};
using TweenPtr = std::shared_ptr<Tween>;

class Sequence : public Tween {
 public:
  Sequence() : Tween(0, nullptr) { m_Ease = EaseType::Linear; }
  Sequence& Append(TweenPtr t);
  Sequence& Join(TweenPtr t);  // starts with the last appended step
  Sequence& Insert(float at, TweenPtr t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(float at, std::function<void()> f);

 protected:
  void ApplyAt(float loopTime, int loopIndex) override;

 private:
  struct Step {
    float at;
    TweenPtr tween;              // or
    std::function<void()> call;  // a callback at `at`
    bool fired = false;
  };
  std::vector<Step> m_Steps;
  float m_LastStart = 0;
  float m_Cursor = -1;
  int m_Loop = -1;
};

// Shakes a value around an origin and brings it back there. It can be started again in
// place, so something shaken over and over (a pop-up on every overcut ring) reuses one tween.
class ShakeTween : public Tween {
 public:
  // Idle until the first Shake (a shake made ahead so that shaking allocates nothing); made
  // through std::make_shared, as Shake joins the running set with shared_from_this.
  explicit ShakeTween(std::function<void(Vector2)> setter);
  // Draws new offsets (from the global random source) and plays from the start.
  void Shake(Vector2 origin, float duration, float strength, int vibrato, float randomness, bool fadeOut);

 private:
  void ApplyShake(float eased);

  static constexpr size_t kRoomForSteps = 32;
  std::function<void(Vector2)> m_Setter;
  std::vector<Vector2> m_Offsets;
  Vector2 m_Origin;
  int m_Steps = 1;
};

class Tweens {
 public:
  // Registers a tween with the running set and returns it for chaining.
  static TweenPtr Play(TweenPtr t);
  static TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
  static TweenPtr Move(Transform& t, Vector3 to, float duration, std::weak_ptr<const void> owner);
  static TweenPtr Scale(Transform& t, Vector3 to, float duration, std::weak_ptr<const void> owner);
  static TweenPtr Rotate(Transform& t, Quaternion to, float duration, std::weak_ptr<const void> owner);
  static TweenPtr ColorTo(Color from, Color to, float duration, std::function<void(Color)> setter);
  // Punches away by `punch` and springs back to where it started.
  static TweenPtr PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity,
                                std::weak_ptr<const void> owner);
  // Shakes around its start and comes back there; strength fades out when asked.
  static TweenPtr ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                bool fadeOut, std::weak_ptr<const void> owner);
  static std::shared_ptr<ShakeTween> ShakeValue(Vector2 origin, float duration, float strength, int vibrato,
                                                float randomness, bool fadeOut, std::function<void(Vector2)> setter);
  static std::shared_ptr<Sequence> NewSequence();
  static TweenPtr DelayedCall(float seconds, std::function<void()> f, bool unscaled = false);

  static void Tick(float scaledDt, float unscaledDt);
  static void KillAll();
  static size_t ActiveCount();

 private:
  static constexpr size_t kRoomForTweens = 64;
  static inline std::vector<TweenPtr> s_Active, s_Scratch;
};

}  // namespace engine
