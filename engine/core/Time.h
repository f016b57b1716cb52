#pragma once
// Frame time. The loop advances it once per frame; headless runs advance real time
// by the same fixed step so that runs repeat exactly.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return s_Delta * s_TimeScale; }
  static float unscaledDeltaTime() { return s_Delta; }
  static float time() { return static_cast<float>(s_Time); }
  static float unscaledTime() { return static_cast<float>(s_UnscaledTime); }
  static double realtimeSinceStartup() { return s_RealTime; }
  static float timeScale() { return s_TimeScale; }
  static void setTimeScale(float s) { s_TimeScale = s < 0 ? 0 : s; }
  static int64_t frameCount() { return s_FrameCount; }
  static float fixedDeltaTime() { return s_FixedDelta; }
  static int targetFrameRate() { return s_TargetFrameRate; }
  static void setTargetFrameRate(int fps) { s_TargetFrameRate = fps; }

  // Called by the game loop at the start of each frame.
  static void BeginFrame(float unscaledDelta, double realDelta) {
    s_Delta = unscaledDelta;
    s_Time += static_cast<double>(unscaledDelta) * s_TimeScale;
    s_UnscaledTime += unscaledDelta;
    s_RealTime += realDelta;
    ++s_FrameCount;
  }
  static void Reset() {
    s_Delta = 0;
    s_Time = s_UnscaledTime = s_RealTime = 0;
    s_TimeScale = 1;
    s_FrameCount = 0;
    s_TargetFrameRate = 60;
  }

 private:
  static inline float s_Delta = 0;
  static inline double s_Time = 0, s_UnscaledTime = 0, s_RealTime = 0;
  static inline float s_TimeScale = 1;
  static inline int64_t s_FrameCount = 0;
  static inline float s_FixedDelta = 1.0f / 60.0f;
  static inline int s_TargetFrameRate = 60;
};

}  // namespace engine
