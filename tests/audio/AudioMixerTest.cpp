// Mixing sources: sums, clamping, one-shots, loops, volume and pitch, and the source's
// lifecycle.
#include <gtest/gtest.h>

#include "audio/AudioTestScene.h"
#include "engine/core/Log.h"
#include "support/HeapCounter.h"

using namespace engine;
using audio_test::AudioScene;

namespace {

using AudioMixing = AudioScene;

TEST_F(AudioMixing, SourcesSumAndTheResultIsClamped) {
  struct Case {
    float a, b, expected;
  };
  // The third value is the clamped sum: 0.7 + 0.6 = 1.3 becomes 1.0 and -0.9 - 0.4 = -1.3 becomes
  // -1.0, while 0.5 and -0.5 cancel to 0.
  for (Case c : {Case{0.3f, 0.5f, 0.8f}, Case{0.7f, 0.6f, 1.0f}, Case{-0.9f, -0.4f, -1.0f}, Case{0.5f, -0.5f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
    AudioSource* a = Source(Constant(c.a, 1000));
    AudioSource* b = Source(Constant(c.b, 1000));
    a->Play();
    b->Play();
    for (float s : MixLeft(200)) ASSERT_NEAR(s, c.expected, 1e-6f);
    // Only 200 of the 1000 samples have been mixed, so both sources are still playing. They must
    // be gone before the next case, or their values would be added to its sum.
    Destroy(&a->gameObject());
    Destroy(&b->gameObject());
    SceneManager::EndOfFrame();
  }
  for (float s : MixLeft(10)) EXPECT_EQ(s, 0);  // destroyed sources are gone from the mix
}

TEST_F(AudioMixing, OneShotsPlayOnceOverTheClipAndEnd) {
  AudioSource* src = Source(Constant(0.25f, 100000));
  src->Play();
  src->PlayOneShot(Constant(0.5f, 300), 0.5f);
  std::vector<float> first = MixLeft(200);
  EXPECT_NEAR(first[0], 0.5f, 1e-6f);  // 0.25 + 0.5 * 0.5
  EXPECT_TRUE(src->isPlaying());
  // This block covers samples 200 to 399 of the shot, so index 99 is its last sample (299) and
  // index 100 is the first frame with the clip alone.
  std::vector<float> second = MixLeft(200);
  EXPECT_NEAR(second[99], 0.5f, 1e-6f);
  EXPECT_NEAR(second[100], 0.25f, 1e-6f);  // the shot ended exactly at sample 300

  // With the long clip stopped, isPlaying depends on the shot alone: it holds after 299 of 300
  // samples and drops with the last one.
  src->Stop();
  src->PlayOneShot(Constant(0.5f, 300));
  MixLeft(299);
  EXPECT_TRUE(src->isPlaying());
  MixLeft(1);
  EXPECT_FALSE(src->isPlaying());
  for (float s : MixLeft(50)) EXPECT_EQ(s, 0);
}

TEST_F(AudioMixing, ManyOneShotsAtOnceKeepTheNewestAndReplaceTheOneNearestItsEnd) {
  AudioSource* src = Source();
  // Fills every one-shot slot. Later shots are longer and start 10 frames apart, so the first one
  // has the fewest samples left when the extra shot arrives.
  for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
    src->PlayOneShot(Constant(0.01f, 1000 + 100 * i));
    MixLeft(10);
  }
  src->PlayOneShot(Constant(0.5f, 5000));  // replaces the shortest, not the newest
  EXPECT_NEAR(MixLeft(1)[0], 0.5f + 0.01f * (AudioSource::kMaxOneShots - 1), 1e-5f);
  // The longest old shot has 1000 + 100 * (kMaxOneShots - 1) samples, so 1700 frames outlast them
  // all only up to a limit of 8. A higher limit needs a longer mix here, still below the 5000
  // samples of the new shot.
  MixLeft(1700);  // every old one is over; the new one plays on
  EXPECT_NEAR(MixLeft(1)[0], 0.5f, 1e-6f);
}

TEST_F(AudioMixing, LoopingClipWrapsSampleExactAndAPlainOneStops) {
  AudioSource* looped = Source(Ramp(100));
  looped->loop = true;
  looped->Play();
  // Ten full passes of 100 samples plus 50 more, which is why time() is then 50 / 44100. Frame 100
  // must read sample 0 again, with no gap or repeated sample at the seam.
  std::vector<float> out = MixLeft(1050);
  for (int f = 0; f < 1050; ++f) ASSERT_NEAR(out[f], 0.01f * (f % 100), 1e-5f) << f;
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 50.0f / 44100.0f, 1e-7f);

  looped->loop = false;  // takes effect at the next Play
  looped->Play();
  MixLeft(100);
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioMixing, SilentSourcesMakeNoSoundButStillEndOnTime) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float master;
  };
  // The NaN case needs care in the mixer: multiplied into the samples it would turn the output
  // into NaN instead of silence.
  const Case cases[] = {{"volume 0", 0, false, 1},
                        {"muted", 1, true, 1},
                        {"master 0", 1, false, 0},
                        {"negative volume", -2, false, 1},
                        {"not a number", NAN, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* src = Source(Constant(0.9f, 500));
    src->volume = c.volume;
    src->mute = c.mute;
    mixer().masterVolume = c.master;
    src->Play();
    // One sample short of the clip's 500, so a voice that is skipped while silent would fail the
    // end check after the next frame.
    for (float s : MixLeft(499)) ASSERT_EQ(s, 0);
    EXPECT_TRUE(src->isPlaying());
    MixLeft(1);
    EXPECT_FALSE(src->isPlaying());
    // The mixer is shared, so the master volume is put back before the next case.
    mixer().masterVolume = 1;
    Destroy(&src->gameObject());
    SceneManager::EndOfFrame();
  }
}

