/*
 * Opens an SDL window, turns its events into game input, shows the finished screen image and paces
 * the loop. Each frame PollEvents drains the queue into pointer trackers and ReportTouches hands
 * their state to Input; Present uploads and scales the image; PaceFrame sleeps off the rest.
 * g_Open lets the static display-loss path reach the live window. The audio callback runs on SDL's
 * own thread and reads the mix function and its user pointer, which SetAudioMix swaps under the
 * device lock.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
// Last: Xlib defines macros (None, Status, Bool) that would clash with the headers above.
#include <X11/Xlib.h>

namespace engine {
namespace {

// Scancodes stand for key positions, so the bindings stay put on other keyboard layouts. A key not
// listed gives nullopt, which PollEvents ignores.
std::optional<Key> KeyFor(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_B: return Key::B;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_G: return Key::G;
    case SDL_SCANCODE_I: return Key::I;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    default: return std::nullopt;
  }
}

SdlWindow* g_Open = nullptr;  // the window the display-loss handler speaks for

int OnXIOError(Display*) {
  // Xlib exits the process if this returns; DisplayGone never does.
  SdlWindow::DisplayGone();
  return 0;
}

// Seconds on SDL's performance counter; its zero point is arbitrary, so use differences between
// readings.
double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Config& config) {
  if (config.width <= 0 || config.height <= 0) {
    Log::Error("window: bad size " + std::to_string(config.width) + "x" + std::to_string(config.height));
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: SDL could not start: ") + SDL_GetError());
    return nullptr;
  }
  // From here a failed step just returns null: the unique_ptr runs the destructor, which tests
  // each handle and frees what was made so far.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->m_Width = config.width;
  w->m_Height = config.height;
  // A screen taller than the display opens scaled down to fit it; the picture keeps its
  // own resolution and is scaled on the way out.
  int windowW = config.width, windowH = config.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (windowW > usable.w || windowH > usable.h)) {
    // With a usable area of 1366x728 and a 540x960 screen, the limits are 1297x691 and the window
    // opens at 388x691. An empty fit keeps the configured size.
    const WindowRect fit = FitInside(usable.w * 95 / 100, usable.h * 95 / 100, config.width, config.height);
    if (fit.w > 0) {
      windowW = fit.w;
      windowH = fit.h;
    }
  }
  w->m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->m_Window) {
    Log::Error(std::string("window: could not open: ") + SDL_GetError());
    return nullptr;
  }
  // Frame pacing is ours (a real-time clock), so no vsync: a display without one (or a
  // virtual one) must not change the game's speed.
  w->m_Renderer = SDL_CreateRenderer(w->m_Window, -1, SDL_RENDERER_ACCELERATED);
  if (!w->m_Renderer) w->m_Renderer = SDL_CreateRenderer(w->m_Window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->m_Renderer) {
    Log::Error(std::string("window: no renderer: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it must be set before the call below.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Bytes in memory are r, g, b, a: the layout of Color32.
  w->m_Texture = SDL_CreateTexture(w->m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, config.width,
                                   config.height);
  if (!w->m_Texture) {
    Log::Error(std::string("window: no screen texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->m_Renderer, &info) == 0)
    Log::Info(std::string("window: ") + std::to_string(config.width) + "x" + std::to_string(config.height) +
              " through " + (info.name ? info.name : "?"));
  if (config.audio) w->OpenAudio();
  // Set before the error handler goes in, so a display lost from then on finds its window and the
  // save handler.
  g_Open = w.get();
  // A dead X server ends in Xlib's IO error handler, which by default calls exit().
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
    XSetIOErrorHandler(&OnXIOError);
  return w;
}

// The audio device closes first, since its callback reads this object. The texture goes before the
// renderer that made it, the renderer before its window, and SDL itself last.
SdlWindow::~SdlWindow() {
  if (g_Open == this) g_Open = nullptr;
  if (m_AudioDevice) SDL_CloseAudioDevice(m_AudioDevice);
  if (m_Texture) SDL_DestroyTexture(m_Texture);
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  if (m_Window) SDL_DestroyWindow(m_Window);
  SDL_Quit();
}

// Sound is optional: a failure here leaves m_AudioDevice at 0, which HasAudio reports, and the
// window still opens.
void SdlWindow::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio system, playing silently: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlWindow::AudioCallback;
  want.userdata = this;
  // The last argument, 0, allows no changes to the wanted format; SDL converts if the hardware
  // differs, so the callback can rely on stereo floats.
  m_AudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_AudioDevice == 0) {
    Log::Warning(std::string("audio: no output device, playing silently: ") + SDL_GetError());
    return;
  }
  m_AudioRate = have.freq;
  // Devices open paused. This starts the callback, which plays silence until a mixer is set.
  SDL_PauseAudioDevice(m_AudioDevice, 0);
}

// Both pointers are kept as given, so `user` must stay valid for as long as the handler is set.
void SdlWindow::OnDisplayLost(DisplayLost handler, void* user) {
  m_DisplayLost = handler;
  m_DisplayLostUser = user;
}

void SdlWindow::DisplayGone() {
  Log::Error("window: the display went away; saving and quitting");
  if (SdlWindow* w = g_Open) {
    // The sound thread stops reading game state before the game is torn down.
    w->SetAudioMix(nullptr, nullptr);
    if (w->m_AudioDevice) SDL_PauseAudioDevice(w->m_AudioDevice, 1);
    if (w->m_DisplayLost) w->m_DisplayLost(w->m_DisplayLostUser);
  }
  // _Exit need not flush stdio buffers, so the log and anything the handler wrote through stdio
  // are pushed out first.
  std::fflush(nullptr);
  std::_Exit(1);
}

// The lock keeps the callback out between the two writes, so a new function is not paired with an
// old user pointer. It also waits for a running mix to end: after this returns, the old mixer is
// no longer called.
void SdlWindow::SetAudioMix(AudioMix mix, void* user) {
  if (m_AudioDevice) SDL_LockAudioDevice(m_AudioDevice);
  m_Mix = mix;
  m_MixUser = user;
  if (m_AudioDevice) SDL_UnlockAudioDevice(m_AudioDevice);
}

void SdlWindow::AudioCallback(void* self, unsigned char* stream, int bytes) {
  auto* w = static_cast<SdlWindow*>(self);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  // A stereo frame is two 4-byte floats, so 8192 bytes make 1024 frames.
  if (w->m_Mix) w->m_Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), w->m_MixUser);
}

// Measured in window units, as mouse events are. Present fits the picture in renderer pixels
// instead, and on a high-DPI display the two sizes differ.
WindowRect SdlWindow::PictureInWindow() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(m_Window, &ww, &wh);
  return FitInside(ww, wh, m_Width, m_Height);
}

void SdlWindow::PollEvents() {
  const WindowRect fit = PictureInWindow();
  auto toScreen = [&](int x, int y) {
    // The half aims at the pixel's centre: in a 540x960 window showing a 540x960 screen, the top
    // row y = 0 becomes screen y 959.5.
    return WindowToScreen(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, fit, m_Width, m_Height);
  };
  // Finger positions come as fractions of the window.
  auto fingerToScreen = [&](float fx, float fy) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    return WindowToScreen(fx * static_cast<float>(ww), fy * static_cast<float>(wh), fit, m_Width, m_Height);
  };
  // Finger 0 shares the mouse's tracker, so the game sees a single pointer whichever device drives
  // it.
  auto finger = [&](int id) -> PointerTracker& { return id == 0 ? m_Pointer : m_Fingers[static_cast<size_t>(id)]; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Application::RequestQuit(); break;
      case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus may not arrive here, so all held
        // state is dropped before the listeners are told.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          m_Pointer.Cancel();
          for (PointerTracker& f : m_Fingers) f.Cancel();
          m_FingerIds.Clear();
          m_MouseDown = false;
          Input::CancelTouches();
          Application::FocusChanged().Fire(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          Application::FocusChanged().Fire(true);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          Application::RequestQuit();
        }
        break;
      // A touch screen's fingers arrive as finger events and again as a made-up mouse;
      // the made-up mouse is dropped so finger 0 is not seen twice.
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !m_FingerIds.PointerTaken())
          m_Pointer.Move(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_FingerIds.PointerTaken()) {
          m_MouseDown = true;
          m_Pointer.Press(toScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Tests m_MouseDown rather than the pointer's owner: a click begun while finger 0 held the
        // pointer was not taken, so its release must not lift that finger.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && m_MouseDown) {
          m_MouseDown = false;
          m_Pointer.Release(toScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_FINGERDOWN: {
        // While the mouse button is down the pointer is not free, and a landing finger gets an id
        // from 1 up.
        const int id = m_FingerIds.Land(e.tfinger.fingerId, !m_MouseDown);
        if (id >= 0) finger(id).Press(fingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERMOTION:
        if (const int id = m_FingerIds.Find(e.tfinger.fingerId); id >= 0)
          finger(id).Move(fingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        // Lift frees the id but still returns it, so the tracker can receive the final position.
        if (const int id = m_FingerIds.Lift(e.tfinger.fingerId); id >= 0)
          finger(id).Release(fingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_KEYDOWN:
        // A held key sends repeats; skipping them makes one physical press count once.
        if (e.key.repeat == 0)
          if (auto k = KeyFor(e.key.keysym.scancode)) Input::PressKey(*k);
        break;
      default: break;
    }
  }
  ReportTouches();
}

// EndFrame consumes the frame's press, so this runs once per frame, after the queue is drained. A
// tap that starts and ends within one drain is reported as held now and as up on the next frame.
void SdlWindow::ReportTouches() {
  const PointerTracker::State p = m_Pointer.EndFrame();
  Input::SetPointer(p.position, p.held);
  for (int id = 1; id < FingerIds::kMaxFingers; ++id) {
    const PointerTracker::State f = m_Fingers[static_cast<size_t>(id)].EndFrame();
    Input::SetTouch(id, f.position, f.held);
  }
}

void SdlWindow::Present(const Image& image) {
  // The texture was created at m_Width x m_Height, and the upload below reads that many pixels
  // from the image.
  if (image.Width() != m_Width || image.Height() != m_Height) {
    Log::Error("window: screen image is " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
               ", the window shows " + std::to_string(m_Width) + "x" + std::to_string(m_Height));
    return;
  }
  // The last argument is the length of a row in bytes: 540 pixels of 4 bytes give 2160.
  SDL_UpdateTexture(m_Texture, nullptr, image.GetPixels().data(), m_Width * static_cast<int>(sizeof(Color32)));
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
  const WindowRect fit = FitInside(ow, oh, m_Width, m_Height);
  const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
  // The clear paints the bars that the fitted picture leaves uncovered.
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_Renderer);
  // The image keeps its bottom row first; the flip happens on the way to the window.
  SDL_RenderCopyEx(m_Renderer, m_Texture, nullptr, &dst, 0.0, nullptr, SDL_FLIP_VERTICAL);
  SDL_RenderPresent(m_Renderer);
}

double SdlWindow::PaceFrame() {
  const double sleep = m_Pacer.SleepBeforeNextFrame(Now());
  // The wait is cut to whole milliseconds, 15.7 to 15. The error does not build up, because the
  // pacer measures the next wait from its own deadline.
  if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
  const double now = Now();
  // A negative m_LastFrame marks the first call, which has no earlier frame to measure from and
  // reports one period, 1/60 s.
  const double dt = m_LastFrame < 0 ? m_Pacer.Period() : now - m_LastFrame;
  m_LastFrame = now;
  return dt;
}

}  // namespace engine
