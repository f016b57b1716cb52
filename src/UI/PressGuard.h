#pragma once
// One press, one action: a second press in the same frame, or any press while a screen
// fades, is refused, so a double tap never advances two stages or pays twice.
#include <cstdint>

class PressGuard {
 public:
  // True when this press may act (and remembers it); false when it must be ignored.
  bool Accept();

 private:
  int64_t m_LastFrame = -1;
};
