#include "WindowRun.h"

#include <algorithm>
#include <memory>
#include <string>

#include "GameRun.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/StreamAudioDevice.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/AdvertPanel.h"

namespace {

// A long stall (a breakpoint, the window being dragged) must not become one huge step
// that throws the tool through the piece.
constexpr double kMaxStep = 0.1;

class WindowBackend : public RunBackend {
 public:
  explicit WindowBackend(engine::SdlWindow& window) : m_Window(window) {
    // The game mixes its sounds once a frame into a ring that the device's callback drains.
    if (m_Window.HasAudio()) {
      m_Sound =
          std::make_unique<engine::StreamAudioDevice>(engine::AudioMixer::Default(), m_Window.AudioSampleRate(), 1024);
      m_Window.SetAudioMix(&engine::StreamAudioDevice::Pull, m_Sound.get());
    }
  }
  void PollInput() override { m_Window.PollEvents(); }
  bool ShowsEveryFrame() const override { return true; }
  void Present(const engine::Image& screen) override { m_Window.Present(screen); }
  void PumpSound(double seconds) override {
    if (m_Sound) m_Sound->Pump(seconds);
  }
  void EndFrame(float& step, double& real) override {
    real = m_Window.PaceFrame();
    step = static_cast<float>(std::min(real, kMaxStep));
    m_RealTotal += real;
    ++m_Frames;
  }
  void Stop() override { m_Window.SetAudioMix(nullptr, nullptr); }
  void LogPace() const {
    if (m_RealTotal > 0)
      engine::Log::Info("window: " + std::to_string(m_Frames) + " frames in " + std::to_string(m_RealTotal) + " s, " +
                        std::to_string(static_cast<double>(m_Frames) / m_RealTotal) + " per second");
  }

 private:
  engine::SdlWindow& m_Window;
  std::unique_ptr<engine::StreamAudioDevice> m_Sound;
  double m_RealTotal = 0;
  long m_Frames = 0;
};

}  // namespace

int RunWindow(const Options& o) {
  engine::SdlWindow::Config config;
  config.width = o.width;
  config.height = o.height;
  auto window = engine::SdlWindow::Open(config);
  if (!window) {
    engine::GameLoop::Shutdown();
    return 1;
  }
  engine::Input::SetKeyboardAvailable(true);
  // In the window an advert is a panel the player closes.
  engine::Sdk::SetPresenter(std::make_shared<engine::ui::AdvertPanel>());
  WindowBackend backend(*window);
  // Without a display nothing more can be shown: save and end the run where it stands.
  window->OnDisplayLost([](void* b) { EndRun(*static_cast<WindowBackend*>(b)); }, &backend);
  const int code = RunGame(o, backend);
  backend.LogPace();
  window->OnDisplayLost(nullptr, nullptr);
  engine::Sdk::SetPresenter(nullptr);
  return code;
}
