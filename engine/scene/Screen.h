#pragma once
// The drawn screen's size in pixels (origin at the bottom-left, like the phone engines).
namespace engine {

class Screen {
 public:
  static int width() { return s_Width; }
  static int height() { return s_Height; }
  static void SetSize(int w, int h) {
    s_Width = w;
    s_Height = h;
  }

 private:
  static inline int s_Width = 540;
  static inline int s_Height = 960;
};

}  // namespace engine
