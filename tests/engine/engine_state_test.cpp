// One call puts every part of the engine back to how a fresh process starts.
#include <gtest/gtest.h>

#include "engine/animation/Tween.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/EngineState.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "support/EngineTest.h"

using namespace engine;

class EngineState : public EngineTest {};

TEST_F(EngineState, ResetPutsEverySubsystemBackToItsStartingState) {
  Load([](Scene& s) { SceneManager::DontDestroyOnLoad(s.CreateObject("kept")); });
  int loads = 0, quits = 0;
  // Subscribed after the first load, so the count starts at 0. Dropping the returned Subscription
  // leaves the handler attached, and only the reset can remove it.
  SceneManager::SceneLoaded().Subscribe([&](Scene&) { ++loads; });
  Application::Quitting().Subscribe([&] { ++quits; });
  Tweens::Float(0, 1, 10, [](float) {});
  // Moves the frame count and the game time off zero, so the checks below can tell a reset clock
  // from one that never ran.
  Step(3);
  Time::setTimeScale(0.5f);
  WallClock::SetFixed(WallClock::TimePoint{});
  Input::SetKeyboardAvailable(true);
  Input::SetPointer({10, 20}, true);
  Input::PressKey(Key::Space);
  Application::RequestQuit();
  Application::SetHeadless(false);
  Screen::SetSize(100, 200);
  Sdk::SetCohortName("B");
  Sdk::SetRewardedVideoAvailable(false);
  Sdk::ShowBanner();
  // Like the other settings here, this differs from the starting value (44100 Hz, 2 channels); an
  // equal value would let a forgotten reset pass.
  AudioMixer::Default().SetFormat(22050, 1);
  AudioMixer::Default().masterVolume = 0.25f;
  SceneRenderer::Get().lighting.ambient = {1, 0, 0, 1};
  Settings::SetInt("Level", 7);

  ResetEngineState();

  EXPECT_EQ(SceneManager::Active(), nullptr);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(WallClock::IsFixed());
  EXPECT_FALSE(Input::KeyboardAvailable());
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(Application::IsHeadless());
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Sdk::CohortName(), "");
  EXPECT_TRUE(Sdk::IsRewardedVideoAvailable());
  EXPECT_FALSE(Sdk::BannerShown());
  EXPECT_EQ(AudioMixer::Default().sampleRate(), 44100);
  EXPECT_EQ(AudioMixer::Default().channels(), 2);
  EXPECT_EQ(AudioMixer::Default().masterVolume, 1);
  // Compared with a freshly built LightingEnvironment, so changing the default colour does not
  // break the test.
  EXPECT_EQ(SceneRenderer::Get().lighting.ambient.r, LightingEnvironment{}.ambient.r);
  EXPECT_EQ(Settings::GetInt("Level", -1), -1) << "an unsaved value is forgotten";

  // Events fired after the reset reach no one from before it.
  LoadEmpty();
  // The load and this firing would move the counters if old handlers were still attached. The
  // handlers hold references to this test's locals, so one that outlived the test would write to
  // dead variables.
  Application::Quitting().Fire();
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(quits, 0);
}
