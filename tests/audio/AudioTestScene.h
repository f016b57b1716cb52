#pragma once
// A loaded scene with the shared mixer at 44100 Hz stereo (the base fixture's reset
// format), and tiny clips whose samples are easy to check by eye.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace audio_test {

class AudioScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadEmpty("audio");
  }
  static engine::AudioMixer& mixer() { return engine::AudioMixer::Default(); }

  static std::shared_ptr<const engine::AudioClip> Constant(float value, int samples) {
    return engine::AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(samples), value));
  }
  // 0, 0.01, 0.02, ... : each sample says where it is.
  static std::shared_ptr<const engine::AudioClip> Ramp(int samples) {
    std::vector<float> s(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) s[static_cast<size_t>(i)] = 0.01f * static_cast<float>(i);
    return engine::AudioClip::Create("ramp", std::move(s));
  }
  static engine::AudioSource* Source(std::shared_ptr<const engine::AudioClip> clip = nullptr) {
    auto* src = engine::CreateObject("speaker")->AddComponent<engine::AudioSource>();
    src->clip = std::move(clip);
    return src;
  }
  // Mixes `frames` stereo frames; returns the left channel.
  static std::vector<float> MixLeft(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer().Mix(out.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
      left[static_cast<size_t>(f)] = out[2 * f];
    }
    return left;
  }
};

}  // namespace audio_test
