// The outputs: the headless null device, the SDL device (or its fallback), and the
// lock-free ring between the game thread and the audio callback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioTestScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRing.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/StreamAudioDevice.h"
#include "engine/core/Log.h"

using namespace engine;
using audio_test::AudioScene;

namespace {

using AudioOutput = AudioScene;

TEST_F(AudioOutput, NullDeviceMixesExactlyTheTimeThatPassed) {
  NullAudioDevice device(mixer());
  for (int f = 0; f < 60; ++f) device.Pump(1.0 / 60.0);
  EXPECT_NEAR(static_cast<double>(device.framesMixed()), 44100, 1);
  device.Pump(0);
  device.Pump(-1);
  device.Pump(NAN);
  EXPECT_NEAR(static_cast<double>(device.framesMixed()), 44100, 1);
  device.Pump(600);  // a stall plays at most a second
  EXPECT_NEAR(static_cast<double>(device.framesMixed()), 2 * 44100, 1);
}

TEST_F(AudioOutput, HeadlessSoundsStartAndEndWithGameTime) {
  NullAudioDevice device(mixer());
  AudioSource* src = Source(Constant(0.5f, 22050));  // half a second
  src->Play();
  device.Pump(1.0 / 60.0);
  EXPECT_NEAR(device.lastBlock()[0], 0.5f, 1e-6f);
  for (int f = 1; f < 29; ++f) device.Pump(1.0 / 60.0);
  EXPECT_TRUE(src->isPlaying());
  for (int f = 0; f < 2; ++f) device.Pump(1.0 / 60.0);
  EXPECT_FALSE(src->isPlaying());
}

// A deaf device (what headless runs open) makes no sound but moves every voice on
// exactly as the listening one does, so game code polling isPlaying sees the same frames.
TEST_F(AudioOutput, DeafDeviceKeepsTheSameTimeAsAListeningOne) {
  struct Trace {
    std::vector<bool> plain, shot, looped;
    std::vector<float> loopedTime;
  };
  auto play = [&](NullAudioDevice::Output output) {
    NullAudioDevice device(mixer(), output);
    AudioSource* plain = Source(Constant(0.5f, 22050));
    AudioSource* shot = Source();
    AudioSource* looped = Source(Ramp(3000));
    looped->loop = true;
    looped->pitch = 1.5f;
    looped->volume = 0.25f;
    plain->Play();
    shot->PlayOneShot(Constant(0.5f, 5000));
    looped->Play();
    Trace t;
    for (int f = 0; f < 40; ++f) {
      device.Pump(1.0 / 60.0);
      t.plain.push_back(plain->isPlaying());
      t.shot.push_back(shot->isPlaying());
      t.looped.push_back(looped->isPlaying());
      t.loopedTime.push_back(looped->time());
    }
    if (output == NullAudioDevice::Output::Deaf) {
      for (float v : device.lastBlock()) EXPECT_EQ(v, 0.0f);
    }
    EXPECT_NEAR(static_cast<double>(device.framesMixed()), 40 * 44100 / 60.0, 1);
    for (AudioSource* s : {plain, shot, looped}) Destroy(&s->gameObject());
    SceneManager::EndOfFrame();
    return t;
  };
  const Trace heard = play(NullAudioDevice::Output::Listening);
  const Trace deaf = play(NullAudioDevice::Output::Deaf);
  EXPECT_EQ(deaf.plain, heard.plain);
  EXPECT_EQ(deaf.shot, heard.shot);
  EXPECT_EQ(deaf.looped, heard.looped);
  ASSERT_EQ(deaf.loopedTime.size(), heard.loopedTime.size());
  for (size_t i = 0; i < heard.loopedTime.size(); ++i) EXPECT_NEAR(deaf.loopedTime[i], heard.loopedTime[i], 1e-5f);
  EXPECT_TRUE(heard.plain[28]);  // half a second ends within the 31st frame
  EXPECT_FALSE(heard.plain[30]);
  EXPECT_FALSE(heard.shot[10]);
}

// SDL reads its driver from the environment once per initialisation.
struct DriverOverride {
  explicit DriverOverride(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved = old, had = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverOverride() {
    if (had)
      setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  std::string saved;
  bool had = false;
};

TEST_F(AudioOutput, WithoutAUsableOutputTheGamePlaysSilentlyAfterOneWarning) {
  DriverOverride driver("no-such-driver");
  LogCapture log;
  std::unique_ptr<AudioDevice> device = OpenAudioDevice(mixer(), true);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->isNull());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  device->Pump(0.1);
  EXPECT_GT(device->framesMixed(), 0);

  std::unique_ptr<AudioDevice> headless = OpenAudioDevice(mixer(), false);
  EXPECT_TRUE(headless->isNull());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // asking for no sound is not a fault
}

TEST_F(AudioOutput, SdlDeviceKeepsItsCallbackFedFromTheGameThread) {
  DriverOverride driver("dummy");
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(mixer());
  if (!device) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
  AudioSource* src = Source(Constant(0.5f, 44100));
  src->loop = true;
  src->Play();
  device->Pump(1.0 / 60.0);
  EXPECT_GT(device->framesMixed(), 0);
  for (int i = 0; i < 20 && device->framesPlayed() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    device->Pump(0.02);
  }
  EXPECT_GT(device->framesPlayed(), 0);
}

TEST_F(AudioOutput, StreamDeviceQueuesAheadAndPlaysSilenceWhenStarved) {
  StreamAudioDevice device(mixer(), 48000, 1024);
  EXPECT_EQ(mixer().sampleRate(), 48000);
  AudioSource* src = Source(Ramp(100));
  src->loop = true;
  src->Play();
  device.Pump(1.0 / 60.0);
  const int64_t queued = device.framesMixed();
  EXPECT_GE(queued, 2 * 1024 + 48000 / 30);
  device.Pump(1.0 / 60.0);  // nothing taken yet: nothing more to mix
  EXPECT_EQ(device.framesMixed(), queued);

  // What the callback takes is the mix, in order, on both channels (48 kHz reads the
  // 44.1 kHz ramp a little slower than one sample per frame).
  std::vector<float> out(2 * 64);
  StreamAudioDevice::Pull(out.data(), 64, &device);
  for (int f = 0; f < 64; ++f) {
    const float expected = 0.01f * static_cast<float>(f) * 44100.0f / 48000.0f;
    ASSERT_NEAR(out[2 * f], expected, 1e-4f) << f;
    ASSERT_EQ(out[2 * f], out[2 * f + 1]);
  }
  EXPECT_EQ(device.underrunFrames(), 0);

  std::vector<float> big(2 * 20000, 7.0f);  // more than is queued
  StreamAudioDevice::Pull(big.data(), 20000, &device);
  EXPECT_EQ(device.framesPlayed() + device.underrunFrames(), 64 + 20000);
  EXPECT_EQ(device.framesPlayed(), queued);
  EXPECT_EQ(big.back(), 0.0f);  // the shortfall is silence, not stale data
}

TEST(AudioRingTest, WrapsAroundAndRefusesWhatDoesNotFit) {
  AudioRing ring(8);
  const float a[6] = {1, 2, 3, 4, 5, 6};
  float out[8] = {};
  EXPECT_EQ(ring.Push(a, 6), 6u);
  EXPECT_EQ(ring.Pop(out, 4), 4u);
  EXPECT_EQ(ring.Push(a, 6), 6u);  // wraps
  EXPECT_EQ(ring.Push(a, 6), 0u);  // full
  EXPECT_EQ(ring.Pop(out, 8), 8u);
  const float expected[8] = {5, 6, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(ring.Pop(out, 8), 0u);
}

TEST(AudioRingTest, ReaderOnAnotherThreadSeesEverySampleInOrder) {
  AudioRing ring(256);
  constexpr int kTotal = 200000;
  std::thread reader([&] {
    float buf[37];
    int next = 0;
    while (next < kTotal) {
      const size_t n = ring.Pop(buf, 37);
      for (size_t i = 0; i < n; ++i, ++next) ASSERT_EQ(buf[i], static_cast<float>(next % 4096));
    }
  });
  float chunk[53];
  for (int sent = 0; sent < kTotal;) {
    const int n = std::min(53, kTotal - sent);
    for (int i = 0; i < n; ++i) chunk[i] = static_cast<float>((sent + i) % 4096);
    sent += static_cast<int>(ring.Push(chunk, static_cast<size_t>(n)));
  }
  reader.join();
}

}  // namespace