TEST_F(AudioMixing, PitchAndClipRateSetThePlaybackSpeed) {
  AudioSource* fast = Source(Ramp(100));
  // Each output frame advances two samples: frame 10 reads sample 20 (0.20), and 50 frames use up
  // all 100.
  fast->pitch = 2;
  fast->Play();
  std::vector<float> out = MixLeft(50);
  EXPECT_NEAR(out[10], 0.20f, 1e-5f);
  EXPECT_FALSE(fast->isPlaying());

  // A clip recorded at half the output rate plays at its own speed, interpolated.
  std::vector<float> s(100);
  for (int i = 0; i < 100; ++i) s[i] = 0.01f * static_cast<float>(i);
  // The step is 22050 / 44100 = 0.5 samples per frame. Frame 20 lands on sample 10 (0.10), and
  // frame 21 falls halfway between 0.10 and 0.11, giving 0.105.
  AudioSource* low = Source(AudioClip::Create("low", s, 22050));
  low->Play();
  out = MixLeft(200);
  EXPECT_NEAR(out[20], 0.10f, 1e-5f);
  EXPECT_NEAR(out[21], 0.105f, 1e-5f);
  EXPECT_FALSE(low->isPlaying());
}

TEST_F(AudioMixing, DisablingASourceSilencesItAndBadCallsAreLogged) {
  AudioSource* src = Source(Constant(0.5f, 10000));
  src->Play();
  src->gameObject().SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  for (float s : MixLeft(20)) EXPECT_EQ(s, 0);

  LogCapture log;
  src->Play();  // nothing would ever mix it: refused rather than stuck "playing"
  src->PlayOneShot(src->clip);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  log.Clear();
  // Active again, so the next two warnings can only come from the null clip and not from the
  // inactive object.
  src->gameObject().SetActive(true);

  src->clip = nullptr;
  src->Play();
  src->PlayOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  const std::vector<float> bad = {0.1f, NAN, INFINITY, 0.2f};
  auto clip = AudioClip::Create("bad", bad);
  EXPECT_TRUE(log.Contains("non-finite", LogLevel::Warning));
  EXPECT_EQ(clip->samples()[1], 0);
  EXPECT_EQ(clip->samples()[2], 0);
}

TEST_F(AudioMixing, MixingAsVoicesStartAndEndDoesNotAllocate) {
  if (!heap_counter::Available()) GTEST_SKIP() << "allocation counting is not available in this build";
  auto shot = Constant(0.1f, 600);
  auto bed = Constant(0.05f, 3000);
  AudioSource* a = Source(bed);
  a->loop = true;
  a->Play();
  AudioSource* b = Source();
  std::vector<float> out(2048);
  // One mix before counting starts, so that any one-time setup in the first call is not counted.
  mixer().Mix(out.data(), 1024);
  heap_counter::Start();
  for (int f = 0; f < 200; ++f) {
    // A 600-sample shot ends inside the 735-frame block it starts in, so voices both start and
    // finish while allocations are counted. The 3000-sample bed also wraps during the run.
    if (f % 3 == 0) b->PlayOneShot(shot);
    mixer().Mix(out.data(), 735);
  }
  EXPECT_EQ(heap_counter::Stop(), 0);
}

}  // namespace
