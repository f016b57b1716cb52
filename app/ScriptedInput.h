#pragma once
// Feeds the pointer and debug keys from a script, the way a finger and keyboard would.
// Script: entries "FRAME:X,Y" (pointer held at screen point X,Y in 0..1 from the
// bottom-left, moving linearly between entries; released after the last one) and
// "FRAME:KEY" (a key pressed that frame), separated by ';'.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

class ScriptedInput {
 public:
  // Nothing for a bad script, with the reason in `error` when given. Points must lie on
  // the screen (0..1) and frames must not be negative.
  static std::optional<ScriptedInput> Parse(const std::string& script, std::string* error);
  // Carving from start to finish: continue twice (to the carving stage), then sweep the
  // chisel across the piece, deeper on each pass.
  static ScriptedInput DefaultCarving();
  void Apply(long frame, int screenW, int screenH) const;
  long LastFrame() const;

 private:
  struct Point {
    long frame;
    float x, y;
  };
  struct KeyPress {
    long frame;
    engine::Key key;
  };
  std::vector<Point> m_Points;
  std::vector<KeyPress> m_Keys;
};
