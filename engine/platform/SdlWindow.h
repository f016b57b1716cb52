#pragma once
// The desktop backend: an SDL2 window showing the game's screen image, the mouse as the
// pointer, every finger of a touch screen (the first one is the pointer), the debug keys,
// focus and close events, and an audio device when the machine has one.
#include <array>
#include <memory>
#include <string>

#include "engine/platform/WindowMapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;

class SdlWindow {
 public:
  struct Config {
    std::string title = "Spindle";
    int width = 540;  // the screen image's size; the window opens at this size
    int height = 960;
    bool audio = true;
  };
  // Fills the device buffer with `frames` interleaved stereo floats. Runs on SDL's audio
  // thread, so it must not touch game state without its own locking.
  using AudioMix = void (*)(float* out, int frames, void* user);

  // Null (after a logged error) when no window can be opened.
  static std::unique_ptr<SdlWindow> Open(const Config& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Feeds this frame's events to engine::Input and engine::Application. Call after
  // Input::BeginFrame and before the game runs the frame.
  void PollEvents();
  // Shows `image` (screen-sized, bottom row first) scaled to fit the window.
  void Present(const Image& image);
  // Sleeps until the next frame is due (60 per second); returns the real seconds since
  // the previous call, the frame's real duration.
  double PaceFrame();

  // Called when the display goes away under the window (the X server quit or died). The
  // window system cannot be used again, so the handler saves and ends the run right there;
  // the process then exits with status 1 without running exit-time destructors, which
  // would otherwise tear the game down against a dead display and a live sound thread.
  using DisplayLost = void (*)(void* user);
  void OnDisplayLost(DisplayLost handler, void* user);

  // The window system's fatal-error hook lands here: saves through the handler, exits.
  [[noreturn]] static void DisplayGone();

  bool HasAudio() const { return m_AudioDevice != 0; }
  // Silence until a mixer is set; safe to call at any time.
  void SetAudioMix(AudioMix mix, void* user);
  int AudioSampleRate() const { return m_AudioRate; }

 private:
  SdlWindow() = default;
  void OpenAudio();
  WindowRect PictureInWindow() const;
  static void AudioCallback(void* self, unsigned char* stream, int bytes);

  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  SDL_Texture* m_Texture = nullptr;
  int m_Width = 0, m_Height = 0;
  void ReportTouches();
  PointerTracker m_Pointer;  // the mouse, or finger 0
  bool m_MouseDown = false;
  FingerIds m_FingerIds;
  std::array<PointerTracker, FingerIds::kMaxFingers> m_Fingers;  // [0] unused: finger 0 is m_Pointer
  FramePacer m_Pacer{60.0};
  double m_LastFrame = -1;
  unsigned m_AudioDevice = 0;
  int m_AudioRate = 0;
  AudioMix m_Mix = nullptr;
  void* m_MixUser = nullptr;
  DisplayLost m_DisplayLost = nullptr;
  void* m_DisplayLostUser = nullptr;
};

}  // namespace engine
