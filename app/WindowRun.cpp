#include "WindowRun.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/StreamAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/AdvertPanel.h"

namespace {
// A long stall (a breakpoint, the window being dragged) must not become one huge step
// that throws the tool through the piece.
constexpr double kMaxStep = 0.1;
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
  // The game mixes its sounds once a frame into a ring that the device's callback drains.
  std::unique_ptr<engine::StreamAudioDevice> sound;
  if (window->HasAudio()) {
    sound = std::make_unique<engine::StreamAudioDevice>(engine::AudioMixer::Default(), window->AudioSampleRate(), 1024);
    window->SetAudioMix(&engine::StreamAudioDevice::Pull, sound.get());
  }
  auto screen = engine::RenderTarget::Create(o.width, o.height);
  double realDt = 1.0 / 60.0, realTotal = 0;
  long f = 0;
  for (; (o.frames < 0 || f < o.frames) && !engine::Application::QuitRequested(); ++f) {
    engine::Input::BeginFrame();
    window->PollEvents();
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
      engine::Application::RequestQuit();
      break;
    }
    engine::GameLoop::RunFrame(static_cast<float>(std::min(realDt, kMaxStep)), realDt);
    if (sound) sound->Pump(realDt);
    engine::ScreenBackground::DrawActive(*screen);
    engine::SceneRenderer::Get().RenderAll(*screen);
    for (const ScreenshotRequest& shot : o.screenshots)
      if (shot.frame == f) {
        if (screen->ColorImage().SavePng(shot.file))
          engine::Log::Info("screenshot " + shot.file);
        else
          engine::Log::Error("could not write screenshot " + shot.file);
      }
    window->Present(screen->ColorImage());
    realDt = window->PaceFrame();
    realTotal += realDt;
  }
  if (realTotal > 0)
    engine::Log::Info("window: " + std::to_string(f) + " frames in " + std::to_string(realTotal) + " s, " +
                      std::to_string(static_cast<double>(f) / realTotal) + " per second");
  window->SetAudioMix(nullptr, nullptr);
  engine::GameLoop::Shutdown();
  engine::Sdk::SetPresenter(nullptr);
  return 0;
}
