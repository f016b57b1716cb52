#pragma once
// Device haptic pulses. This machine has no vibration motor, so a pulse is recorded (its
// kind and a running count) for the screens and tests to read; a phone build would send
// it to the device here. Pulses sent here do not read the player's haptics switch.
#include <cstdint>

enum class HapticTypes : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7
};

namespace TandryPackages::Tool {

class Vibrations {
 public:
  // One pulse of the kind; None sends nothing. The plain-vibration fallback is carried
  // for the device layer (every caller passes false).
  static void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);

  static int32_t PulseCount() { return s_Count; }
  static HapticTypes LastPulse() { return s_Last; }
  static void ResetForTests() {
    s_Count = 0;
    s_Last = HapticTypes::None;
  }

 private:
  static inline int32_t s_Count = 0;
  static inline HapticTypes s_Last = HapticTypes::None;
};

}  // namespace TandryPackages::Tool
