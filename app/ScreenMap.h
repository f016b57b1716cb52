#pragma once
// A plain-text picture of what is on screen, kept up to date in a file for scripts that
// play the game in its window with a real mouse: the level state and menu, the centre of
// every button a player could press now, and while carving or painting where the tool and
// the piece are. Points are in screen pixels from the top-left, as the window shows them
// at its native size. The file is replaced whole, never seen half-written.
#include <string>

class ScreenMap {
 public:
  explicit ScreenMap(std::string path) : m_Path(std::move(path)) {}
  // Looks at the screens every few frames and rewrites the file when anything changed.
  void Update(long frame);
  // The current picture (what Update writes), without the frame line.
  static std::string Describe();

 private:
  std::string m_Path;
  std::string m_Last;
  bool m_WarnedOnce = false;
};
