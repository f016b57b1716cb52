/*
 * Records a haptic pulse in the shared count and last kind, after dropping None and out-of-range
 * values.
 */
#include "TandryPackages/Tool/Vibrations.h"

namespace TandryPackages::Tool {

void Vibrations::Haptic(HapticTypes type, bool /*defaultToRegularVibrate*/) {
  const auto k = static_cast<int32_t>(type);
  if (type == HapticTypes::None || k < 0 || k > static_cast<int32_t>(HapticTypes::None)) return;
  ++s_Count;
  s_Last = type;
}

}  // namespace TandryPackages::Tool
